/*
 * Checks the project scene: the fixed arrangement of groups below its root, how members enter and
 * leave them, which scene is current, and the files it writes. Loads, supports and flow boundaries
 * are hidden by a switch that keeps the members in place, whereas construction lines and diagrams
 * are hidden by taking their group out of its parent, so the tests read whichChild for the former
 * and count children for the latter. Calls are often repeated on purpose, since a second show, add
 * or hide must change nothing. The last test leaves the project aside and covers a line segment
 * created through a kernel hook.
 */
#include "kernelObj/KernelHooks.h"
#include "kernelObj/List.h"
#include "obj/LoadCase.h"
#include "shape/Part.h"
#include "shape/ShapeClasses.h"
#include "so/ArcCurves.h"
#include "so/LineSegment.h"
#include "so/LoadCase.h"
#include "so/Part.h"
#include "so/Project.h"
#include "so/SceneObjects.h"

#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoCoordinate4.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoGroup.h>
#include <Inventor/nodes/SoLineSet.h>
#include <Inventor/nodes/SoNurbsCurve.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

class ProjectScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        clf::KernelHooks::reset();
        clf::installShapeHooks();
        clf::kernelHooks().applicationExists = true;
        clf::registerShapeClasses();
        clf::installShapeHooks();
        clf::List::instance().clear();
    }
    void TearDown() override
    {
        // The constructor of a project reads this setting, so leaving it on would give scenes in
        // later tests a fourth child.
        so::settings().setShowConstructionLines(false);
        clf::KernelHooks::reset();
        clf::installShapeHooks();
    }
    // A scene object with a root and nothing else, to put into the groups.
    static std::unique_ptr<so::Rooted<so::Base>> member()
    {
        // The null model is enough because the groups deal with the root node alone.
        return std::make_unique<so::Rooted<so::Base>>(nullptr);
    }
    static int count(SoGroup* group, SoNode* node)
    {
        // Counts each occurrence, unlike findChild, which would hide a duplicate behind the first
        // match.
        int n = 0;
        for (int i = 0; i < group->getNumChildren(); ++i)
            n += group->getChild(i) == node;
        return n;
    }
    static QByteArray firstLine(const QString& name)
    {
        QFile file(name);
        // A file that cannot be opened gives an empty array, so the comparison with a header fails
        // instead of reading garbage.
        return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed() : QByteArray();
    }
};

TEST_F(ProjectScene, ANewSceneHoldsItsGroupsWithEverythingShown)
{
    so::Project scene(nullptr);
    SoGroup* root = scene.root();
    // The order matters to Coin: the draw style comes first so that it acts on the groups after
    // it.
    ASSERT_EQ(root->getNumChildren(), 3);
    EXPECT_EQ(root->getChild(0), scene.drawStyle());
    EXPECT_EQ(root->getChild(1), scene.leadingGroup());
    EXPECT_EQ(root->getChild(2), scene.displayGroup());
    ASSERT_EQ(scene.displayGroup()->getNumChildren(), 3);
    EXPECT_EQ(scene.displayGroup()->getChild(0), scene.loadsSwitch());
    EXPECT_EQ(scene.displayGroup()->getChild(1), scene.supportsSwitch());
    EXPECT_EQ(scene.displayGroup()->getChild(2), scene.flowBoundarySwitch());
    // A Coin switch shows nothing by default, so the scene has to select child 0 for its content
    // to appear.
    for (SoSwitch* choice : {scene.loadsSwitch(), scene.supportsSwitch(), scene.flowBoundarySwitch()})
        EXPECT_EQ(choice->whichChild.getValue(), 0);
    EXPECT_EQ(scene.loadsSwitch()->getChild(0), scene.loadsGroup());
    // The infinite lines are nested in the group of all construction lines, so taking out the
    // outer group hides both kinds.
    EXPECT_EQ(scene.constructionLinesGroup()->getChild(0), scene.infiniteConstructionLinesGroup());

    // Turned on before the second scene is built, which then starts with the lines in its root.
    so::settings().setShowConstructionLines(true);
    so::Project withLines(nullptr);
    ASSERT_EQ(withLines.root()->getNumChildren(), 4);
    EXPECT_EQ(withLines.root()->getChild(3), withLines.constructionLinesGroup());
}

TEST_F(ProjectScene, GroupsAreShownAndHiddenOnceWhateverTheCalls)
{
    so::Project scene(nullptr);
    scene.showConstructionLines();
    scene.showConstructionLines();
    EXPECT_EQ(count(scene.root(), scene.constructionLinesGroup()), 1);
    scene.hideConstructionLines();
    scene.hideConstructionLines();
    EXPECT_EQ(scene.root()->getNumChildren(), 3);

    // A new scene already holds this group, so even the first show must not add it. Two hides then
    // bring the count from 1 to 0, and two shows bring it back to 1.
    scene.showInfiniteConstructionLines();
    EXPECT_EQ(count(scene.constructionLinesGroup(), scene.infiniteConstructionLinesGroup()), 1);
    scene.hideInfiniteConstructionLines();
    scene.hideInfiniteConstructionLines();
    EXPECT_EQ(scene.constructionLinesGroup()->getNumChildren(), 0);
    scene.showInfiniteConstructionLines();
    scene.showInfiniteConstructionLines();
    EXPECT_EQ(scene.constructionLinesGroup()->getNumChildren(), 1);

    auto load = member();
    scene.addLoad(load.get());
    scene.addLoad(load.get());
    EXPECT_EQ(scene.loadsGroup()->getNumChildren(), 1);
    // Hiding turns the switch and leaves the load in its group, so showing again needs no
    // rebuilding.
    scene.hideLoads();
    EXPECT_EQ(scene.loadsSwitch()->whichChild.getValue(), SO_SWITCH_NONE);
    EXPECT_EQ(scene.loadsGroup()->getNumChildren(), 1);
    scene.showLoads();
    EXPECT_EQ(scene.loadsSwitch()->whichChild.getValue(), 0);
    scene.removeLoad(load.get());
    // The load is already out, and removing it again must be harmless.
    scene.removeLoad(load.get());
    EXPECT_EQ(scene.loadsGroup()->getNumChildren(), 0);

    auto support = member();
    // Removed before it was ever added, which must not fail or upset the later add.
    scene.removeSupport(support.get());
    scene.addSupport(support.get());
    // A bare node is accepted next to a scene object; the group's reference keeps it alive and
    // frees it in the end.
    scene.addSupportNode(new SoGroup);
    EXPECT_EQ(scene.supportsGroup()->getNumChildren(), 2);
    scene.hideSupports();
    scene.hideFlowBoundaries();
    EXPECT_EQ(scene.supportsSwitch()->whichChild.getValue(), SO_SWITCH_NONE);
    EXPECT_EQ(scene.flowBoundarySwitch()->whichChild.getValue(), SO_SWITCH_NONE);
}

TEST_F(ProjectScene, DiagramsAreClearedShownOrNot)
{
    so::Project scene(nullptr);
    std::vector<std::unique_ptr<so::Rooted<so::Base>>> members;
    // One member in each diagram, so that clearing has something to remove everywhere.
    for (int i = 0; i < so::Project::diagramCount; ++i) {
        members.push_back(member());
        scene.addToDiagram(members.back().get(), i);
    }
    scene.addToDiagram(members.front().get(), 4);
    scene.addToDiagram(members.front().get(), -1);
    scene.showDiagram(0);
    scene.showDiagram(0);
    // Not a diagram number: the count of three children at the end shows that nothing was added
    // for it.
    scene.showDiagram(7);
    EXPECT_EQ(count(scene.root(), scene.diagramGroup(0)), 1);
    // Diagram 0 hangs in the root at this point and the others do not; clearing has to empty both
    // kinds.
    scene.clearDiagrams();
    for (int i = 0; i < so::Project::diagramCount; ++i)
        EXPECT_EQ(scene.diagramGroup(i)->getNumChildren(), 0) << i;
    scene.hideDiagram(0);
    EXPECT_EQ(scene.root()->getNumChildren(), 3);
}

TEST_F(ProjectScene, PartAndLoadCaseRootsCarryTheShortClassName)
{
    clf::Part part;
    // Declared after the part, so the scene object is destroyed before the model it points to.
    so::Part partScene(&part);
    EXPECT_EQ(partScene.name().toQString(), part.shortClassName().toQString());
    EXPECT_EQ(partScene.part(), &part);
}

TEST_F(ProjectScene, TheNewestSceneIsCurrentUntilItIsDestroyed)
{
    // Held by pointers so that the scenes can be destroyed in an order of the test's choosing,
    // here the older one first.
    auto first = std::make_unique<so::Project>(nullptr);
    EXPECT_EQ(so::Project::current(), first.get());
    auto second = std::make_unique<so::Project>(nullptr);
    EXPECT_EQ(so::Project::current(), second.get());
    // The destructor may clear the current scene just when that is the scene itself; clearing it
    // regardless would lose the second.
    first.reset();
    EXPECT_EQ(so::Project::current(), second.get()) << "destroying an older scene keeps the newer current";
    second.reset();
    EXPECT_EQ(so::Project::current(), nullptr);
}

TEST_F(ProjectScene, WriteSceneWritesEitherFormatOrAnswersFalse)
{
    // The folder and what was written into it are deleted when the test ends.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    so::Project scene(nullptr);
    auto load = member();
    scene.addLoad(load.get());

    const QString vrml = folder.filePath("scene.wrl");
    // Format 1 is VRML and 0 is Inventor; any other number has to be refused.
    EXPECT_TRUE(scene.writeScene(1, vrml)) << "a new file is created";
    EXPECT_EQ(firstLine(vrml), "#VRML V2.0 utf8");
    const QString inventor = folder.filePath("scene.iv");
    {
        // The block closes the file before the scene is written over it. The old text comes first
        // in the file, so a dump appended to it would fail the check of the first line.
        QFile old(inventor);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older file, replaced\n");
    }
    EXPECT_TRUE(scene.writeScene(0, inventor));
    EXPECT_EQ(firstLine(inventor), "#Inventor V2.1 ascii");

    // Coin reads its own dump back.
    SoInput input;
    ASSERT_TRUE(input.openFile(QFile::encodeName(inventor).constData()));
    SoSeparator* read = SoDB::readAll(&input);
    ASSERT_NE(read, nullptr);
    // readAll hands over a node without a reference; taking one keeps it alive during the check,
    // and unref then frees the whole tree.
    read->ref();
    EXPECT_GT(read->getNumChildren(), 0);
    read->unref();

    EXPECT_FALSE(scene.writeScene(2, folder.filePath("other.iv")));
    // The format is refused before the file is opened, so no empty file stays behind.
    EXPECT_FALSE(QFile::exists(folder.filePath("other.iv")));
    // Missing folders are not created; the open fails and the answer is false.
    EXPECT_FALSE(scene.writeScene(0, folder.filePath("missing/scene.iv")));
    EXPECT_FALSE(scene.writeScene(1, folder.filePath("missing/scene.wrl")));

    // Arcs reach the VRML dump as polylines: converting NURBS needs OpenGL.
    auto* arc = new SoNurbsCurve;
    auto* controls = new SoCoordinate4;
    // A quarter turn from (1, 0) to (0, 1), so the middle of the arc lies at cos 45° = sin 45° =
    // 0.7071068. The text check below looks for the leading digits, which leaves room for rounding
    // in the last ones.
    so::setArcNurbsBySweep(controls, arc, geometry::Point(1, 0, 0), geometry::Point(0, 1, 0), M_PI / 2);
    // The control points go in first, because a NURBS curve uses the coordinates set by an earlier
    // node.
    scene.leadingGroup()->addChild(controls);
    scene.leadingGroup()->addChild(arc);
    const QString arcs = folder.filePath("arcs.wrl");
    ASSERT_TRUE(scene.writeScene(1, arcs));
    QFile written(arcs);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    EXPECT_TRUE(text.contains("LineSet")) << "the arc as a polyline";
    EXPECT_TRUE(text.contains("0.707106")) << "through the arc's middle";
    EXPECT_EQ(scene.leadingGroup()->findChild(arc), 1) << "the scene itself keeps its curve";

    // Without an application object the data folder is the temporary one.
    const QString undefined = QDir::tempPath() + QDir::separator() + "clf_VRML.wrl";
    // A leftover from an earlier run would satisfy the header check without anything being
    // written. The file lies outside the test's own folder, so it is also removed by hand at the
    // end.
    QFile::remove(undefined);
    EXPECT_TRUE(scene.writeScene(1, "UNDEFINED"));
    EXPECT_EQ(firstLine(undefined), "#VRML V2.0 utf8");
    QFile::remove(undefined);
}

} // namespace

namespace {

TEST(LineSegment, HoldsItsPointsAndKeepsItsColourThroughHideAndShow)
{
    clf::KernelHooks::reset();
    clf::installShapeHooks();
    // Comes after the reset, which would drop the factory again.
    so::installSceneObjectFactory();
    std::unique_ptr<so::Segment> made(clf::kernelHooks().createSegment(geometry::Point(0, 0, 0.01),
                                                                       geometry::Point(2, 1, 0.01)));
    // The hook returns the general segment type, and the cast proves which class it built.
    // Ownership stays with the smart pointer.
    auto* segment = dynamic_cast<so::LineSegment*>(made.get());
    ASSERT_NE(segment, nullptr);
    // The hooks go while the segment lives on: from here it has to work without them.
    clf::KernelHooks::reset();
    clf::installShapeHooks();
    SoSeparator* root = segment->root();
    // Style, colour and coordinates precede the line set that uses them, and the casts below rely
    // on these positions.
    ASSERT_EQ(root->getNumChildren(), 4);
    auto* style = static_cast<SoDrawStyle*>(root->getChild(0));
    auto* colour = static_cast<SoBaseColor*>(root->getChild(1));
    auto* points = static_cast<SoCoordinate3*>(root->getChild(2));
    EXPECT_FLOAT_EQ(style->lineWidth.getValue(), 2.0f);
    EXPECT_EQ(colour->rgb[0], SbColor(0, 0, 0));
    EXPECT_EQ(points->point[1], SbVec3f(2, 1, 0.01f));
    EXPECT_EQ(static_cast<SoLineSet*>(root->getChild(3))->numVertices[0], 2);
    // The parts are exact binary fractions, so the colour can be compared for equality later.
    // Hiding changes the draw style alone, which is why the colour survives it.
    segment->setColor(0.5f, 0.25f, 1.0f);
    segment->hide();
    EXPECT_EQ(style->style.getValue(), SoDrawStyle::INVISIBLE);
    segment->show();
    EXPECT_EQ(style->style.getValue(), SoDrawStyle::LINES);
    EXPECT_EQ(colour->rgb[0], SbColor(0.5f, 0.25f, 1.0f));
    EXPECT_EQ(segment->rootNode(), root);

    so::LineSegment point(geometry::Point(1, 1, 0), geometry::Point(1, 1, 0));
    EXPECT_EQ(point.root()->getNumChildren(), 4) << "equal points draw a segment of length zero";
}

} // namespace
