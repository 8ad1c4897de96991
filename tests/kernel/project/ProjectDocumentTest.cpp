// The project document: defaults, lock, box, and what closing releases.
#include "ProjectTestSupport.h"

#include "att/PEAttrib.h"
#include "kernel/GuiHooks.h"
#include "kernel/ViewerInterface.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/List.h"

#include "shape/Facet.h"
#include "shape/Line.h"
#include "shape/Point.h"
#include "shape/Region.h"
#include "shape/Solid.h"
#include "shape/StraightLine.h"

#include <QUrl>

using namespace projecttest;

namespace {

// Drives a project through its public calls and checks the effect on the project itself, on the
// process-wide selection and object list, and on the output. Services and hooks the kernel calls
// out to are replaced by lambdas that count, record or fail on demand; they have to be in place
// before the call that uses them. Small subclasses of shape, part, project and viewer supply
// behaviour a test must control. The current viewer and the question before unlocking are global,
// so the tests that change them set them back.
class ProjectDocument : public ProjectTest {};

// Concrete stand-ins of the shape kinds whose classes are still abstract.
template <class Kind>
class Concrete : public Kind {
public:
    clf::BoundingBox boundingBox() const override { return clf::BoundingBox(); }
    void translate(double, double, double) override {}
};

class TestSolid : public Concrete<clf::Solid> {
public:
    double volume() const override { return 1.0; }
    bool solidFlag() const override { return false; }
};

// Answers false to all four questions about its kind, so none of the specific holders suits it;
// the test of clearing expects it in the part's shapes().
class OtherShape : public clf::Shape {
public:
    clf::BoundingBox boundingBox() const override { return clf::BoundingBox(); }
    geometry::Point centroid() const override { return geometry::Point(); }
    int numPoints() const override { return 0; }
    bool isPoint() const override { return false; }
    bool isLine() const override { return false; }
    bool isFacet() const override { return false; }
    bool isSolid() const override { return false; }
    void transform(double, double, double, double, double, double, double, double, double) override {}
};

class TestFacet : public Concrete<clf::Facet> {
public:
    double area() const override { return 0.0; }
    bool is2d() const override { return true; }
    geometry::Point centroid() const override { return geometry::Point(); }
    void transform(double, double, double, double, double, double, double, double, double) override {}
};

TEST_F(ProjectDocument, NewProjectHasTheDocumentDefaults)
{
    // Created directly and therefore still marked as modified; a project from freshProject() is
    // not.
    clf::Project* project = application()->createProject();
    EXPECT_EQ(application()->currentProject(), project);
    EXPECT_EQ(project->title(), "New Project");
    EXPECT_TRUE(project->isModified());
    EXPECT_FALSE(project->isLocked());
    EXPECT_DOUBLE_EQ(project->boundingBoxDiagonal(), 1.0); // stored 0 reads as 1
    EXPECT_TRUE(project->is2d());
    EXPECT_EQ(project->objectByName("S3"), nullptr);
    EXPECT_EQ(project->name(), "Project");
    EXPECT_EQ(project->parts()->count(), 0);
    EXPECT_TRUE(project->isUpdateViewerEnabled());
    EXPECT_EQ(project->versionEntry(), "zelk_gui_Win64_version.2.3.1.26620");
    EXPECT_EQ(clf::Project::currentFileTag(), "clf_file_V_XXX");

    // Recomputing the box of a project without parts leaves it empty, and the diagonal must still
    // read 1 and not 0.
    project->updateBoundingBox();
    EXPECT_DOUBLE_EQ(project->boundingBoxDiagonal(), 1.0);
    EXPECT_TRUE(project->boundingBox().isEmpty());
}

TEST_F(ProjectDocument, ThePropertyEditorShowsAndSetsTheProjectName)
{
    clf::Project* project = application()->createProject();
    clf::PEAttributes rows;
    project->peAttributes(rows);
    clf::PEAttrib* name = nullptr;
    // The row is found by its display name and not by position, so other rows can be added or
    // moved without breaking the test.
    for (clf::PEAttrib* row : rows)
        if (row->name().toQString() == QLatin1String("Project Name"))
            name = row;
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->sortKey(), "2");
    EXPECT_TRUE(name->helpText().startsWith(QStringLiteral("A title for this project.<br/><br/><i>Note:")));
    EXPECT_FALSE(name->isReadOnly());
    EXPECT_EQ(name->getVal(project).toQString(), QStringLiteral("New Project"));
    // The row gets the object with each call, so the new value has to arrive in the project passed
    // here, which title() confirms.
    name->setVal(project, clf::Variant(clf::String(QStringLiteral("Deck over the yard"))));
    EXPECT_EQ(project->title(), "Deck over the yard");
}

TEST_F(ProjectDocument, RootTagFollowsTheRunMode)
{
    clf::Project* project = freshProject();
    EXPECT_EQ(project->fileVersionTag(), "ZELK_file_V_2_3_1");
    // The mode changes after the project exists, and the same project then answers with the other
    // tag: the tag follows the mode at the time of the call.
    clf::Application::setBatchMode(true);
    EXPECT_EQ(project->fileVersionTag(), "WEXO_file_V_2_3_1");
}

TEST_F(ProjectDocument, FileNameSuffixesIgnoreCaseAndDots)
{
    clf::Project* project = freshProject();
    // The last three letters decide, with no dot required, so "planxdxf" counts as DXF. "dx" is
    // shorter than the suffix and must simply give false.
    struct Case {
        const char* name;
        bool dxf;
        bool xml;
    } cases[] = {{"plan.DXF", true, false}, {"planxdxf", true, false}, {"model.Xml", false, true},
                 {"model.zelk", false, false}, {"dx", false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(project->isDxfFile(c.name), c.dxf) << c.name;
        EXPECT_EQ(project->isXmlFile(c.name), c.xml) << c.name;
    }
}

TEST_F(ProjectDocument, UnlockingInTestModeAsksNothing)
{
    clf::Project* project = freshProject();
    // Starts as true to show that the call writes it. The project is not locked, so nothing is
    // refused and nothing was unlocked: both answers are false.
    bool unlocked = true;
    EXPECT_FALSE(project->askToUnlock(&unlocked));
    EXPECT_FALSE(unlocked);

    project->setLocked(true);
    EXPECT_TRUE(project->isLocked());
    // In batch mode a locked project is unlocked without a question. The return value tells
    // whether unlocking was refused, so success is false there and true in the flag.
    clf::Application::setBatchMode(true);
    EXPECT_FALSE(project->askToUnlock(&unlocked));
    EXPECT_TRUE(unlocked);
    EXPECT_FALSE(project->isLocked());
}

TEST_F(ProjectDocument, UnlockingAsksUntilTheUserSaysNotToAsk)
{
    clf::Project* project = freshProject();
    ASSERT_FALSE(application()->isTestMode());
    // Statics can be used in the lambda below without a capture. They outlive the test, so the
    // list is cleared before use.
    static int answer = 0;
    static QStringList asked;
    asked.clear();
    clf::guiHooks().messageBoxButtons = [](QWidget*, const QString&, const QString& text, int, const QString& b0,
                                           const QString& b1, const QString& b2, int, int) {
        asked << text + "|" + b0 + "|" + b1 + "|" + b2;
        return answer;
    };
    // The answer is the index of the button: 0 is Yes, 1 is Yes without asking again, 2 is No.
    // Answer 1 has to come last, because it turns askBeforeUnlock off and a later case would get
    // no question, leaving fewer than the three counted below.
    struct Case {
        int answer;
        bool refused;
        bool askAgain;
    } cases[] = {{2, true, true}, {0, false, true}, {1, false, false}};
    for (const Case& c : cases) {
        answer = c.answer;
        project->setLocked(true);
        // Preset to the opposite of the expected value, so the check passes only if the call
        // writes it.
        bool unlocked = c.refused;
        EXPECT_EQ(project->askToUnlock(&unlocked), c.refused) << c.answer;
        EXPECT_EQ(unlocked, !c.refused) << c.answer;
        EXPECT_EQ(project->isLocked(), c.refused) << c.answer;
        EXPECT_EQ(clf::Project::askBeforeUnlock, c.askAgain) << c.answer;
    }
    EXPECT_EQ(asked.size(), 3);
    EXPECT_EQ(asked.value(0), "This project is locked, do you want to unlock it?|Yes|  Yes (do not ask again)  |No");
    // Once told not to ask, the next unlock asks nothing.
    project->setLocked(true);
    EXPECT_FALSE(project->askToUnlock());
    EXPECT_FALSE(project->isLocked());
    EXPECT_EQ(asked.size(), 3);
    // The hook and the flag are global; left as they are, they would change how later tests
    // unlock.
    clf::guiHooks().messageBoxButtons = nullptr;
    clf::Project::askBeforeUnlock = true;
}

TEST_F(ProjectDocument, ClosingReleasesWhatTheProjectOwns)
{
    int testInformationDeleted = 0;
    // Its address stands in for the test information. The pointer is only compared and not read
    // through, and a deletion counts only if the project hands back this same address.
    static int record = 0;
    clf::ProjectServices& services = clf::projectServices();
    services.createTestInformation = [](clf::Project*) {
        return reinterpret_cast<clf::TestInformation*>(&record);
    };
    services.deleteTestInformation = [&testInformationDeleted](clf::TestInformation* information) {
        if (information == reinterpret_cast<clf::TestInformation*>(&record))
            ++testInformationDeleted;
    };

    clf::Project* project = freshProject();
    project->parts()->add(new probe::PhaseProbe);
    auto* holder = new clf::Part;
    project->parts()->add(holder);
    holder->addPart(new probe::PhaseProbe);
    // Spatial values count with the probes.
    struct CountedValues : clf::SpatialValues {
        ~CountedValues() override { ++probe::PhaseProbe::destroyed; }
    };
    project->spatialValues()->add(new CountedValues);
    // Called for its effect, with the result unused: the construction lines part must also be gone
    // from the object list after closing.
    project->constructionLinesPart();

    // The counter is static and keeps its value between tests, so the difference is checked. The 3
    // are the probe directly in the project, the one inside holder and the spatial values.
    const int before = probe::PhaseProbe::destroyed;
    project->close();
    EXPECT_EQ(application()->currentProject(), nullptr);
    EXPECT_EQ(probe::PhaseProbe::destroyed - before, 3);
    EXPECT_EQ(testInformationDeleted, 1);
    EXPECT_EQ(clf::List::instance().size(), 0);
}

TEST_F(ProjectDocument, ClearingConstructionLinesDeletesEveryKindOfShape)
{
    clf::Project* project = freshProject();
    // One shape for each of the five holders, so every holder must count exactly 1 after the
    // additions.
    clf::Shape* shapes[] = {new clf::Point(1, 2, 0), new clf::StraightLine(nullptr, nullptr), new TestFacet,
                            new TestSolid, new OtherShape};
    // Clearing deletes the shapes, after which their pointers must not be used. The keys allow a
    // lookup in the object list to show that each one is gone.
    QList<int> keys;
    for (clf::Shape* shape : shapes) {
        project->addConstructionLine(shape);
        keys << shape->key();
    }
    clf::Part* part = project->constructionLinesPart();
    for (Container<clf::Shape>* holder : {part->points(), part->lines(), part->facets(), part->solids(),
                                               part->shapes()})
        EXPECT_EQ(holder->count(), 1);
    // Removing a line does not delete it: it leaves the part, the count falls back to 1, and the
    // caller has to delete it.
    auto* removed = new clf::StraightLine(nullptr, nullptr);
    project->addConstructionLine(removed);
    project->removeConstructionLine(removed);
    EXPECT_EQ(part->lines()->count(), 1);
    delete removed;

    // A selected shape is about to be deleted, so clearing must also take it out of the selection,
    // which would otherwise keep a dangling pointer. Selection notices must not stay held
    // afterwards.
    shapes[0]->select();
    project->clearConstructionLines();
    EXPECT_TRUE(clf::Selection::instance()->isEmpty());
    EXPECT_FALSE(clf::Selection::noticesHeld());
    for (Container<clf::Shape>* holder : {part->points(), part->lines(), part->facets(), part->solids(),
                                               part->shapes()})
        EXPECT_EQ(holder->count(), 0);
    for (int key : keys)
        EXPECT_EQ(clf::List::instance().find(key), nullptr) << key;
    // The part itself stays, to collect the next lines.
    EXPECT_EQ(project->constructionLinesPart(), part);
    EXPECT_EQ(project->xmlChildren()->size(), 1);
}

// A project whose conversion of DXF entities answers or throws as told.
class DxfProject : public clf::Project {
public:
    bool convertDxf(const std::any&) override
    {
        // The exception comes first, so converts has no effect while throws is set.
        if (throws)
            throw clf::Exception("cannot convert");
        return converts;
    }
    bool converts = true;
    bool throws = false;
};

TEST_F(ProjectDocument, DxfImportNamesTheStepThatFailed)
{
    enum Failure { None, Read, ReadThrows, ConvertFalse, ConvertThrows, SplitThrows };
    // Reading, converting and the overlap check can each fail, and each failure makes the import
    // answer false. The failed flag is expected only when the conversion itself answers false, not
    // when something throws. A null message means that the output of that case is not checked.
    struct Case {
        Failure failure;
        bool answer;
        bool failedFlag;
        const char* message;
    } cases[] = {
        {None, true, false, "Import dxf file"},
        {Read, false, false, "no entities here"},
        {ReadThrows, false, false, "Quellmarch:ZELK was unable to open the DXF file."},
        {ConvertFalse, false, true, nullptr},
        {ConvertThrows, false, false, "to objects in the project. Consider"},
        {SplitThrows, false, false, "(failed during split)"},
    };
    static Failure failure = None;
    clf::ProjectServices& services = clf::projectServices();
    services.readDxf = [](const QString&, QString& message, std::any&) {
        if (failure == ReadThrows)
            throw clf::Exception("unreadable");
        // On a failed read the reader's own text must reach the output; when the reader throws, a
        // fixed message is expected instead.
        message = failure == Read ? "no entities here" : "1 entity imported";
        return failure != Read;
    };
    services.checkOverlapping = [](bool, bool) {
        if (failure == SplitThrows)
            throw clf::Exception("cannot split");
    };
    // A DxfProject is needed here, so freshProject() cannot supply it. The old current project is
    // closed before the new one is constructed.
    if (clf::Project* old = application()->currentProject())
        old->close();
    auto* project = new DxfProject;
    for (const Case& c : cases) {
        failure = c.failure;
        project->converts = c.failure != ConvertFalse;
        project->throws = c.failure == ConvertThrows;
        bool failed = false;
        // Drops what earlier cases wrote, including the unread output of ConvertFalse, so each
        // message comes from its own import.
        takeOutput();
        EXPECT_EQ(project->importDxf("plan.dxf", &failed), c.answer) << c.failure;
        EXPECT_EQ(failed, c.failedFlag) << c.failure;
        if (c.message) {
            EXPECT_TRUE(takeOutput().contains(c.message)) << c.failure;
        }
    }
    EXPECT_FALSE(project->importDxf(QString()));
}

TEST_F(ProjectDocument, ClosingAfterThePartsWereReleasedStillStopsBeingCurrent)
{
    clf::Project* project = freshProject();
    project->parts()->add(new clf::Part);
    // After this parts() is null, so the destructor has to cope without the container and still
    // stop the project from being current.
    project->deleteParts();
    EXPECT_EQ(project->parts(), nullptr);
    delete project;
    EXPECT_EQ(application()->currentProject(), nullptr);
}

TEST_F(ProjectDocument, ModifiedMarkIsIgnoredWhileReading)
{
    clf::Project* project = freshProject();
    ASSERT_FALSE(project->isModified());
    // A global flag, not one of the project. markProjectModified() takes no argument and acts on
    // the current project; while the flag is set, the mark must be dropped and not kept for later.
    clf::Project::isReadingFile = true;
    clf::markProjectModified();
    clf::Project::isReadingFile = false;
    EXPECT_FALSE(project->isModified());
    clf::markProjectModified();
    EXPECT_TRUE(project->isModified());
}

TEST_F(ProjectDocument, ShowingAPartTheProjectHoldsFilesItOnce)
{
    clf::Project* project = freshProject();
    auto* part = new clf::Part;
    project->parts()->add(part);
    // Hiding takes the part out of the container and showing puts it back. The second show() must
    // find it there and not add it twice.
    part->hide();
    EXPECT_EQ(project->parts()->count(), 0);
    part->show();
    part->show();
    EXPECT_EQ(project->parts()->count(), 1);
}

TEST_F(ProjectDocument, ExportsWriteTheirHeaderOrNothing)
{
    clf::Project* project = freshProject();
    project->parts()->add(new clf::Part);
    const QString path = folder.filePath("parts.csv");
    project->exportCsv(path);
    EXPECT_EQ(fileBytes(path), QByteArray("area,ten/comp,,x1,y1,z1,,x2,y2,z2\n"));
    project->exportGsa(folder.filePath("parts.gsa"));
    EXPECT_TRUE(fileBytes(folder.filePath("parts.gsa")).isEmpty());
    project->exportCsv(folder.filePath("missing/parts.csv")); // silently skipped
    EXPECT_FALSE(QFile::exists(folder.filePath("missing/parts.csv")));

    static QStringList drawings;
    drawings.clear();
    clf::projectServices().exportDxf = [](const QString& file, clf::Project*) { drawings << file; };
    // Each drawing type must reach the same DXF service, with its number used as the file name to
    // tell the calls apart.
    for (int type : {0, 1, 2})
        project->exportDrawing(type, QString::number(type));
    EXPECT_EQ(drawings, (QStringList{"0", "1", "2"})); // always DXF at this level
}

TEST_F(ProjectDocument, ObjectLinksSelectTheZoneTheyName)
{
    clf::Project* project = freshProject();
    auto* plain = new clf::Part;
    auto* zone = new clf::Part;
    project->parts()->add(plain);
    project->parts()->add(zone);
    static clf::Object* zoneObject = nullptr;
    zoneObject = zone;
    clf::projectServices().zoneShortLabel = [](clf::Object* object) {
        return object == zoneObject ? QStringLiteral("S3") : QString();
    };
    EXPECT_EQ(project->objectByName("S3"), zone);
    EXPECT_EQ(project->objectByName("S4"), nullptr);

    clf::Selection* selection = clf::Selection::instance();
    // Another part is selected first, to show that a link replaces the selection and does not add
    // to it. The unknown name S9 must then leave the zone selected.
    plain->select();
    project->objectLinkActivated(QUrl("S3"));
    EXPECT_EQ(selection->selected(), QList<clf::Object*>{zone});
    project->objectLinkActivated(QUrl("S9"));
    EXPECT_EQ(selection->selected(), QList<clf::Object*>{zone});
    selection->clear();
}

} // namespace

namespace {

// A viewer that records the shapes whose display it is asked to restyle.
class RestylingViewer : public clf::ViewerInterface {
public:
    void zoomSize(const clf::BoundingBox&) override {}
    void zoomAll() override {}
    void frontView() override {}
    void orthographicCamera() override {}
    void deselectAll() override {}
    QStringList cameraDescription() override { return {}; }
    void loadView(const QStringList&) override {}
    QImage renderImage(int, int) override { return {}; }
    void forceRedrawIfVisible() override {}
    void refreshScene() override {}
    void updateObjectDisplay(clf::Shape* shape) override { restyled.push_back(shape); }
    std::vector<clf::Shape*> restyled;
};

TEST_F(ProjectDocument, RestylingAShapeReachesTheCurrentViewerOnly)
{
    application()->createProject();
    // A point on the stack that belongs to no project is enough, since the viewer stores just its
    // address.
    clf::Point point(1, 2, 0);
    clf::kernelHooks().updateObjectDisplay(&point); // no viewer: nothing
    RestylingViewer viewer;
    clf::ViewerInterface::setCurrent(&viewer);
    clf::kernelHooks().updateObjectDisplay(&point);
    // Has to come before the viewer goes out of scope, or the current viewer would be a dangling
    // pointer.
    clf::ViewerInterface::setCurrent(nullptr);
    EXPECT_EQ(viewer.restyled, std::vector<clf::Shape*>{&point});
}

} // namespace

namespace {

// A part with a region, as a zone is.
class ZonePart : public clf::Part {
public:
    // The region is a member that gets its part as parent, so both live and die together.
    ZonePart() : region_(this, QStringLiteral("clf_Region")) {}
    Object* region() override { return &region_; }
    const Object* region() const override { return &region_; }
    clf::Region region_;
};

TEST_F(ProjectDocument, ARegionStandsForThePartOfTheProjectThatHoldsIt)
{
    // Having a parent is not enough: thisObject() gives null until the part is in the project, and
    // the part itself afterwards. A region without a parent gives null even while a project is
    // open.
    clf::Project* project = application()->createProject();
    auto* zone = new ZonePart;
    clf::Region loose(nullptr, QStringLiteral("clf_Region"));
    EXPECT_EQ(zone->region_.thisObject(), nullptr) << "not in the project yet";
    project->parts()->add(zone);
    EXPECT_EQ(zone->region_.thisObject(), zone);
    EXPECT_EQ(loose.thisObject(), nullptr);
}

} // namespace
