/*
 * Dumps a small project scene as VRML and lets an outside program parse it, which tests the whole
 * file where a look at the header would not. The scene holds a coloured polygon, one edge as a
 * triple bar and another as an arc, so several kinds of geometry pass through the export. The
 * verdict comes from the reader's exit code, its error text and its output. There is no fixture,
 * so the test prepares the kernel hooks itself and resets them at the end.
 */
#include "kernelObj/KernelHooks.h"
#include "kernelObj/List.h"
#include "shape/Part.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "shape/ShapeClasses.h"
#include "shape/StraightLine.h"
#include "so/Line.h"
#include "so/Polygon.h"
#include "so/Project.h"

#include <Inventor/nodes/SoGroup.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The VRML dump of a project scene with a polygon, its edge (as a bar and
// as an arc) and a symbol, read by an outside VRML reader.
TEST(SceneDumpTool, AnOutsideReaderReadsTheVrmlDump)
{
    // Searches the PATH and gives an empty string when the program is not installed; the test is
    // then skipped, not failed.
    const QString tool = QStandardPaths::findExecutable("tovrmlx3d");
    if (tool.isEmpty())
        GTEST_SKIP() << "tovrmlx3d not found: install the Debian package view3dscene (scripts/install-deps.sh)";
    clf::KernelHooks::reset();
    clf::installShapeHooks();
    clf::kernelHooks().applicationExists = true;
    clf::registerShapeClasses();
    clf::installShapeHooks();
    clf::List::instance().clear();

    clf::Part part;
    std::vector<clf::Point*> corners;
    for (const auto& [x, y] : {std::pair{0, 0}, {2, 0}, {2, 1}}) {
        corners.push_back(new clf::Point(x, y, 0));
        part.addShape(corners.back());
    }
    auto* polygon = new clf::Polygon;
    for (clf::Point* p : corners)
        polygon->addVertex(p);
    polygon->close();
    part.addShape(polygon);
    auto* edge = new clf::StraightLine(corners[0], corners[1]);
    part.addShape(edge);
    auto* arcEdge = new clf::StraightLine(corners[1], corners[2]);
    part.addShape(arcEdge);
    clf::Color colour(200, 100, 50, 255);
    // Set before the scene polygon is built, so that the dump includes its texture.
    polygon->setColorAt(&colour, 0, 0);

    so::Project project(nullptr);
    so::Polygon polygonScene(polygon);
    so::Line barScene(edge);
    barScene.setThickness(0.1);
    barScene.showAsTripleBar();
    so::Line arcScene(arcEdge);
    arcScene.showAsArc(1.0);
    // The scene objects are hung into the project by hand, since the dump covers what lies below
    // it. The list names its type because the three pointers differ in theirs.
    for (so::Base* scene : std::initializer_list<so::Base*>{&polygonScene, &barScene, &arcScene})
        project.leadingGroup()->addChild(so::SceneRoot::rootOf(scene));

    QTemporaryDir folder;
    const QString file = folder.filePath("scene.wrl");
    ASSERT_TRUE(project.writeScene(1, file));
    QProcess reader;
    reader.start(tool, {file});
    // Waits up to a minute; a program that did not start or did not finish in time gives false.
    ASSERT_TRUE(reader.waitForFinished(60000));
    const QString errors = QString::fromLocal8Bit(reader.readAllStandardError());
    // The exit code has a meaning only after a normal exit, so both are checked.
    EXPECT_EQ(reader.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(reader.exitCode(), 0) << errors.toStdString();
    // Complaints are searched for as well, in case the reader reports one and still exits with 0.
    EXPECT_FALSE(errors.contains("error", Qt::CaseInsensitive)) << errors.toStdString();
    EXPECT_TRUE(reader.readAllStandardOutput().startsWith("#VRML V2.0 utf8"));
    clf::KernelHooks::reset();
    clf::installShapeHooks();
}

} // namespace
