/*
 * Builds the scene of a 3D view and steers it. Head-up texts come first in the scene, then a world
 * part whose camera precedes the model root under a selection node. The model root and the list of
 * selected shapes are process-wide and shared between viewers, whereas remembered camera values
 * and drag state belong to one viewer. Qt events enter at processEvent, which swallows them or
 * hands them to the Coin viewer; drags go on to navigate, which turns the interaction mode into a
 * camera move of the companion. Drawing passes through actualRedraw, where a flag can suppress it.
 */
#include "clv/BaseViewer.h"

#include "clv/BaseViewerP.h"
#include "clv/Form.h"
#include "kernel/Application.h"
#include "clv/ScenarioTabs.h"
#include "clv/image/ImageGenerator.h"

#include <Inventor/SbViewVolume.h>
#include <Inventor/SoOutput.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/annex/HardCopy/SoVectorizePSAction.h>
#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/actions/SoWriteAction.h>
#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoComplexity.h>
#include <Inventor/nodes/SoFont.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoPackedColor.h>
#include <Inventor/nodes/SoPointSet.h>
#include <Inventor/nodes/SoSelection.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>
#include <Inventor/nodes/SoText2.h>
#include <Inventor/nodes/SoTranslation.h>

#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace clv {

namespace {

// Made by the first modelRoot() call and kept, so it outlives the viewers.
SoSeparator* theModelRoot = nullptr;

QList<clf::Shape*>& shapeList()
{
    // Built on first use, so the static selection functions work before a viewer exists. The list
    // holds bare pointers and does not own the shapes.
    static QList<clf::Shape*> shapes;
    return shapes;
}

// A text before the camera, placed in normalised view coordinates.
SoSeparator* makeOverlay(float x, float y, const SbColor& colour, SoText2::Justification justification,
                         SoText2** text)
{
    auto* overlay = new SoSeparator;
    auto* place = new SoTranslation;
    place->translation.setValue(x, y, 0.0f);
    auto* paint = new SoBaseColor;
    paint->rgb.setValue(colour);
    auto* font = new SoFont;
    font->size = 12.0f;
    *text = new SoText2;
    (*text)->justification = justification;
    // Inventor nodes act on the siblings after them, so place, colour and font have to precede the
    // text. The separator keeps them from leaking into the rest of the scene.
    overlay->addChild(place);
    overlay->addChild(paint);
    overlay->addChild(font);
    overlay->addChild(*text);
    // Returned without a reference of its own: the caller has to add it to a parent, which then
    // owns it.
    return overlay;
}

} // namespace

SoSeparator* BaseViewer::modelRoot()
{
    if (!theModelRoot) {
        // Coin needs its database before the first node is made, and this function may run before
        // a viewer has set it up.
        SoDB::init();
        theModelRoot = new SoSeparator;
        theModelRoot->setName("modelRoot");
        theModelRoot->ref(); // kept for the life of the process
    }
    return theModelRoot;
}

BaseViewer::BaseViewer(QWidget* container, int viewCount, Form* mainWindow)
    : SoQtExaminerViewer(container, "clv::BaseViewer", true, SoQtFullViewer::BUILD_NONE, SoQtViewer::BROWSER),
      viewCount_(viewCount), mainWindow_(mainWindow)
{
    // The container must not have a layout yet, because Qt refuses a second one.
    auto* layout = new QVBoxLayout(container);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(getWidget());
    tabs_ = new ScenarioTabs(container);
    layout->addWidget(tabs_);
    current_ = this;

    // The own references on root switch, scene root and selection keep them alive when another
    // scene graph is shown; the destructor gives back the same three.
    rootSwitch_ = new SoSwitch;
    rootSwitch_->ref();
    rootSwitch_->whichChild = SO_SWITCH_ALL;
    sceneRoot_ = new SoSeparator;
    sceneRoot_->ref();
    rootSwitch_->addChild(sceneRoot_);

    background_ = new SoGroup;
    sceneRoot_->addChild(background_);
    // No camera has been traversed at this point, so the view spans -1 to 1 both ways and (-0.98,
    // 0.92) lies just inside the top left corner. The overlays therefore have to stay before
    // world_.
    overlayA_ = makeOverlay(-0.98f, 0.92f, SbColor(0, 0, 0), SoText2::LEFT, &infoText_);
    sceneRoot_->addChild(overlayA_);
    sceneRoot_->addChild(new SoSeparator); // overlay B
    overlayC_ = makeOverlay(0.95f, 0.92f, SbColor(0.5f, 0.5f, 0.5f), SoText2::RIGHT, &cornerText_);
    sceneRoot_->addChild(overlayC_);
    sceneRoot_->addChild(new SoSeparator); // overlay D
    sceneRoot_->addChild(new SoSwitch);    // legend
    sceneRoot_->addChild(new SoSwitch);    // caption
    auto* complexity = new SoComplexity;
    complexity->value = 0.2f;
    sceneRoot_->addChild(complexity);
    auto* dot = new SoSeparator;
    auto* dotColour = new SoPackedColor;
    // Red, green and blue are 0 and alpha is 0x7F of 0xFF: black at about half opacity.
    dotColour->orderedRGBA.setValue(0x0000007Fu);
    auto* dotPlace = new SoTranslation;
    dotPlace->translation.setValue(1.0f, 1.0f, 0.0f);
    dot->addChild(dotColour);
    dot->addChild(dotPlace);
    dot->addChild(new SoPointSet);
    sceneRoot_->addChild(dot);
    markers_ = new SoGroup;
    sceneRoot_->addChild(markers_);
    // The camera has to be the first child here, since it affects just the nodes traversed after
    // it.
    world_ = new SoSeparator;
    world_->addChild(new SoOrthographicCamera);
    selection_ = new SoSelection;
    selection_->ref();
    selection_->policy = SoSelection::SINGLE;
    // Picks in the model pass through the selection node and can be selected. Nodes in
    // unselectable_ are its siblings, drawn by the same camera but out of its reach.
    selection_->addChild(modelRoot());
    world_->addChild(selection_);
    unselectable_ = new SoGroup;
    world_->addChild(unselectable_);
    sceneRoot_->addChild(world_);

    // Set when the tree is complete, because the viewer searches the graph for a camera and adopts
    // the one in world_.
    setSceneGraph(rootSwitch_);
    setBackgroundColor(SbColor(1.0f, 1.0f, 1.0f));
    setTransparencyType(SoGLRenderAction::BLEND);
    setDrawStyle(SoQtViewer::INTERACTIVE, SoQtViewer::VIEW_SAME_AS_STILL);
    setDecoration(false);
    setPopupMenuEnabled(false);
    setBorder(true);
    companion_ = new BaseViewerP(this);
}

// The companion goes first, while the viewer its timer and actions refer to is still whole. The
// model root is emptied but survives through its permanent reference.
BaseViewer::~BaseViewer()
{
    // A newer viewer may have taken over current_ and is then left in place.
    if (current_ == this)
        current_ = nullptr;
    delete companion_;
    companion_ = nullptr;
    setSceneGraph(nullptr);
    modelRoot()->removeAllChildren();
    selection_->unref();
    sceneRoot_->unref();
    rootSwitch_->unref();
    ImageGenerator::destroyInstance();
}

// Null is ignored, and so is a node already present, so repeated calls do not draw it twice.
void BaseViewer::addToModelRoot(SoNode* node)
{
    if (node && modelRoot()->findChild(node) < 0)
        modelRoot()->addChild(node);
}

// Removal drops the root's reference; a node nobody else references is destroyed by it.
void BaseViewer::removeFromModelRoot(SoNode* node)
{
    const int index = node ? modelRoot()->findChild(node) : -1;
    if (index >= 0)
        modelRoot()->removeChild(index);
}

void BaseViewer::addUnselectableNode(SoNode* node)
{
    if (node && unselectable_->findChild(node) < 0)
        unselectable_->addChild(node);
}

// True when the node was there and has been taken out, false for null or an unknown node.
bool BaseViewer::removeUnselectableNode(SoNode* node)
{
    const int index = node ? unselectable_->findChild(node) : -1;
    if (index < 0)
        return false;
    unselectable_->removeChild(index);
    return true;
}

// Nothing is put back here: whoever calls this has to add the model's nodes again.
void BaseViewer::rebuildModelRoot()
{
    modelRoot()->removeAllChildren();
    refreshScene();
}

// The scene must not be null. The marker group becomes a child of both scenes, and the viewer's
// own scene stays alive through the constructor's references.
void BaseViewer::showImportedScene(SoSeparator* scene)
{
    scene->addChild(markers_);
    setSceneGraph(scene);
}

void BaseViewer::setInfoLine(const QString& text, int index)
{
    if (index < 0)
        return;
    // Texts start one line down. A fresh SoText2 holds one empty string, so index 0 pads the field
    // to two strings and fills the second; index 2 pads it to four and fills the last.
    const int line = index + 1;
    while (infoText_->string.getNum() <= line)
        infoText_->string.set1Value(infoText_->string.getNum(), SbString(""));
    infoText_->string.set1Value(line, SbString(text.toUtf8().constData()));
}

// The first string of the field is included, so the text set with index i is found at i + 1.
QStringList BaseViewer::infoLines() const
{
    QStringList lines;
    for (int i = 0; i < infoText_->string.getNum(); ++i)
        lines << QString::fromUtf8(infoText_->string[i].getString());
    return lines;
}

void BaseViewer::setOverlayText(const QString& text)
{
    cornerText_->string.setValue(text.toUtf8().constData());
}

// Renders the model root alone, so overlays and unselectable nodes are missing from the image. The
// view's camera lends its orientation at most; framing is left to the generator's own camera.
QImage BaseViewer::renderImage(int width, int height, QPointF* topLeft, QPointF* bottomRight, bool withAlpha,
                               bool useCameraOrientation, bool skip)
{
    ImageGenerator* generator = ImageGenerator::instance();
    generator->setSceneGraph(modelRoot());
    generator->setSize(width, height);
    generator->setBackgroundColor(getBackgroundColor());
    SoCamera* camera = getCamera();
    // The identity rotation looks along -z with y up, which is also the fallback when there is no
    // camera.
    generator->camera()->orientation.setValue(useCameraOrientation && camera ? camera->orientation.getValue()
                                                                             : SbRotation::identity());
    generator->setViewAll(true);
    if (useCameraOrientation && firstFrame_)
        firstFrame_ = false;
    QImage image = generator->render(withAlpha, skip);
    // The corners are delivered when both pointers are given; one alone is ignored.
    if (topLeft && bottomRight)
        generator->imageBounds(*topLeft, *bottomRight);
    return image;
}

// Expresses a size in pixels as a world length: k pixels times the view width per pixel. Both
// results are 0 without a camera or a GL area.
void BaseViewer::pointAndLineSize(float& pointSize, float& lineWidth)
{
    pointSize = lineWidth = 0.0f;
    SoCamera* camera = getCamera();
    const int pixels = getGLSize()[0];
    if (!camera || pixels <= 0)
        return;
    const float v = camera->getViewVolume(getGLAspectRatio()).getWidth();
    SoGetBoundingBoxAction box(getViewportRegion());
    box.apply(modelRoot());
    float d = v;
    if (!box.getBoundingBox().isEmpty()) {
        SbVec3f low, high;
        box.getBoundingBox().getBounds(low, high);
        d = (high - low).length();
    }
    // Also catches a model reduced to one point and a diagonal that is not a number; the ratio
    // then becomes 1.
    if (!(d > 0.0f))
        d = v;
    const float ratio = d > 0.0f ? v / d : 1.0f;
    // Marks shrink from 10 to 2.5 pixels as more of the model comes into view. A ratio of 0.1
    // gives 10, 0.55 gives (1 - 0.5) * 7.5 + 2.5 = 6.25, and 1 gives 2.5, so there is no jump at
    // either limit.
    float k = 10.0f;
    if (ratio > 1.0f)
        k = 2.5f;
    else if (ratio > 0.1f)
        k = (1.0f - (ratio - 0.1f) / 0.9f) * 7.5f + 2.5f;
    // With k = 2.5, a view 10 wide and 1000 pixels, this is 0.025.
    pointSize = lineWidth = k * v / float(pixels);
}

bool BaseViewer::exportScene(const QString& fileName)
{
    SoOutput output;
    if (!output.openFile(QFile::encodeName(fileName).constData())) {
        std::printf("The scene could not be written to %s\n", qPrintable(fileName));
        std::fflush(stdout);
        return false;
    }
    // Text format rather than binary. The scene root is written, so camera and overlays go into
    // the file along with the model.
    output.setBinary(false);
    SoWriteAction write(&output);
    write.apply(sceneRoot_);
    output.closeFile();
    return true;
}

bool BaseViewer::exportEps(const QString& fileName)
{
    SoVectorizePSAction action;
    const bool opened = action.getOutput()->openFile(QFile::encodeName(fileName).constData());
    // The page always shows the whole model fitted in plan-like orthographic view.
    auto* scene = new SoSeparator;
    // A temporary scene with its own camera leaves the view on screen unmoved. Its release at the
    // end frees camera and light, but not the model root, which has its permanent reference.
    scene->ref();
    auto* camera = new SoOrthographicCamera;
    scene->addChild(camera);
    scene->addChild(new SoDirectionalLight);
    scene->addChild(modelRoot());
    camera->viewAll(modelRoot(), getViewportRegion(), 1.0f);
    if (opened) {
        action.setBackgroundColor(true, SbColor(1.0f, 1.0f, 1.0f));
        action.setOrientation(SoVectorizeAction::PORTRAIT);
        action.beginStandardPage(SoVectorizeAction::A4, 10.0f);
        // Has to follow the start of the page and precede apply: it scales text, lines and points
        // to the size they have on the screen.
        action.calibrate(getViewportRegion());
        action.apply(scene);
        action.endPage();
        action.getOutput()->closeFile();
    } else {
        std::printf("The PostScript file %s could not be written\n", qPrintable(fileName));
        std::fflush(stdout);
    }
    scene->unref();
    return opened;
}

void BaseViewer::zoomToSelection()
{
    SoGetBoundingBoxAction action(getViewportRegion());
    SbBox3f box;
    // Unites the boxes of the selected paths; applying the action to a path takes the
    // transformations along it into account.
    for (int i = 0; i < selection_->getNumSelected(); ++i) {
        action.apply(selection_->getPath(i));
        box.extendBy(action.getBoundingBox());
    }
    if (box.isEmpty()) {
        action.apply(modelRoot());
        box = action.getBoundingBox();
    }
    // A single point has no extent to fit, so the camera stays where it is.
    if (box.isEmpty() || box.getMin() == box.getMax())
        return;
    // A null camera takes the second branch, where the perspective fit returns at once.
    SoCamera* camera = getCamera();
    if (camera && camera->isOfType(SoOrthographicCamera::getClassTypeId()))
        companion_->startSmoothOrthographicFit(camera, box);
    else
        companion_->startSmoothPerspectiveFit(camera, box);
}

void BaseViewer::refreshScene()
{
    scheduleRedraw();
}

// Draws at once instead of queueing like refreshScene. Exceptions end here, so a failed drawing
// does not reach the caller.
void BaseViewer::forceRedraw()
{
    try {
        if (getGLWidget() && getGLWidget()->isVisible())
            redraw();
    } catch (...) {
        std::fputs("clv::BaseViewer::forceRedraw: the view could not be drawn\n", stderr);
    }
}

// Fits the model root alone, so overlays and unselectable nodes do not widen the view. The viewing
// direction is kept.
void BaseViewer::viewAll()
{
    if (SoCamera* camera = getCamera())
        camera->viewAll(modelRoot(), getViewportRegion(), 1.0f);
}

// Two selections exist side by side, the scene paths in the selection node and the list of shapes,
// and both have to be emptied.
void BaseViewer::deselectAll()
{
    selection_->deselectAll();
    clearSelectedShapes();
}

void BaseViewer::addSelectedShape(clf::Shape* shape)
{
    if (shape && !shapeList().contains(shape))
        shapeList().append(shape);
}

// As the list holds bare pointers, a shape has to be taken out before it is destroyed.
void BaseViewer::removeSelectedShape(clf::Shape* shape)
{
    shapeList().removeAll(shape);
}

void BaseViewer::clearSelectedShapes()
{
    shapeList().clear();
}

// Refers to the live list: adding or removing shapes while iterating over it invalidates the
// iteration.
const QList<clf::Shape*>& BaseViewer::selectedShapes()
{
    return shapeList();
}

// One set of values, overwritten by the next call. The orientation is not part of it, so a later
// restore keeps the direction of that moment.
void BaseViewer::rememberCamera()
{
    SoCamera* camera = getCamera();
    if (!camera)
        return;
    camera->position.getValue().getValue(rememberedPosition_[0], rememberedPosition_[1], rememberedPosition_[2]);
    rememberedFocalDistance_ = camera->focalDistance.getValue();
    if (camera->isOfType(SoOrthographicCamera::getClassTypeId()))
        rememberedHeight_ = static_cast<SoOrthographicCamera*>(camera)->height.getValue();
}

// Needs an earlier rememberCamera; the initial values would put the camera at the origin with
// focal distance 0. The height is skipped while none has been remembered.
void BaseViewer::restoreCamera()
{
    SoCamera* camera = getCamera();
    if (!camera)
        return;
    camera->position.setValue(rememberedPosition_);
    camera->focalDistance = rememberedFocalDistance_;
    if (camera->isOfType(SoOrthographicCamera::getClassTypeId()) && rememberedHeight_ > 0.0f)
        static_cast<SoOrthographicCamera*>(camera)->height = rememberedHeight_;
}

// Numbers outside 0 to 8 leave the mode as it is. Viewing is off in mode 0, so that the Coin
// viewer passes events to the scene for picking.
void BaseViewer::setInteractionMode(int mode)
{
    if (mode < 0 || mode > 8)
        return;
    mode_ = mode;
    buttonHeld_ = false;
    setViewing(mode != 0);
    setSeekMode(mode == 7);
}

// Qt gives logical pixels and the GL size is in device pixels, hence the ratio. Dividing by size -
// 1 maps the last pixel to 1: in an area of 801 by 601 at ratio 1, pixel (400, 150) becomes (0.5,
// 0.75). The lower bound of 1 avoids a division by zero.
SbVec2f BaseViewer::normalised(const QPoint& pixel) const
{
    const QWidget* area = getGLWidget();
    const qreal ratio = area ? area->devicePixelRatioF() : 1.0;
    const SbVec2s size = getGLSize();
    const float w = std::max(1, size[0] - 1);
    const float h = std::max(1, size[1] - 1);
    return SbVec2f(float(pixel.x() * ratio) / w, 1.0f - float(pixel.y() * ratio) / h);
}

void BaseViewer::wheel(QWheelEvent* event)
{
    const SbVec2f at = normalised(event->position().toPoint());
    const float dx = at[0] - 0.5f;
    const float dy = at[1] - 0.5f;
    // The point under the cursor stays put: to the centre, zoom, back.
    companion_->panByStep(-dx, -dy);
    // One notch is 120 units, so a notch forward gives -0.25 and scales the view by exp(-0.25),
    // about 0.78. With the cursor a quarter of the width off centre in a view 100 wide, the camera
    // pans 25 out and 19.5 back, which leaves the point under the cursor in place.
    companion_->zoom(-float(event->angleDelta().y()) / 120.0f * 0.0625f * 0.5f * 8.0f);
    companion_->panByStep(dx, dy);
    event->accept();
}

// A return swallows the event; a break lets it reach the Coin viewer at the end.
void BaseViewer::processEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::ControlModifier && key->key() == Qt::Key_H) {
            if (mainWindow_)
                mainWindow_->hideSelected();
            return;
        }
        switch (key->key()) {
        case Qt::Key_Delete:
            if (mainWindow_)
                mainWindow_->deleteSelected();
            // Cleared after the deletion, so that the list keeps no pointers to shapes that are
            // gone.
            clearSelectedShapes();
            return;
        case Qt::Key_Pause:
            if (clf::Application* application = clf::Application::instance())
                application->cancel();
            return;
        case Qt::Key_Asterisk:
            return companion_->zoomAll();
        case Qt::Key_Plus:
            return companion_->zoomIn();
        case Qt::Key_Minus:
            return companion_->zoomOut();
        case Qt::Key_Home:
            return companion_->resetView();
        case Qt::Key_Left:
            return companion_->moveCameraLeft();
        case Qt::Key_Right:
            return companion_->moveCameraRight();
        case Qt::Key_Up:
            return companion_->moveCameraUp();
        case Qt::Key_Down:
            return companion_->moveCameraDown();
        default:
            break;
        }
        break;
    }
    case QEvent::Wheel:
        return wheel(static_cast<QWheelEvent*>(event));
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        pointer_ = normalised(mouse->pos());
        buttonHeld_ = true;
        if (mouse->button() == Qt::MiddleButton) {
            // A middle drag pans from whatever mode is active. mode_ is set directly, not through
            // setInteractionMode, so viewing and seek states stay untouched until the release
            // restores the number.
            savedMode_ = mode_;
            middlePan_ = true;
            mode_ = 1;
            return;
        }
        if (mode_ == 0 && mouse->button() == Qt::LeftButton)
            break; // picking and selection in the scene
        if (mode_ == 7 && mouse->button() == Qt::LeftButton)
            break;
        return;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mode_ == 0)
            break;
        // The comparison is exact, so holding two buttons together moves nothing.
        const bool drag = mouse->buttons() == Qt::LeftButton || (mouse->buttons() == Qt::MiddleButton && mode_ == 1);
        if (drag)
            navigate(normalised(mouse->pos()));
        return;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        buttonHeld_ = false;
        if (mouse->button() == Qt::MiddleButton && middlePan_) {
            middlePan_ = false;
            mode_ = savedMode_;
            return;
        }
        if (mode_ == 0 || mode_ == 7)
            break;
        return;
    }
    default:
        break;
    }
    SoQtExaminerViewer::processEvent(event);
}

// Takes the step from pointer_, which the button press has set, to the new position.
void BaseViewer::navigate(const SbVec2f& position)
{
    SbVec2f p = position;
    const SbVec2f q = pointer_;
    const SbVec2s size = getGLSize();
    // In a view of 800 by 400, 80 pixels are 0.1 across but 0.2 upwards; the factor 800 / 400
    // raises the first to 0.2 as well.
    if (mode_ >= 2 && mode_ <= 5 && size[0] > 0 && size[1] > 0) {
        // An isotropic drag: equal pixels turn equally in both directions.
        if (size[0] > size[1])
            p[0] = q[0] + (p[0] - q[0]) / size[1] * size[0];
        else if (size[1] > size[0])
            p[1] = q[1] + (p[1] - q[1]) / size[0] * size[1];
    }
    // The uncorrected position is stored, otherwise the stretch would build up from step to step.
    pointer_ = position;
    switch (mode_) {
    case 1:
        // Panning gets plain positions because the projection into the view volume already
        // accounts for the aspect.
        companion_->panCamera(getCamera(), getViewportRegion().getViewportAspectRatio(), p, q);
        break;
    case 2:
    case 6:
        companion_->rotateCamera(p, q);
        break;
    case 3:
        companion_->rotateAboutX(p, q);
        break;
    case 4:
        companion_->rotateAboutY(p, q);
        break;
    case 5: {
        // About the viewing axis: the angle the cursor sweeps about the centre.
        const SbVec2f a = p - SbVec2f(0.5f, 0.5f);
        const SbVec2f b = q - SbVec2f(0.5f, 0.5f);
        // Crossing the negative x axis makes the difference jump by a full turn, which is the same
        // rotation.
        const float angle = std::atan2(a[1], a[0]) - std::atan2(b[1], b[0]);
        if (std::isfinite(angle))
            companion_->spinCamera(angle);
        break;
    }
    case 8:
        // Dragging upwards gives a positive factor and zooms out; a tenth of the height scales by
        // exp(0.8), about 2.2.
        companion_->zoom((p[1] - q[1]) * 8.0f);
        break;
    default:
        break;
    }
}

// A suppressed drawing is dropped, not postponed: after enabling redraws again the caller has to
// request one.
void BaseViewer::actualRedraw()
{
    if (redrawEnabled_)
        SoQtExaminerViewer::actualRedraw();
}

} // namespace clv
