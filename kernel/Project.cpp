/*
 * Holds the parts and further children of one open project and moves them between memory and an
 * XML file. Opening loads the file into a document, checks its version, builds the objects,
 * applies their attributes, initialises them and then reads the view options; saving builds a new
 * document and writes it in one go. Static flags tell other code which stage is running, and small
 * scope objects clean up when a read or save ends early. The kernel reaches the project through
 * hooks that look up the current project when they are called, so a project must have its
 * containers before it becomes current.
 */
#include "kernel/Project.h"

#include "kernel/Application.h"
#include "kernel/FileVersionTag.h"
#include "kernel/FormInterface.h"
#include "kernel/GuiHooks.h"
#include "shape/Node.h"
#include "kernel/OutputInterface.h"
#include "kernel/ProjectServices.h"
#include "kernel/Selection.h"
#include "kernel/Settings.h"
#include "kernel/ViewerInterface.h"
#include "kernel/XmlFile.h"

#include "att/PEAttrib.h"
#include "att/XmlAttrib.h"
#include "geometry/Line.h"
#include "kernelObj/ElementTags.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/List.h"
#include "kernelObj/Prototype.h"
#include "kernelObj/SearchAttributeList.h"
#include "kernelObj/SearchKey.h"
#include "shape/Line.h"
#include "shape/Part.h"
#include "shape/Point.h"
#include "shape/Shape.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDate>
#include <QDesktopServices>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTextStream>
#include <QTime>

#include <cmath>

namespace clf {

// The root tag that writeFile gives a file; checkFileVersion accepts a file carrying it without
// comparing versions.
QString Project::currentFileTag_ = QStringLiteral("clf_file_V_XXX");
QList<FileVersionRecord> Project::supportedVersions_;
// Shared by all projects, so a "do not ask again" given in one also silences the question in later
// ones.
bool Project::askBeforeUnlock = true;
// The three read flags follow one another: reading while elements and attributes are loaded,
// initialising during initAfterReadAll, finishing from the viewer update to the end of the
// options. finishAfterReadAll runs between the second and the third.
bool Project::isReadingFile = false;
bool Project::isInitialisingAfterRead = false;
bool Project::isFinishingRead = false;
bool Project::isSavingFile = false;
int resultPrecision = 6;

CLF_DEFINE_OBJECT_CLASS(Project, Object)

namespace {

void clearOutputDock()
{
    // The application, its form and the dock may each be absent; then there is nothing to clear.
    Application* app = Application::existing();
    FormInterface* form = app ? app->form() : nullptr;
    if (OutputInterface* dock = form ? form->outputDock() : nullptr)
        dock->clear();
}

} // namespace

Project* Project::current()
{
    return Application::exists() ? Application::instance()->currentProject() : nullptr;
}

void Project::declareAttributes()
{
    // The title is registered twice under different names: as "t" for the file, and with a label
    // and a help text for display. Changing "t" would make existing files lose their title on
    // reading.
    AttributeSets& sets = classRecord().attributes;
    sets.xml.append(new XmlAttribute<Project, String>(&Project::title, &Project::setTitle, QStringLiteral("t")));
    sets.pe.append(new PEAttribute<Project, String>(
        &Project::title, &Project::setTitle, QStringLiteral("Project Name"), QStringLiteral("2"),
        QStringLiteral("A title for this project.<br/><br/><i>Note: this does not have to be the same as the 'save "
                       "name' of the file.</i>")));
    // The file stores which part this is, while the part itself is written among xmlChildren_.
    // fixConstructionLinesPart checks after a read that the two agree.
    sets.xml.append(new XmlAttributePointerDirect<Project, Part>(&Project::constructionLinesPart_,
                                                                 QStringLiteral("constructionLinesPart")));
}

void Project::installKernelHooks()
{
    // The table is filled again for each project, which changes nothing: the lambdas capture no
    // project and look up the current one per call. Without one they give a neutral answer, such
    // as null, an empty box or a diagonal of 1.0.
    KernelHooks& hooks = kernelHooks();
    hooks.hasCurrentProject = [] { return Project::current() != nullptr; };
    hooks.isReadingFile = [] { return Project::isReadingFile; };
    hooks.isInitialisingAfterRead = [] { return Project::isInitialisingAfterRead; };
    hooks.projectViewerUpdatesEnabled = [] {
        Project* project = Project::current();
        return project && project->isUpdateViewerEnabled();
    };
    hooks.setProjectModified = [] {
        if (Project* project = Project::current())
            project->setModified(true);
    };
    hooks.addPartToProject = [](Object* holder, Object* part) {
        auto* project = dynamic_cast<Project*>(holder);
        auto* asPart = dynamic_cast<Part*>(part);
        // False means that nothing was done: the holder is no project, the object is no part, or
        // the part container is not there, as after deleteParts.
        if (!project || !asPart || !project->parts())
            return false;
        // Showing a part its holder still holds must not file it twice.
        if (project->parts()->indexOf(asPart) < 0)
            project->parts()->add(asPart);
        return true;
    };
    hooks.removePartFromProject = [](Object* holder, Object* part) {
        auto* project = dynamic_cast<Project*>(holder);
        auto* asPart = dynamic_cast<Part*>(part);
        if (!project || !asPart || !project->parts())
            return false;
        project->parts()->remove(asPart);
        return true;
    };
    hooks.removePartFromCurrentProject = [](Object* part) {
        auto* asPart = dynamic_cast<Part*>(part);
        if (Project* project = Project::current(); project && asPart && project->parts())
            project->parts()->remove(asPart);
    };
    hooks.createNode = [](Object* owner, bool flag) -> Node* {
        Project* project = Project::current();
        return project ? project->createNode(owner, flag) : nullptr;
    };
    hooks.boundingBox = [] {
        Project* project = Project::current();
        return project ? project->boundingBox() : BoundingBox();
    };
    hooks.updateBoundingBox = [] {
        if (Project* project = Project::current())
            project->updateBoundingBox();
    };
    hooks.boundingBoxDiagonal = [] {
        Project* project = Project::current();
        // A length of 1.0 rather than 0 keeps callers that scale or divide by the diagonal working
        // without a project.
        return project ? project->boundingBoxDiagonal() : 1.0;
    };
    hooks.addConstructionLine = [](Shape* line) {
        if (Project* project = Project::current())
            project->addConstructionLine(line);
    };
    hooks.facetDefaultColor = [] {
        Settings* settings = Settings::instance();
        return settings ? settings->facetDefaultColor() : 0xEBEBEBFFu;
    };
    hooks.sceneObjectsEnabled = [] { return Application::sceneObjectsEnabled(); };
    hooks.partOfRegion = [](const Object* region) -> Object* {
        Project* project = Project::current();
        // A null region is refused first, because it would match the first part that has no
        // region. The search below compares addresses and looks at the top-level parts only, not
        // at parts nested in them.
        if (!project || !region || !project->parts())
            return nullptr;
        Container<Part>* parts = project->parts();
        for (int i = 0; i < parts->count(); ++i)
            if (Part* part = parts->at(i); part && part->region() == region)
                return part;
        return nullptr;
    };
    hooks.updateObjectDisplay = [](Shape* shape) {
        if (ViewerInterface* viewer = ViewerInterface::current())
            viewer->updateObjectDisplay(shape);
    };
    Selection::installHooks();
}

// Makes the prototype: construct() is not run, so no containers are made, no hooks are installed
// and the application's current project stays as it is. The destructor knows a prototype by its
// key of -2.
Project::Project(PrototypeTag tag) : QObject(nullptr), Object(tag) {}

Project::Project() : QObject(nullptr), Object(), title_(QStringLiteral("New Project"))
{
    construct();
}

// Gives a real project its hooks, link handler and containers and makes it the current one. Both
// the containers and the list of edited objects are released in deleteParts, so an owned member
// added here needs its counterpart there.
void Project::construct()
{
    ProjectServices& services = projectServices();
    installKernelHooks();
    currentLoadCaseIndex() = 0;
    installLinkHandler();
    editedObjects_ = new QList<Object*>;
    // A project made during a replay leaves the output as it is; the destructor makes the same
    // exception.
    if (!services.isReplaying())
        clearOutputDock();
    parts_ = new Container<Part>(this, "parts", true);
    spatialValues_ = new Container<SpatialValues>(this, "spatialValues", true);
    // From here on the hooks find this project, so parts_ and spatialValues_ must exist before
    // this call.
    if (Application* app = Application::existing())
        app->setProject(this);
    testInformation_ = services.createTestInformation(this);
    // The kernel's legacy tables are filled once, so that undo, which makes
    // a project per step, does not grow them.
    static const bool legacyRegistered = [] {
        registerLegacyRenames();
        registerPolygonPointRenames();
        return true;
    }();
    Q_UNUSED(legacyRegistered)
    services.registerLegacyEngTags();
    services.enableFormActions(true);
}

// Made on first use. createSceneObject may decline, so the base can still be without a scene
// object when it is asked.
so::Base* Project::sceneObject()
{
    if (!hasSceneObject())
        createSceneObject();
    return Object::sceneObject();
}

void Project::createSceneObject()
{
    const KernelHooks& hooks = kernelHooks();
    // Nothing is made for a prototype, without an application, or while scene objects are switched
    // off. An existing object is kept, so the call may be repeated.
    if (hasSceneObject() || keyField() == -2 || !hooks.applicationExists || !hooks.sceneObjectsEnabled())
        return;
    setSceneObjectPointer(hooks.createProjectSceneObject(this));
}

// The order of release matters. First the project stops being current, then the selection and the
// lists that hold plain pointers to its objects are emptied, then the objects are deleted. The
// explorers are updated last, so that they are rebuilt without the deleted parts.
Project::~Project()
{
    if (keyField() == -2)
        return; // a prototype owns nothing

    ProjectServices& services = projectServices();
    // Whatever the objects do while they are released, this project is no
    // longer the one they may reach.
    if (Application* app = Application::existing())
        app->unsetProject(this);
    removeLinkHandler();
    if (Selection* selection = Selection::instance()) {
        selection->clear();
        selection->clearSaved();
    }
    document_.reset();
    List::instance().clear();
    if (ViewerInterface* viewer = ViewerInterface::current())
        viewer->deselectAll();
    // The test is needed because clearConstructionLines goes through constructionLinesPart(),
    // which would otherwise make a new part only to empty it.
    if (constructionLinesPart_)
        clearConstructionLines();
    deleteParts();
    services.setNoProjectActions();
    if (Application* app = Application::existing()) {
        if (FormInterface* form = app->form())
            form->updateMainExplorers();
        // A replay keeps both the output and the actions stack, since undo makes and drops a
        // project per step.
        if (!services.isReplaying()) {
            clearOutputDock();
            services.clearActionsStack();
        }
    }
}

void Project::deleteParts()
{
    ProjectServices& services = projectServices();
    // This list only refers to the containers. It is emptied first, so that no walk over it meets
    // one that is deleted below.
    containers_.clear();
    if (parts_) {
        parts_->deleteAll();
        delete parts_;
        parts_ = nullptr;
    }
    // The further children (the construction-lines part among them) were
    // made for this project alone.
    QSet<XmlIO*> children;
    // Collecting into a set makes sure that a child listed twice is deleted once.
    for (XmlIO* child : xmlChildren_)
        if (child)
            children.insert(child);
    // The list and the pointer are reset before the deletes, so that code run by a child's
    // destructor finds no sibling that is already gone.
    xmlChildren_.clear();
    constructionLinesPart_ = nullptr;
    for (XmlIO* child : children)
        delete child;
    if (spatialValues_) {
        spatialValues_->deleteAll();
        delete spatialValues_;
        spatialValues_ = nullptr;
    }
    // The services made this object in construct(), so it goes back to them instead of being
    // deleted here.
    if (testInformation_) {
        services.deleteTestInformation(testInformation_);
        testInformation_ = nullptr;
    }
    // Frees the list alone; the objects it points to are not touched.
    delete editedObjects_;
    editedObjects_ = nullptr;
}

// Deletes the project itself, so it must have been made with new, and neither the pointer nor a
// member may be used afterwards. The selection and the current project are dealt with while the
// object is still whole; the destructor repeats both for a project that is deleted directly. The
// SearchKey table is emptied here and not in the destructor.
void Project::close()
{
    if (Selection* selection = Selection::instance()) {
        selection->clear();
        selection->clearSaved();
    }
    if (Application* app = Application::existing())
        app->unsetProject(this);
    SearchKey::instance().clear();
    delete this;
}

// Builds the tag from the application's name in capitals and the first three fields of its
// version: name "Abc" with version "4.0.2" gives "ABC_file_V_4_0_2". A missing field stays empty,
// so "4.1" ends in "_4_1_". In batch mode the prefix is fixed, whatever the application is called.
QString Project::fileVersionTag() const
{
    const QStringList fields = Application::versionText().split(QLatin1Char('.'));
    const QString major = fields.value(0);
    const QString minor = fields.value(1);
    const QString revision = fields.value(2);
    QString prefix = QStringLiteral("WEXO");
    if (!Application::isBatchMode()) {
        Application* app = Application::existing();
        prefix = app ? app->applicationName().toUpper() : QString();
    }
    return prefix + QStringLiteral("_file_V_") + major + QLatin1Char('_') + minor + QLatin1Char('_') + revision;
}

// writeOptions compares this text with the last entry of the version history, so it must not vary
// between two saves by the same version.
QString Project::versionEntry() const
{
    Application* app = Application::existing();
    const QString name = app ? app->applicationName() : QString();
    return name + QStringLiteral("_gui_Win64_version.") + Application::versionText();
}

// Each top-level part walks down its own tree of parts. Like the other loops over parts_, this
// needs the container to exist: it must not run on a prototype or after deleteParts.
void Project::forEachShapeOfType(ShapeMember function, const Type& type)
{
    for (int i = 0; i < parts_->count(); ++i)
        parts_->at(i)->forEachShapeOfTypeRecursive(function, type);
}

void Project::forEachShape(ShapeMember function)
{
    for (int i = 0; i < parts_->count(); ++i)
        parts_->at(i)->forEachShapeRecursive(function);
}

void Project::forEachShape(ObjectMember function)
{
    for (int i = 0; i < parts_->count(); ++i)
        parts_->at(i)->forEachShapeRecursive(function);
}

// Brings each part's own box up to date before joining it to the project's, so the parts need no
// separate call. The diagonal is measured in x and y only: a box 3 wide and 4 high gives 5,
// whatever its extent in z. A project without geometry gets 1.0.
void Project::updateBoundingBox()
{
    boundingBox_ = BoundingBox();
    for (int i = 0; i < parts_->count(); ++i) {
        Part* part = parts_->at(i);
        part->updateBoundingBox();
        boundingBox_.extend(*part->boundingBox());
    }
    if (boundingBox_.isEmpty()) {
        boundingBoxDiagonal_ = 1.0;
        return;
    }
    const double dx = boundingBox_.maxX() - boundingBox_.minX();
    const double dy = boundingBox_.maxY() - boundingBox_.minY();
    boundingBoxDiagonal_ = std::sqrt(dx * dx + dy * dy);
}

double Project::boundingBoxDiagonal() const
{
    // Zero arises when the geometry has no extent in x and y, for example a single line along z.
    // It is answered with 1.0, as for an empty project.
    return boundingBoxDiagonal_ == 0.0 ? 1.0 : boundingBoxDiagonal_;
}

// One part that is not flat, at whatever depth, makes the answer false. A project without parts
// counts as 2d.
bool Project::is2d()
{
    for (int i = 0; i < parts_->count(); ++i)
        if (!parts_->at(i)->forAllPartsRecursive(&Part::is2d))
            return false;
    return true;
}

void Project::exportDxf(const QString& fileName)
{
    projectServices().exportDxf(fileName, this);
}

// Letter case does not matter, so "plan.DXF" matches. readFile uses the answer to send the file to
// importDxf instead of the project reader.
bool Project::isDxfFile(const QString& fileName) const
{
    return fileName.right(3).compare(QLatin1String("dxf"), Qt::CaseInsensitive) == 0;
}

bool Project::isXmlFile(const QString& fileName) const
{
    return fileName.right(3).compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0;
}

bool Project::convertDxf(const std::any& entities)
{
    // This level takes no entities over and reports success, so importDxf goes on to the overlap
    // check. A false would make importDxf set its failed flag and stop.
    Q_UNUSED(entities)
    return true;
}

bool Project::importXml(const QString& fileName)
{
    Q_UNUSED(fileName)
    return false;
}

// Reads, converts and checks in turn. The caller must preset *failed, because it is written only
// when convertDxf returns false; a refused file or an exception shows a message and leaves it
// alone. An empty name returns false without a message.
bool Project::importDxf(const QString& fileName, bool* failed)
{
    if (fileName.isEmpty())
        return false;
    Application* app = Application::existing();
    // A wait cursor would otherwise stay on while the message boxes below wait for an answer.
    if (guiHooks().removeOverrideCursor)
        guiHooks().removeOverrideCursor();
    ProjectServices& services = projectServices();
    const QString displayName = app ? app->displayName() : QString();
    // Tells the catch block which stage threw: 3 is reading, 4 converting and 5 the overlap check.
    // It must be raised before each stage starts, or the user gets the text for the stage before.
    int step = 3;
    try {
        QString message;
        std::any entities;
        if (!services.readDxf(fileName, message, entities)) {
            if (app)
                app->messageBox(message, Application::Warning);
            return false;
        }
        if (app && !services.isReplaying())
            app->output(QStringLiteral("\n ")
                        + tr("Import dxf file %1 at %2 on %3\n")
                              .arg(fileName, QTime::currentTime().toString(), QDate::currentDate().toString()));
        printToOutput(message);
        if (ViewerInterface* viewer = ViewerInterface::current())
            viewer->zoomAll();
        step = 4;
        if (!convertDxf(entities)) {
            if (failed)
                *failed = true;
            return false;
        }
        step = 5;
        services.checkOverlapping(true, false);
        return true;
    } catch (...) {
        QString text;
        if (step == 3)
            text = tr("%1 was unable to open the DXF file. For details of DXF import capabilities, see <a "
                      "href=\"sec:dxfImport\">here</a>.");
        else if (step == 4)
            text = tr("%1 was unable to convert the objects of the DXF file to objects in the project. Consider "
                      "simplifying the file, or importing as construction lines. For details of DXF import "
                      "capabilities, see <a href=\"sec:dxfImport\">here</a>.");
        else
            text = tr("%1 was unable to convert the objects of the DXF file to objects in the project (failed "
                      "during split). Consider simplifying the file, or importing as construction lines. For "
                      "details of DXF import capabilities, see <a href=\"sec:dxfImport\">here</a>.");
        // The placeholder is filled here for all three texts, so each of them needs exactly one %1
        // for the application's display name.
        if (app)
            app->messageBox(text.arg(displayName), Application::Warning);
        return false;
    }
}

void Project::makeCurrent()
{
    if (Application* app = Application::existing())
        app->setProject(this);
}

// Returns true only when the user refuses, so a caller can stop on true. False covers both a
// project that was not locked and one that has just been unlocked; *unlocked tells these two
// apart.
bool Project::askToUnlock(bool* unlocked)
{
    if (unlocked)
        *unlocked = false;
    if (!locked_)
        return false;
    Application* app = Application::existing();
    const bool testMode = app && app->isTestMode();
    if (askBeforeUnlock && !Application::isBatchMode() && !testMode && app) {
        const int answer = app->messageBoxButtons(tr("This project is locked, do you want to unlock it?"),
                                                  Application::Warning, tr("Yes"),
                                                  QStringLiteral("  ") + tr("Yes (do not ask again)")
                                                      + QStringLiteral("  "),
                                                  tr("No"), 0, 2);
        // The answers count the buttons from 0. Anything but the two kinds of Yes is a refusal and
        // leaves the lock in place.
        if (answer != 0 && answer != 1)
            return true;
        if (answer == 1)
            askBeforeUnlock = false;
    } else if (testMode && app) {
        // A test run cannot answer a question, so the unlocking is noted in its output instead.
        app->outputTitle(tr("Project is unlocked"));
    }
    locked_ = false;
    unlock();
    if (unlocked)
        *unlocked = true;
    return false;
}

void Project::setLocked(bool locked)
{
    // Sets the state without asking the user; askToUnlock is the way that asks. The state is
    // changed before the form and the viewer are told, so they already find the new value.
    locked_ = locked;
    if (locked)
        lock();
    else
        unlock();
}

double Project::deformationScaleFactor(int sliderValue) const
{
    Q_UNUSED(sliderValue)
    return 1.0;
}

Node* Project::createNode(Object* owner, bool flag)
{
    // The node is filed in no container by this method and the owner is not used, so the caller
    // has to keep the returned pointer.
    Q_UNUSED(owner)
    auto* node = new Node;
    node->setFlag(flag);
    return node;
}

// Matches the short zone label that the links carry, not a part's name. Only top-level parts are
// searched, and of two with the same label the first is returned.
Object* Project::objectByName(const QString& text)
{
    for (int i = 0; i < parts_->count(); ++i) {
        Part* part = parts_->at(i);
        if (part && projectServices().zoneShortLabel(part) == text)
            return part;
    }
    return nullptr;
}

void Project::exportDrawing(int type, const QString& fileName, bool withSolution)
{
    Q_UNUSED(type)
    Q_UNUSED(withSolution)
    exportDxf(fileName);
}

// Only shows the lock in the form and the viewer. The state itself is locked_, which the caller
// must set.
void Project::lock()
{
    if (Application* app = Application::existing())
        if (FormInterface* form = app->form())
            form->lock();
    if (ViewerInterface* viewer = ViewerInterface::current())
        viewer->forceRedrawIfVisible();
}

void Project::unlock()
{
    if (Application* app = Application::existing())
        if (FormInterface* form = app->form())
            form->unlock();
}

void Project::printToOutput(const QString& text)
{
    if (Application* app = Application::existing())
        app->output(text);
}

void Project::installLinkHandler()
{
    // Qt finds the slot by this name when a link is followed, so renaming objectLinkActivated
    // without changing the string still compiles but breaks the links. Qt keeps one handler per
    // scheme, so the newest project takes the links over.
    QDesktopServices::setUrlHandler(QString(), this, "objectLinkActivated");
}

void Project::removeLinkHandler()
{
    QDesktopServices::unsetUrlHandler(QString());
}

void Project::print(QTextStream& stream) const
{
    Object::print(stream);
    stream << className() << "\n";
}

String Project::name() const
{
    return tr("Project");
}

// Within a part, all nested parts are updated before the first shape is redrawn.
// updateViewerEnabled_ is not tested here: it is a flag for the kernel, which asks for it through
// the projectViewerUpdatesEnabled hook.
void Project::updateViewer()
{
    for (int i = 0; i < parts_->count(); ++i) {
        Part* part = parts_->at(i);
        part->forEachPartRecursive(&Part::update);
        part->forEachShapeRecursive(&Object::updateViewer);
    }
}

void Project::show()
{
    if (!isVisible())
        Object::show();
}

void Project::enableUpdateViewer()
{
    // The flag is set first because redrawn shapes may ask for it through the hook. The full
    // update then catches up on changes that were made while updates were off.
    updateViewerEnabled_ = true;
    updateViewer();
}

void Project::disableUpdateViewer()
{
    updateViewerEnabled_ = false;
}

void Project::hideViewer()
{
    forEachShape(&Object::hideVisual);
}

// Common frame of the text exports. The part methods take no stream argument but write to
// exportStream(), which is pointed at the local stream while the parts are walked. A file that
// cannot be opened ends the export before the shared pointer is touched.
void Project::exportParts(const QString& fileName, PartMember exporter, const char* header)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return;
    QTextStream stream(&file);
    QTextStream* previous = exportStream();
    exportStream() = &stream;
    if (header)
        stream << header << "\n";
    for (int i = 0; i < parts_->count(); ++i)
        parts_->at(i)->forEachPartRecursive(exporter);
    // The stream buffers its text, so it is flushed before the file closes. The shared pointer
    // must be put back before this function returns, as it would otherwise point to a local that
    // is gone; restoring the earlier value also lets an outer export carry on.
    stream.flush();
    exportStream() = previous;
    file.close();
}

void Project::exportCsv(const QString& fileName)
{
    // The header names the columns that Part::exportCsvToStream fills, empty ones included, so the
    // two must be changed together.
    exportParts(fileName, &Part::exportCsvToStream, "area,ten/comp,,x1,y1,z1,,x2,y2,z2");
}

void Project::exportGsa(const QString& fileName)
{
    exportParts(fileName, &Part::exportGsaToStream, nullptr);
}

void Project::exportScriptCylinder(const QString& fileName)
{
    exportParts(fileName, &Part::exportScriptCylinderToStream, nullptr);
}

void Project::exportScriptLine(const QString& fileName)
{
    exportParts(fileName, &Part::exportScriptLineToStream, nullptr);
}

void Project::objectLinkActivated(const QUrl& link)
{
    // The link is looked up in the current project, which need not be the object that received the
    // call. A label that matches no part leaves the selection as it was.
    Project* project = Project::current();
    Object* object = project ? project->objectByName(link.toString()) : nullptr;
    if (!object)
        return;
    Selection* selection = Selection::instance();
    selection->clear();
    // holdNotices and hasChanged belong together: the change is announced once, when the new
    // selection is complete.
    Selection::holdNotices();
    object->select();
    selection->hasChanged();
}

void Project::helpLinkActivated(const QUrl& link)
{
    if (Application* app = Application::existing())
        if (FormInterface* form = app->form())
            form->showHelp(link.toString());
}

void Project::displayMessage(const QUrl& link)
{
    // Percent escapes are decoded, so that "msg:Not%20found" is shown as "Not found".
    QString text = link.path(QUrl::FullyDecoded);
    text.remove(QStringLiteral("msg:"));
    displayMessage(text);
}

void Project::displayMessage(const QString& message)
{
    if (Application* app = Application::existing())
        app->messageBox(message, Application::Information);
}

// Made on first demand. Being listed in xmlChildren_ gets the part saved with the file and deleted
// with the project. It is not added to parts_, so loops over parts_, such as the bounding box and
// the exports, do not see its lines.
Part* Project::constructionLinesPart()
{
    if (!constructionLinesPart_) {
        constructionLinesPart_ = new Part;
        xmlChildren_.append(constructionLinesPart_);
    }
    return constructionLinesPart_;
}

void Project::addConstructionLine(Shape* line)
{
    Part* part = constructionLinesPart();
    part->addShape(line);
    // The part owns the line's two points as well.
    if (auto* asLine = dynamic_cast<Line*>(line)) {
        // A point shared by two lines is added once: a line from A to B and one from B to C leave
        // the part with A, B and C.
        for (Point* point : {asLine->firstPoint(), asLine->lastPoint()})
            if (point && part->points()->indexOf(point) < 0)
                part->addShape(point);
    }
}

void Project::removeConstructionLine(Shape* line)
{
    constructionLinesPart()->removeObject(line);
}

void Project::clearConstructionLines()
{
    // The selection is emptied first, because it may point to shapes that are about to be deleted.
    // The part itself stays and can take new lines.
    Selection* selection = Selection::instance();
    selection->clear();
    Part* part = constructionLinesPart();
    Selection::holdNotices();
    // Every shape container is emptied, so that none keeps a deleted shape.
    releaseShapes(part, {part->points(), part->lines(), part->facets(), part->solids(), part->shapes()});
    selection->hasChanged();
}

void Project::setEditedObjects(QList<Object*>* objects)
{
    // The project takes over the list it is given. Handing in the list it already has must do
    // nothing, since the delete below would leave the member pointing to freed memory.
    if (objects == editedObjects_)
        return;
    delete editedObjects_;
    editedObjects_ = objects;
}

void Project::setTitle(const String& title)
{
    title_ = title;
}

void Project::setComments(const String& comments)
{
    comments_ = comments;
}

void Project::setTags(const String& tags)
{
    tags_ = tags;
}


// ---- element input and output at the project level

bool Project::readXml(const QDomElement& start, bool reportUnrecognised)
{
    // First of two passes: this one builds the objects and gathers their attributes from the
    // elements. readAttributes applies them afterwards, when the objects that an attribute may
    // refer to exist.
    Q_UNUSED(reportUnrecognised)
    prepareReadAll();
    const QDomElement element = findElement(QStringLiteral("clf_Project"), start);
    if (element.isNull())
        return false;
    // Kept for readFile, which finds the options element from this one's position in the document.
    projectElement_ = element;

    // The object level's element comes first; without it the rest is still read.
    QDomElement baseElement = element.firstChildElement();
    QDomElement firstChild = baseElement.nextSiblingElement();
    if (baseElement.tagName() != QLatin1String("clf_Object")) {
        recordDamagedElement(DamagedElement::MissingBase, QStringLiteral("clf_Project without clf_Object"));
        // The first element is then an ordinary child and must be read in the loop below instead
        // of being stepped over as the base.
        firstChild = baseElement;
        baseElement = QDomElement();
    }
    const bool result = Object::readXml(baseElement, true);
    bool listed = false;
    levelAttributes(QStringLiteral("clf::Project"), classAttributes().xml, &listed);
    readLevelAttributes(element, QStringLiteral("clf_Project"), levelTypeName(buildId()), classAttributes().xml,
                        !listed);
    // Overrides given without a key belong to the project.
    copyPropertyOverridesForAll(SearchKey::instance().fileKey(key()));

    // Further children made before the read give way to the file's.
    if (constructionLinesPart_ && xmlChildren_.contains(constructionLinesPart_)) {
        clearConstructionLines();
        // The part is in xmlChildren_ and is deleted just below, so the pointer must be dropped
        // before that.
        constructionLinesPart_ = nullptr;
    }
    const QSet<XmlIO*> previous(xmlChildren_.begin(), xmlChildren_.end());
    xmlChildren_.clear();
    for (XmlIO* child : previous)
        delete child;
    for (QDomElement child = firstChild; !child.isNull(); child = child.nextSiblingElement()) {
        // The tag decides who reads an element: a container that answers to it, or else the
        // general object reader, whose result becomes a further child. The order of elements in
        // the file therefore does not matter to the containers, while further children keep
        // theirs.
        if (XmlIO* container = findContainer(&containers_, child.tagName())) {
            container->readXml(child, true);
            continue;
        }
        if (Object* object = readElementObject(child, QStringLiteral("clf_Project")))
            xmlChildren_.append(object);
    }
    return result;
}

// Second pass of the read, to be called after readXml. The project's own level comes first, then
// Object's, then the containers and further children, each of which passes the call on to what it
// holds.
bool Project::readAttributes()
{
    applyLevelAttributes(levelAttributes(QStringLiteral("clf::Project"), classAttributes().xml));
    const bool result = Object::readAttributes();
    for (XmlIOList* children : {&containers_, &xmlChildren_})
        for (XmlIO* child : *children)
            if (child)
                child->readAttributes();
    return result;
}

// Runs after readAttributes, so that an override replaces the value the file gives. The levels are
// visited in the same order as there.
void Project::applyPropertyOverrides()
{
    applyLevelOverrides(levelAttributes(QStringLiteral("clf::Project"), classAttributes().xml));
    Object::applyPropertyOverrides();
    for (XmlIOList* children : {&containers_, &xmlChildren_})
        for (XmlIO* child : *children)
            if (child)
                child->applyPropertyOverrides();
}

// Wraps Object's element in the project's own, as its first child, which is where readXml looks
// for it. An element with an empty tag name means that there is nothing to write; it is handed up,
// and writeFile then leaves the project out.
QDomElement Project::writeXml(QDomDocument& document, QDomElement element, bool useGivenElement)
{
    Q_UNUSED(element)
    Q_UNUSED(useGivenElement)
    QDomElement base = Object::writeXml(document, QDomElement(), false);
    if (base.tagName().isEmpty())
        return base;
    QDomElement own = document.createElement(QStringLiteral("clf_Project"));
    own.appendChild(base);
    writeLevelAttributes(own, levelAttributes(QStringLiteral("clf::Project"), classAttributes().xml));
    setProgressLabel(tr("Saving bridge elements"));
    for (XmlIO* container : containers_) {
        // A container can ask to be left out when it holds nothing; one that does not ask is
        // written even when empty.
        if (!container || (container->omitWhenEmpty() && container->isEmpty()))
            continue;
        const QDomElement written = container->writeXml(document, own, false);
        if (!written.tagName().isEmpty())
            own.appendChild(written);
    }
    // Further children follow the containers and keep their order, so the last one written is also
    // the last one read.
    for (XmlIO* child : xmlChildren_) {
        if (!child)
            continue;
        const QDomElement written = child->writeXml(document, own, false);
        if (!written.tagName().isEmpty())
            own.appendChild(written);
    }
    return own;
}

bool Project::prepareWriteAll()
{
    if (Application* app = Application::existing())
        if (FormInterface* form = app->form())
            form->scaleSlider(0);
    return Object::prepareWriteAll();
}

void Project::prepareReadAll()
{
    // readXml calls this before it reads an element, so it reaches the containers and those
    // children the project had beforehand, not the ones that come from the file.
    for (XmlIO* container : containers_)
        if (container)
            container->prepareRead();
    for (XmlIO* child : xmlChildren_)
        if (child)
            child->prepareRead();
}

void Project::initAfterReadAll()
{
    // The base initialises the objects first, so that the form chooses its load case from finished
    // ones.
    Object::initAfterReadAll();
    if (Application* app = Application::existing())
        if (FormInterface* form = app->form())
            form->selectFirstLoadCase();
}

void Project::finishAfterReadAll()
{
    Object::finishAfterReadAll();
}

// ---- reading a file

namespace {

// Puts the phase flags and the geometry checks back to rest however a read
// ends.
class ReadPhases {
public:
    ReadPhases() = default;
    // On the normal path readFile lowers the flags itself as each stage ends. This destructor is
    // for early returns and exceptions, which would otherwise leave other code believing that a
    // read is still running.
    ~ReadPhases()
    {
        Project::isReadingFile = false;
        Project::isInitialisingAfterRead = false;
        if (!keepFinishing)
            Project::isFinishingRead = false;
        geometry::lineDefinitionCheck = true;
    }
    ReadPhases(const ReadPhases&) = delete;
    ReadPhases& operator=(const ReadPhases&) = delete;

    // The options step fails with the finishing flag still set, as callers
    // of older versions expect.
    bool keepFinishing = false;
};

// "\n " and the pattern filled with the file name, the time and the date.
QString nowLine(const QString& pattern, const QString& fileName)
{
    return QStringLiteral("\n ") + pattern.arg(fileName, QTime::currentTime().toString(), QDate::currentDate().toString());
}

} // namespace

// Lets no exception out: each one is shown to the user and becomes false. What was built before a
// failure is not taken back, so after a false the project can hold part of the file.
bool Project::open(const QString& fileName)
{
    try {
        return readFile(fileName);
    } catch (const std::exception& exception) {
        if (Application* app = Application::existing())
            app->showException(exception);
        return false;
    } catch (...) {
        if (Application* app = Application::existing())
            app->criticalError("clf::Project::open", 869);
        return false;
    }
}

bool Project::readFileIntoDocument(const QString& fileName, QDomDocument& document, QString* problemText)
{
    // problemText is written only on failure, and a null pointer means that the caller does not
    // want the reason. Running out of memory is reported the same way as a file problem instead of
    // being thrown on.
    XmlFileProblem problem;
    bool ok = false;
    try {
        ok = readXmlFile(fileName, document, &problem);
    } catch (const std::bad_alloc&) {
        // A sound file too large for the memory left: not a damaged one.
        problem.kind = XmlFileProblem::OutOfMemory;
    }
    if (!ok && problemText)
        *problemText = problem.describe(fileName);
    return ok;
}

QString Project::filePrefix(const QString& fileName)
{
    // Only the root tag: the whole document, built here, was built again by the open that follows.
    const QString tag = rootElementName(fileName);
    // "WEXO_file_V_3_0_1" gives "WEXO". A tag without "_file" is returned whole.
    const int end = tag.indexOf(QLatin1String("_file"));
    return end < 0 ? tag : tag.left(end);
}

// Accepts the current tag at once and leaves the generic tag and older versions to acceptFileTag.
// For the rest the file's own support list decides: without a list the file is opened, with one it
// must name this program's version, either in full or by its minor version. Otherwise the user is
// told and the file is refused.
bool Project::checkFileVersion(const QDomElement& root, const QString& fileName)
{
    const QString tag = root.tagName();
    if (tag == currentFileTag_)
        return true;
    if (tag == QLatin1String("clf_file_V_XXX"))
        return acceptFileTag(root, fileName);

    const FileVersionTag own(fileVersionTag());
    const FileVersionTag file(tag);
    if (file.isOlderThan(own))
        return acceptFileTag(root, fileName);

    supportElement_ = root.firstChildElement(QStringLiteral("support"));
    if (supportElement_.isNull())
        return true;
    for (QDomElement child = supportElement_.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString version = FileVersionTag(child.tagName()).version();
        if (version != own.version() && version != own.minorVersion())
            continue;
        // A value of 1 opens the file with a notice, other values open it without one. The
        // attribute's spelling is part of the file format and must stay the same as in
        // writeSupport.
        if (child.attribute(QStringLiteral("compatability")).toInt() == 1)
            printToOutput(tr("This Quellmarch:%1 version %2 file is only partially supported. You may wish to "
                             "reopen it in a newer version of the software.")
                              .arg(file.product(), file.shownVersion()));
        return true;
    }
    if (Application* app = Application::existing())
        app->messageBox(tr("This Quellmarch:%1 version %2 file cannot be opened. It is recommended that you use "
                           "the appropriate software to open it.")
                            .arg(file.product(), file.shownVersion()),
                        Application::Critical);
    return false;
}

bool Project::acceptFileTag(const QDomElement& root, const QString& fileName)
{
    Q_UNUSED(root)
    Q_UNUSED(fileName)
    return true;
}

bool Project::readFile(const QString& fileName)
{
    Selection::instance()->clear();
    // Imports branch off here, before the document, the search lists and the phase flags are
    // touched.
    if (isDxfFile(fileName))
        return importDxf(fileName);
    if (isXmlFile(fileName))
        return importXml(fileName);

    ProjectServices& services = projectServices();
    Application* app = Application::existing();
    if (ViewerInterface* viewer = ViewerInterface::current())
        viewer->zoomSize(BoundingBox(-1000, 0, 0, 1000, 0, 0));
    SearchAttributeList::instance().clear();
    // Each read reports what it met itself, not what earlier reads met.
    clearUnrecognizedProperties();
    clearDamagedElements();
    // The document is a member because later steps, such as fixConstructionLinesPart, look into
    // it. It is released at the end of a successful read; after a failure it stays until the next
    // read or the destructor.
    document_ = std::make_unique<QDomDocument>(QStringLiteral("clfFile"));
    setProgressLabel(tr("Start initializing"));

    QString problem;
    if (!readFileIntoDocument(fileName, *document_, &problem)) {
        printToOutput(problem);
        return false;
    }
    QDomElement root = document_->documentElement();
    const bool accepted = checkFileVersion(root, fileName);
    // This comes before the test of accepted, so a wanted conversion runs whatever the version
    // check answered. The root is fetched again afterwards because the converter works on the
    // document and may have replaced it.
    if (needsConversion_) {
        if (!converter_ || !services.convertFile(converter_, *document_, fileName)) {
            if (app)
                app->messageBox(tr("Failed to convert file %1").arg(fileName), Application::Warning);
            return false;
        }
        needsConversion_ = false;
        root = document_->documentElement();
    }
    if (!accepted)
        return false;

    // Must exist before the first flag is raised, so that every return and exception below puts
    // the flags and the line check back.
    ReadPhases phases;
    isReadingFile = true;
    geometry::lineDefinitionCheck = false;
    Object::setZeroKeyWarningArmed(true);
    setProgressLabel(tr("Reading elements"));
    // No element from an earlier read may be left for the search for the options further down.
    projectElement_ = QDomElement();
    if (!readXml(root, true)) {
        printToOutput(tr("File %1 does not hold a project.").arg(fileName));
        return false;
    }
    setProgressLabel(tr("Reading attributes"));
    if (!readAttributes())
        return false;
    if (hasPropertyOverrides())
        applyPropertyOverrides();

    // The line check is switched back on before the objects are initialised, as their geometry
    // counts as complete from here on.
    isReadingFile = false;
    geometry::lineDefinitionCheck = true;
    isInitialisingAfterRead = true;
    initAfterReadAll();
    isInitialisingAfterRead = false;
    finishAfterReadAll();

    fixConstructionLinesPart();
    List::instance().restoreFileKeys();
    services.alignAllPolygons();
    // Emptied only now, because the steps above may still look objects up by the keys used in the
    // file.
    SearchKey::instance().clear();
    isFinishingRead = true;

    setProgressLabel(tr("Updating viewer"));
    updateViewer();

    // The element after the outermost level of the project element.
    QDomElement top = projectElement_;
    // Climbs to the direct child of the root. When the file nests root, Derived, clf_Project, the
    // climb ends at Derived and the options are the element after it. A project element that does
    // not lie under the root ends in a null element, and the options are passed over.
    while (!top.isNull() && top.parentNode() != root)
        top = top.parentNode().toElement();
    const QDomElement options = top.isNull() ? QDomElement() : top.nextSiblingElement();
    if (!options.isNull() && !readOptions(options)) {
        phases.keepFinishing = true;
        return false;
    }
    services.readTestInformation(testInformation_, document_->documentElement(), fileName);

    isFinishingRead = false;
    SearchAttributeList::instance().clear();
    document_.reset();

    if (app && !services.isReplaying())
        app->output(nowLine(tr("Opened file %1 at %2 on %3"), fileName));
    // Unknown properties and damaged elements are only listed in the output; they do not make the
    // read fail.
    const QList<QStringList> unrecognised = unrecognizedProperties();
    if (app && !unrecognised.isEmpty()) {
        app->output(tr(" Unrecognized properties:"));
        app->outputTableHeader(unrecognizedPropertiesHeader());
        for (const QStringList& row : unrecognised)
            app->outputTableRow(row);
    }
    if (app)
        for (const QString& line : damagedElementsReport())
            app->output(line);
    // A view stored in the file was already loaded by readOptions and must not be overwritten, so
    // only a file without one is framed afresh.
    if (!hasStoredCamera_) {
        if (ViewerInterface* viewer = ViewerInterface::current()) {
            viewer->frontView();
            viewer->zoomAll();
            viewer->orthographicCamera();
        }
    }
    return true;
}

bool Project::readOptions(const QDomElement& options)
{
    const QDomElement camera = options.firstChildElement(QStringLiteral("camera"));
    if (camera.isNull()) {
        hasStoredCamera_ = false;
    } else {
        hasStoredCamera_ = true;
        // Flattened to name, value, name, value, the same layout that writeOptions takes from the
        // viewer.
        QStringList view;
        const QDomNamedNodeMap attributes = camera.attributes();
        for (int i = 0; i < attributes.count(); ++i) {
            const QDomAttr attribute = attributes.item(i).toAttr();
            view << attribute.name() << attribute.value();
        }
        if (ViewerInterface* viewer = ViewerInterface::current())
            viewer->loadView(view);
    }
    const QString history =
        options.firstChildElement(QStringLiteral("version")).firstChild().nodeValue();
    // The separator must be the one writeOptions joins with: "A | B" becomes the two entries A and
    // B.
    versionHistory_ = history.split(QStringLiteral(" | "), Qt::KeepEmptyParts, Qt::CaseSensitive);
    return true;
}

void Project::fixConstructionLinesPart()
{
    // Needs the document's root tag, so it must run before readFile releases document_.
    const QString tag = document_ ? document_->documentElement().tagName() : QString();
    if (tag.startsWith(QLatin1String("WEXO"), Qt::CaseInsensitive)) {
        const QStringList fields = FileVersionTag(tag).version().split(QLatin1Char('_'));
        bool isNumber = false;
        const int major = fields.value(0).toInt(&isNumber);
        const QString third = fields.value(2);
        // True for a major version below 3 and for 3 with a third field of a, b or c: "2_5_1" and
        // "3_0_b" count as older, "3_0_d" does not. In those files the construction lines are
        // taken to be the last further child. A newer file with this prefix gets no part here;
        // constructionLinesPart() makes one when it is asked for.
        const bool older = fields.size() >= 3 && isNumber
            && (major < 3 || (major == 3 && (third == "a" || third == "b" || third == "c")));
        if (older) {
            if (!xmlChildren_.isEmpty()) {
                constructionLinesPart_ = dynamic_cast<Part*>(xmlChildren_.last());
            } else {
                constructionLinesPart_ = new Part;
                xmlChildren_.append(constructionLinesPart_);
            }
        }
        return;
    }
    // Keep the part the file names among the project's further children;
    // make one only when it names none.
    if (!constructionLinesPart_ || !xmlChildren_.contains(constructionLinesPart_)) {
        constructionLinesPart_ = new Part;
        xmlChildren_.append(constructionLinesPart_);
    }
}

// ---- writing a file

namespace {

// Puts back the selection a save set aside and the saving flag, however the
// save ends.
class SaveScope {
public:
    // The selection is emptied for the whole save, so the preview picture that writeOptions
    // renders is taken with nothing selected.
    SaveScope()
    {
        Selection* selection = Selection::instance();
        selection->saveSelection();
        selection->clear();
    }
    ~SaveScope()
    {
        // The flag falls before the selection is announced, so that listeners react as they do
        // outside a save.
        Project::isSavingFile = false;
        Selection* selection = Selection::instance();
        Selection::holdNotices();
        selection->loadSelection();
        selection->hasChanged();
    }
    SaveScope(const SaveScope&) = delete;
    SaveScope& operator=(const SaveScope&) = delete;
};

} // namespace

// Like open, it lets no exception out. In a replay neither success nor failure is reported in the
// output, though an exception is still shown.
bool Project::save(const QString& fileName, bool& compress)
{
    Application* app = Application::existing();
    try {
        const bool ok = writeFile(fileName, compress);
        if (projectServices().isReplaying())
            return ok;
        if (app) {
            if (ok) {
                app->output(nowLine(tr("Saved file %1 at %2 on %3"), fileName));
            } else {
                app->beep();
                app->output(tr("File %1 could not be saved.").arg(fileName));
            }
        }
        return ok;
    } catch (const std::exception& exception) {
        if (app)
            app->showException(exception);
        return false;
    } catch (...) {
        if (app)
            app->criticalError("clf::Project::save", 1254);
        return false;
    }
}

bool Project::writeFile(const QString& fileName, bool& compress)
{
    // The lock is lifted without a question; a caller that wants the user asked has to go through
    // askToUnlock first.
    if (locked_) {
        locked_ = false;
        unlock();
    }
    SaveScope scope;
    isSavingFile = true;
    resultPrecision = 12;
    SearchAttributeList::instance().clear();

    QDomDocument document(QStringLiteral("Quellmarch"));
    QDomElement root = document.createElement(currentFileTag_);
    document.appendChild(root);
    setProgressLabel(tr("Saving"));
    prepareWriteAll();
    // The order is part of the format: readFile takes the element right after the project's as the
    // options, so nothing may be put between the two. The test information goes to the end of the
    // root.
    writeSupport(document, root);
    const QDomElement projectElement = writeXml(document, root, false);
    if (!projectElement.tagName().isEmpty())
        root.appendChild(projectElement);
    QDomElement options = document.createElement(QStringLiteral("options"));
    root.appendChild(options);
    writeOptions(document, options);
    projectServices().writeTestInformation(testInformation_, document, root);

    // The file is written only once the whole document is built, so an exception in the steps
    // before leaves an existing file as it was.
    const bool ok = writeXmlFile(document, fileName, compress);
    if (ok) {
        setProgressLabel(tr("Finished saving"));
        SearchAttributeList::instance().clear();
    }
    return ok;
}

void Project::writeSupport(QDomDocument& document, QDomElement& root)
{
    QDomElement support = document.createElement(QStringLiteral("support"));
    supportElement_ = support;
    root.appendChild(support);
    registerSupportedVersions();
    for (const FileVersionRecord& record : supportedVersions_) {
        // The element's name carries the version, as in "ABC_file_V_4_0_2", and checkFileVersion
        // reads it back from there.
        QDomElement entry = document.createElement(record.tag);
        entry.setAttribute(QStringLiteral("compatability"), record.compatibility);
        support.appendChild(entry);
    }
}

void Project::writeOptions(QDomDocument& document, QDomElement& options)
{
    const bool replaying = projectServices().isReplaying();
    ViewerInterface* viewer = ViewerInterface::current();

    QDomElement camera = document.createElement(QStringLiteral("camera"));
    options.appendChild(camera);
    const QStringList view = viewer ? viewer->cameraDescription() : QStringList();
    // The list holds names and values in turn; a last name without a value is left out. Names go
    // through toIdentifier because an XML attribute name cannot hold characters such as blanks.
    for (int i = 0; i + 1 < view.size(); i += 2)
        camera.setAttribute(String(view.at(i)).toIdentifier().toQString(), view.at(i + 1));

    const auto encode = [](const QImage& picture) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        return png;
    };
    // Stays null in a replay or without a viewer, which selects the placeholder below and spares a
    // rendering per undo step.
    QImage picture;
    if (!replaying && viewer)
        picture = viewer->renderImage(800, 800);
    // The placeholder is the same every time: encoded once, not per snapshot,
    // and as one bit a pixel (under a millisecond; white in 24 bits took 50-100
    // ms of a batch run's start, where the changed project is saved).
    static const QByteArray placeholder = [&encode] {
        QImage blank(800, 800, QImage::Format_Mono);
        // The single colour in the table is white, so filling with index 0 gives a white picture.
        blank.setColorTable({qRgb(255, 255, 255)});
        blank.fill(0);
        return encode(blank);
    }();
    const QByteArray png = picture.isNull() ? placeholder : encode(picture);
    QDomElement preview = document.createElement(QStringLiteral("preview"));
    // Base64 turns the binary picture into plain characters that an attribute can hold.
    preview.setAttribute(QStringLiteral("image"), QString::fromLatin1(png.toBase64()));
    options.appendChild(preview);

    const QString entry = versionEntry();
    // Only the last entry is compared. A history "A | B" stays the same when B saves again and
    // becomes "A | B | C" when C saves; a later save by A is added once more.
    if (versionHistory_.isEmpty() || versionHistory_.last() != entry)
        versionHistory_.append(entry);
    QDomElement version = document.createElement(QStringLiteral("version"));
    version.appendChild(document.createTextNode(versionHistory_.join(QStringLiteral(" | "))));
    options.appendChild(version);
}

void Project::setProgressLabel(const QString& text)
{
    if (text.isEmpty())
        return;
    if (Application* app = Application::existing())
        if (FormInterface* form = app->form())
            form->setProgressLabel(text);
}

// To be called from registerSupportedVersions, which empties the list first; a record added
// elsewhere is lost at the next save.
void Project::registerFileVersion(const FileVersionRecord& record)
{
    supportedVersions_.append(record);
}

void Project::registerSupportedVersions()
{
    // The list is shared by all projects and rebuilt per save, so it would grow without this. At
    // this level it names only the running version, and an older program that finds its own
    // version missing refuses the file.
    supportedVersions_.clear();
    registerFileVersion({fileVersionTag(), 0});
}

} // namespace clf
