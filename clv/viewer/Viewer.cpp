/*
 * Gives the rest of the program one entry to the 3D view: scene, camera, selection and animation
 * calls go to the owned viewer_, view commands and actions to its companion. While it lives, a
 * Viewer is also reachable as the current kernel viewer and through the static instance_, which
 * the kernel's selection hooks read. The work done here itself is importing scene files, saving
 * images and storing the default 3D orientation in the settings. Imported scenes and temporary
 * lines are reference-counted nodes on which this class keeps its own reference until they are
 * replaced, removed or the view is destroyed.
 */
#include "clv/viewer/Viewer.h"

#include "clv/viewer/BaseDesignViewer.h"
#include "clv/viewer/BaseViewer.h"
#include "clv/viewer/BaseViewerP.h"
#include "kernel/Application.h"
#include "kernel/Project.h"
#include "kernel/Settings.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/Object.h"
#include "kernelObj/scene/Base.h"
#include "so/LineMarker.h"

#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/nodes/SoCamera.h>
#include <Inventor/nodes/SoGroup.h>
#include <Inventor/nodes/SoImage.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

namespace clv {

namespace {

// A null object, or one without a scene object, gives null, which addObjectToScene,
// removeObjectFromScene and showProject hand on as it is.
SoNode* rootOf(clf::Object* object)
{
    so::Base* scene = object ? object->sceneObject() : nullptr;
    return scene ? scene->rootNode() : nullptr;
}

// Reading and writing both pass the name through Settings::key, so a value is found again under
// the name it was stored with.
QVariant preference(const char* name, const QVariant& defaultValue)
{
    return clf::Settings::qSettings()->value(clf::Settings::key(name), defaultValue);
}

void setPreference(const char* name, const QVariant& value)
{
    clf::Settings::qSettings()->setValue(clf::Settings::key(name), value);
}

// Without an application instance the text is dropped, and the caller goes on as usual.
void warn(const QString& text)
{
    if (clf::Application* application = clf::Application::instance())
        application->messageBox(text, clf::Application::Warning, clf::Application::Ok);
}

} // namespace

Viewer::Viewer(BaseViewer* viewer) : QWidget(nullptr), viewer_(viewer)
{
    // The newest Viewer takes over as the instance, even when an older one still exists.
    instance_ = this;
    clf::ViewerInterface::setCurrent(this);
    // The model's picks reach this view's selection node while it lives.
    clf::kernelHooks().viewerSelectNode = [](so::Base* scene) {
        // The hook captures nothing and looks up instance_ at each call, so a pick reaches the
        // newest viewer and never a pointer stored when the hook was set.
        if (instance_)
            instance_->viewer_->selectSceneObject(scene);
    };
    clf::kernelHooks().viewerDeselectNode = [](so::Base* scene) {
        if (instance_)
            instance_->viewer_->deselectSceneObject(scene);
    };
}

Viewer::~Viewer()
{
    // Only the viewer that is still the instance resets the hooks; an older one destroyed later
    // leaves its successor's hooks working. Empty functions are set in place of the old ones so
    // that the kernel can go on calling the hooks with no view.
    if (instance_ == this) {
        instance_ = nullptr;
        clf::kernelHooks().viewerSelectNode = [](so::Base*) {};
        clf::kernelHooks().viewerDeselectNode = [](so::Base*) {};
    }
    if (clf::ViewerInterface::current() == this)
        clf::ViewerInterface::setCurrent(nullptr);
    // This gives up only the reference held here: a node that is still in a scene graph lives on
    // through its parent's reference.
    for (const auto& line : sceneLines_)
        line.second->unref();
    if (importedScene_)
        importedScene_->unref();
    // Deleted in the body, before the QWidget base deletes its children: if the viewer is a child
    // of this widget, it leaves the child list here and is not deleted a second time.
    delete viewer_;
}

void Viewer::addNode(SoNode* node) { viewer_->addToModelRoot(node); }
void Viewer::removeNode(SoNode* node) { viewer_->removeFromModelRoot(node); }
void Viewer::addObjectToScene(clf::Object* object) { viewer_->addToModelRoot(rootOf(object)); }
void Viewer::removeObjectFromScene(clf::Object* object) { viewer_->removeFromModelRoot(rootOf(object)); }
void Viewer::setSingleView() { viewer_->setViewCount(1); }
void Viewer::setQuadView() { viewer_->setViewCount(4); }
// Single and quad are the view counts 1 and 4, so with another count both queries are false.
bool Viewer::isSingleView() const { return viewer_->viewCount() == 1; }
bool Viewer::isQuadView() const { return viewer_->viewCount() == 4; }
void Viewer::setCornerText(const QString& text) { viewer_->setOverlayText(text); }
SoCamera* Viewer::camera() const { return viewer_->getCamera(); }
void Viewer::setYAxisUp(bool up) { viewer_->setYAxisUp(up); }
void Viewer::setRedrawEnabled(bool on) { viewer_->setRedrawEnabled(on); }
bool Viewer::redrawEnabled() const { return viewer_->redrawEnabled(); }
void Viewer::setDisplayMode(int mode) { viewer_->setDisplayMode(mode); }

void Viewer::zoomSize(const clf::BoundingBox& size) { viewer_->companion()->zoomSize(size); }
void Viewer::zoomAll() { viewer_->companion()->zoomAll(); }
void Viewer::zoomIn() { viewer_->companion()->zoomIn(); }
void Viewer::zoomOut() { viewer_->companion()->zoomOut(); }
void Viewer::frontView() { viewer_->companion()->frontView(); }
void Viewer::topView() { viewer_->companion()->topView(); }
void Viewer::bottomView() { viewer_->companion()->bottomView(); }
void Viewer::leftView() { viewer_->companion()->leftView(); }
void Viewer::rightView() { viewer_->companion()->rightView(); }
void Viewer::backView() { viewer_->companion()->backView(); }
void Viewer::perspectiveView() { viewer_->companion()->perspectiveView(); }

// The action's check state says which camera is in use. Toggling only when it is checked makes a
// repeated call do nothing instead of switching back to perspective.
void Viewer::orthographicCamera()
{
    if (togglePerspectiveAction()->isChecked())
        togglePerspectiveAction()->toggle();
}

void Viewer::perspectiveCamera()
{
    if (!togglePerspectiveAction()->isChecked())
        togglePerspectiveAction()->toggle();
}

bool Viewer::isPerspectiveChecked() const
{
    return togglePerspectiveAction()->isChecked();
}

void Viewer::deselectAll() { viewer_->deselectAll(); }
QStringList Viewer::cameraDescription() { return viewer_->companion()->cameraDescription(); }
void Viewer::loadView(const QStringList& view) { viewer_->companion()->loadView(view); }
QString Viewer::saveView() { return viewer_->companion()->saveView(); }
void Viewer::importView() { viewer_->companion()->importView(); }
void Viewer::importView(const QString& cam) { viewer_->companion()->importView(cam); }

QImage Viewer::renderImage(int width, int height)
{
    // The null pointers mean that no crop corners are wanted. The next two flags are, in the order
    // saveImage passes them, alpha and the use of the camera orientation.
    return viewer_->renderImage(width, height, nullptr, nullptr, true, true, false);
}

void Viewer::forceRedrawIfVisible()
{
    // One visible widget of the two is enough; with both hidden no redraw is made.
    if (isVisible() || viewer_->getWidget()->isVisible())
        viewer_->forceRedraw();
}

void Viewer::refreshScene() { viewer_->refreshScene(); }

void Viewer::updateObjectDisplay(clf::Shape* shape)
{
    // Only a design viewer keeps a display per shape; with another kind of viewer the cast gives
    // null and the call does nothing.
    if (auto* design = qobject_cast<BaseDesignViewer*>(viewer_))
        design->updateObjectDisplay(shape);
}

void Viewer::applyDrawSettings()
{
    if (auto* design = qobject_cast<BaseDesignViewer*>(viewer_))
        design->applyDrawSettings();
}
void Viewer::pointAndLineSize(float& pointSize, float& lineWidth) { viewer_->pointAndLineSize(pointSize, lineWidth); }
// These two calls are static and do not go through viewer_, unlike select and deselect, which hand
// it a scene object.
void Viewer::addToSelection(clf::Shape* shape) { BaseViewer::addSelectedShape(shape); }
void Viewer::removeFromSelection(clf::Shape* shape) { BaseViewer::removeSelectedShape(shape); }
// Uses the object's pickSceneObject, not the sceneObject whose root addObjectToScene puts into the
// model.
void Viewer::select(clf::Object* object)
{
    if (object)
        viewer_->selectSceneObject(object->pickSceneObject());
}

void Viewer::deselect(clf::Object* object)
{
    if (object)
        viewer_->deselectSceneObject(object->pickSceneObject());
}

void Viewer::selectByClick(bool on)
{
    // Off does not undo anything: the selection type stays as it is until another one is
    // triggered.
    if (on)
        clickAction()->trigger();
}

void Viewer::zoomToSelection() { viewer_->zoomToSelection(); }
// Only the switch changes. The nodes stay in the graph, so showAll brings the same scene back
// without rebuilding it.
void Viewer::hideAll() { viewer_->rootSwitch()->whichChild = SO_SWITCH_NONE; }
void Viewer::showAll() { viewer_->rootSwitch()->whichChild = SO_SWITCH_ALL; }

void Viewer::resetView() { viewer_->companion()->resetView(); }
void Viewer::retranslateUi() { viewer_->companion()->retranslateUi(); }
QWidget* Viewer::widget() const { return viewer_->getGLWidget(); }
void Viewer::enableDetailSeek() { viewer_->setDetailSeek(true); }
void Viewer::disableDetailSeek() { viewer_->setDetailSeek(false); }
// Goes through the virtual createAnimation, so both names give the same result, also in a subclass
// that overrides it.
bool Viewer::exportAnimation(const QString& fileName) { return createAnimation(fileName); }

void Viewer::repaintViewer()
{
    if (QWidget* area = viewer_->getGLWidget())
        area->repaint();
}

void Viewer::setStillStyle(int style)
{
    BaseViewerP* companion = viewer_->companion();
    if (style == 0)
        companion->stillStyleLow();
    else if (style == 1)
        companion->stillStyleNormal();
    else if (style == 2)
        companion->stillStyleHigh();
}

void Viewer::addAnnotation(so::LineMarker* marker)
{
    if (marker)
        viewer_->addUnselectableNode(marker->rootNode());
}

bool Viewer::removeAnnotation(so::LineMarker* marker)
{
    // False for a null marker; otherwise the answer is the viewer's own.
    return marker && viewer_->removeUnselectableNode(marker->rootNode());
}

void Viewer::addAnnotation(so::Base* marker)
{
    if (marker)
        viewer_->addUnselectableNode(marker->rootNode());
}

bool Viewer::removeAnnotation(so::Base* marker)
{
    return marker && viewer_->removeUnselectableNode(marker->rootNode());
}

void Viewer::showProject(clf::Project* project)
{
    // The model root stands in for the design viewer's model separator.
    viewer_->addToModelRoot(rootOf(project));
    // The refresh comes after the project's root was added, so that it covers the new nodes.
    viewer_->refreshScene();
}

void Viewer::clearProject()
{
    // The selection is dropped while its nodes are still in the model root; rebuilding comes
    // second. Exceptions end here and do not reach the caller, and the user is told of them if
    // there is an application.
    try {
        viewer_->deselectAll();
        viewer_->rebuildModelRoot();
    } catch (...) {
        if (clf::Application* application = clf::Application::instance())
            application->messageBox(tr("The viewer has encountered a problem and will clear all objects! Sorry for "
                                       "any inconvenience.") +
                                        QLatin1Char('\n'),
                                    clf::Application::Critical, clf::Application::Abort);
    }
}

void Viewer::setBackgroundImage(const QString& fileName)
{
    SoGroup* group = viewer_->backgroundGroup();
    // Emptied before the file is checked, so a name that does not exist clears the background, and
    // a new image replaces the old one instead of joining it.
    group->removeAllChildren();
    if (!QFileInfo::exists(fileName))
        return;
    auto* image = new SoImage;
    image->filename.setValue(QFile::encodeName(fileName).constData());
    image->vertAlignment = SoImage::HALF;
    image->horAlignment = SoImage::CENTER;
    group->addChild(image);
}

void Viewer::setInfoLine(const QString& text, int index) { viewer_->setInfoLine(text, index); }
QStringList Viewer::infoLines() const { return viewer_->infoLines(); }

// Reads the whole file before touching the current scene, so both failure returns leave the
// earlier import in place. The returned node belongs to this class: a caller that wants it beyond
// the next successful import or the life of the view must take its own reference.
SoSeparator* Viewer::openSceneFile(const QString& fileName)
{
    SoInput input;
    // With true, Inventor reports a missing file only through the return value and posts no error
    // of its own.
    if (!input.openFile(QFile::encodeName(fileName).constData(), true))
        return nullptr;
    SoSeparator* scene = SoDB::readAll(&input);
    input.closeFile();
    if (!scene)
        return nullptr;
    // Removed from the model before the reference is given up, since unref may destroy the node.
    // That reference also keeps the pointer valid when clearProject has rebuilt the model root in
    // the meantime.
    if (importedScene_) {
        viewer_->removeFromModelRoot(importedScene_);
        importedScene_->unref();
    }
    importedScene_ = scene;
    // A scene fresh from readAll has a reference count of zero. It is referenced before the viewer
    // gets it, because a passing ref and unref there would otherwise destroy it.
    importedScene_->ref();
    viewer_->showImportedScene(scene);
    return scene;
}

bool Viewer::exportScene(const QString& fileName) { return viewer_->exportScene(fileName); }

// Width and height are also results: a zero is replaced by the size used, and the caller sees it.
// Both fall back to the same preference, so 0 by 0 with nothing stored becomes 800 by 800.
bool Viewer::saveImage(const QString& fileName, const QString& format, unsigned& width, unsigned& height,
                       bool crop, bool useCameraOrientation)
{
    // Read at every export: the preferences may have changed it.
    unsigned defaultWidth = preference("exportedImageWidth", 800).toUInt();
    // toUInt gives 0 for a stored value that is not a number, so this catches that as well as a
    // stored zero.
    if (defaultWidth == 0)
        defaultWidth = 800;
    if (width == 0)
        width = defaultWidth;
    if (height == 0)
        height = defaultWidth;
    if (format == QLatin1String("eps") || format == QLatin1String("ps"))
        return viewer_->exportEps(fileName);
    const bool withAlpha = format.toLower() != QLatin1String("jpg");
    QPointF p1, p2;
    // Rendered 500 pixels larger each way, 1300 by 1100 for a request of 800 by 600; p1 and p2
    // come back as the corners for the crop.
    QImage image = viewer_->renderImage(int(width) + 500, int(height) + 500, &p1, &p2, withAlpha,
                                        useCameraOrientation, false);
    if (crop && !image.isNull()) {
        // Leaves a margin of 2 pixels on each side. With p1 (100, 50) and p2 (396, 246) the copy
        // starts at (98, 48) and is 300 by 200. Scaled into 800 by 600 with its proportions kept
        // it becomes 800 by 533, so one side may end up smaller than requested.
        const int x = int(p1.x() - 2);
        const int y = int(p1.y() - 2);
        image = image.copy(x, y, int(p2.x() - x + 2), int(p2.y() - y + 2))
                    .scaled(int(width), int(height), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    // Comes after crop and scaling, so the picture ends without an alpha channel whatever format
    // those steps returned.
    if (!withAlpha && !image.isNull())
        image = image.convertToFormat(QImage::Format_RGB32);
    // A failed save keeps the old picture: the target is replaced only on success.
    QSaveFile file(fileName);
    // The order matters: a null image stops before the file is opened, and commit is reached only
    // after a complete write. Without commit, QSaveFile discards its temporary file. The format
    // argument picks the image writer, not the suffix of the file name.
    const bool saved = !image.isNull() && file.open(QIODevice::WriteOnly) &&
                       image.save(&file, format.toLatin1().constData()) && file.commit();
    if (!saved)
        warn(tr("The image could not be saved. Is the project empty? Do you have sufficient write permissions?"));
    return saved;
}

void Viewer::enable3DViewActions(bool on)
{
    toggle3DViewAction()->setEnabled(on);
    togglePerspectiveAction()->setEnabled(on);
}

void Viewer::rememberCurrent3DView()
{
    SoCamera* cam = camera();
    if (!cam)
        return;
    // The four numbers are the rotation's quaternion, with the real part last. Without a camera
    // the function has already returned and the stored view is unchanged.
    float q[4];
    cam->orientation.getValue().getValue(q[0], q[1], q[2], q[3]);
    // Cleared so that applyDefault3DView reads the four stored numbers instead of a built-in view.
    setPreference("zelk3dViewDefault", false);
    const char* const keys[] = {"zelk3dViewQ0", "zelk3dViewQ1", "zelk3dViewQ2", "zelk3dViewQ3"};
    for (int i = 0; i < 4; ++i)
        setPreference(keys[i], double(q[i]));
}

void Viewer::resetDefault3DView()
{
    setPreference("zelk3dViewDefault", true);
    const char* const keys[] = {"zelk3dViewQ0", "zelk3dViewQ1", "zelk3dViewQ2", "zelk3dViewQ3"};
    // The identity rotation. These numbers are not read while zelk3dViewDefault is true; writing
    // them removes the remembered view.
    const double values[] = {0, 0, 0, 1};
    for (int i = 0; i < 4; ++i)
        setPreference(keys[i], values[i]);
}

void Viewer::applyDefault3DView()
{
    SoCamera* cam = camera();
    // A rotation by 0 about any axis is the identity, so only a camera that has not been turned
    // gets the default view. A view the user has turned is kept, and a second call after a turned
    // default was applied does nothing.
    if (!cam || !(cam->orientation.getValue() == SbRotation(SbVec3f(0, 1, 0), 0.0f)))
        return;
    float q[4];
    if (preference("zelk3dViewDefault", true).toBool()) {
        clf::Application* application = clf::Application::instance();
        // Without an application or an open project the plain view is taken.
        clf::Project* project = application ? application->currentProject() : nullptr;
        const bool masonry = project && project->hasMasonryMaterial();
        const float masonryView[4] = {-0.4f, -0.35f, -0.16f, 0.84f};
        const float plainView[4] = {-0.4f, 0.16f, 0.35f, -0.84f};
        std::copy(masonry ? masonryView : plainView, (masonry ? masonryView : plainView) + 4, q);
    } else {
        // The fallbacks form the identity quaternion, so if none of the keys is stored the
        // orientation stays unturned.
        q[0] = preference("zelk3dViewQ0", 0.0).toFloat();
        q[1] = preference("zelk3dViewQ1", 0.0).toFloat();
        q[2] = preference("zelk3dViewQ2", 0.0).toFloat();
        q[3] = preference("zelk3dViewQ3", 1.0).toFloat();
    }
    cam->orientation.setValue(q);
    // Last, because the part of the model that fits the window depends on the new orientation.
    zoomAll();
}

QAction* Viewer::togglePerspectiveAction() const { return viewer_->companion()->togglePerspectiveAction(); }
QAction* Viewer::showAxisAction() const { return viewer_->companion()->showAxisAction(); }
QAction* Viewer::toggle3DViewAction() const { return viewer_->companion()->toggle3DViewAction(); }
// The argument is the companion's own mode number, not a position in this list: after 5 for
// rotating about Z comes 8 for zoom.
QAction* Viewer::selectModeAction() const { return viewer_->companion()->modeAction(0); }
QAction* Viewer::panAction() const { return viewer_->companion()->modeAction(1); }
QAction* Viewer::rotateAction() const { return viewer_->companion()->modeAction(2); }
QAction* Viewer::rotateXAction() const { return viewer_->companion()->modeAction(3); }
QAction* Viewer::rotateYAction() const { return viewer_->companion()->modeAction(4); }
QAction* Viewer::rotateZAction() const { return viewer_->companion()->modeAction(5); }
QAction* Viewer::zoomModeAction() const { return viewer_->companion()->modeAction(8); }
QAction* Viewer::zoomAllAction() const { return viewer_->companion()->zoomAllAction(); }
QAction* Viewer::zoomInAction() const { return viewer_->companion()->zoomInAction(); }
QAction* Viewer::zoomOutAction() const { return viewer_->companion()->zoomOutAction(); }
// The numbers follow the companion's order, in which right (2) comes before left (3); a change
// there must be matched here.
QAction* Viewer::topViewAction() const { return viewer_->companion()->namedViewAction(0); }
QAction* Viewer::bottomViewAction() const { return viewer_->companion()->namedViewAction(1); }
QAction* Viewer::rightViewAction() const { return viewer_->companion()->namedViewAction(2); }
QAction* Viewer::leftViewAction() const { return viewer_->companion()->namedViewAction(3); }
QAction* Viewer::frontViewAction() const { return viewer_->companion()->namedViewAction(4); }
QAction* Viewer::backViewAction() const { return viewer_->companion()->namedViewAction(5); }
QAction* Viewer::clickAction() const { return viewer_->companion()->clickAction(); }
QAction* Viewer::rectangleAction() const { return viewer_->companion()->rectangleAction(); }
QAction* Viewer::lassoAction() const { return viewer_->companion()->lassoAction(); }
QAction* Viewer::saveImageAction() const { return viewer_->companion()->saveImageAction(); }

// The frame calls go straight to viewer_, which holds the recorded frames; this class keeps no
// state for them.
void Viewer::captureInitialFrame()
{
    viewer_->captureInitialFrame();
}

void Viewer::captureInitialFrameWithNodes()
{
    viewer_->captureInitialFrameWithNodes();
}

void Viewer::captureInterimFrame()
{
    viewer_->captureInterimFrame();
}

void Viewer::setDrawingOffset(double x, double y)
{
    viewer_->setDrawingOffset(x, y);
}

void Viewer::captureFinalFrame()
{
    viewer_->captureFinalFrame();
}

void Viewer::clearScene(bool withImages)
{
    viewer_->clearScene(withImages);
}

bool Viewer::hasNoFrames() const
{
    return viewer_->hasNoFrames();
}

bool Viewer::createAnimation(const QString& fileName)
{
    return viewer_->createAnimation(fileName);
}

// Kept by the viewer for restoreCamera, whereas rememberCurrent3DView writes the orientation to
// the settings, where it outlasts the view.
void Viewer::rememberCamera()
{
    viewer_->rememberCamera();
}

void Viewer::restoreCamera()
{
    viewer_->restoreCamera();
}

} // namespace clv
