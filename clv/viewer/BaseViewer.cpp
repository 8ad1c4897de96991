/*
 * Shows a Coin scene in a Qt widget and turns mouse, wheel and key events into picking, camera
 * moves and changes to the program's selection. The constructor hangs overlays, markers and the
 * pickable model in one graph, and the model itself sits under a root shared by the whole process.
 * Events enter through processEvent; the current mode decides whether they go on to Coin's
 * selection node, whose callbacks update clf::Selection, or to navigate, which moves the camera
 * through companion_. Mode changes end in changeMode, which must finish an open lasso before it
 * switches viewing on or off. Image, frame and PostScript output draw the shared model root with
 * cameras of their own.
 */
#include "clv/viewer/BaseViewer.h"

#include "clv/viewer/AnimationFrames.h"

#include "clv/viewer/BaseSelection.h"
#include "clv/viewer/BaseViewerP.h"
#include "clv/window/Form.h"
#include "clv/dialogs/GeometryEditor.h"
#include "clv/dialogs/LassoDialog.h"
#include "clv/viewer/OnScreenImageGenerator.h"
#include "clv/window/QForm.h"
#include "clv/window/ScenarioTabs.h"
#include "clvimage/ImageGenerator.h"
#include "eng/Project.h"
#include "eng/Zone.h"
#include "kernel/Application.h"
#include "kernel/BaseObjectFunction.h"
#include "kernel/Project.h"
#include "kernel/Selection.h"
#include "kernel/Settings.h"
#include "kernelObj/Container.h"
#include "shape/Part.h"
#include "shape/Shape.h"
#include "kernelObj/scene/Base.h"
#include "so/SceneRoot.h"
#include "kernelObj/Product.h"

#include <Inventor/SbViewVolume.h>
#include <Inventor/SoOutput.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/annex/HardCopy/SoVectorizePSAction.h>
#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/actions/SoWriteAction.h>
#include <Inventor/nodes/SoAnnotation.h>
#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoComplexity.h>
#include <Inventor/nodes/SoCylinder.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoRotation.h>
#include <Inventor/nodes/SoScale.h>
#include <Inventor/nodes/SoFontStyle.h>
#include <Inventor/nodes/SoLightModel.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoPickStyle.h>
#include <Inventor/nodes/SoPackedColor.h>
#include <Inventor/nodes/SoPointSet.h>
#include <Inventor/nodes/SoSelection.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>
#include <Inventor/nodes/SoText2.h>
#include <Inventor/nodes/SoTranslation.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QSettings>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace clv {

namespace {

// Created on first use by modelRoot() and shared by every viewer, so emptying it in one place
// empties it for all.
SoSeparator* theModelRoot = nullptr;

// A function-local static: the list is built at first use and is common to the whole process, not
// kept per viewer. It holds plain pointers and owns none of the shapes.
QList<clf::Shape*>& shapeList()
{
    static QList<clf::Shape*> shapes;
    return shapes;
}

// What the current gesture selected and deselected, emptied at each release.
QList<so::Base*>& selectedInGesture()
{
    static QList<so::Base*> list;
    return list;
}

// Read together with the list above by inOtherGestureList while Ctrl is held, so that one gesture
// cannot undo what it has just done to an object. mouseRelease empties both in mode 0.
QList<so::Base*>& deselectedInGesture()
{
    static QList<so::Base*> list;
    return list;
}

// Set while a refused pick is taken back, so that it is no user deselection.
bool takingBackRefusal = false;

// The name goes through Settings::key, as it does in setPreference, so both must be given the same
// short name. A value not yet stored comes back as defaultValue.
QVariant preference(const char* name, const QVariant& defaultValue)
{
    return clf::Settings::qSettings()->value(clf::Settings::key(name), defaultValue);
}

void setPreference(const char* name, const QVariant& value)
{
    clf::Settings::qSettings()->setValue(clf::Settings::key(name), value);
}

// Looks up the object from the last node of the path. A null result means a null path or a node
// that belongs to no scene object, and the callbacks below then leave the pick alone.
so::Base* sceneObjectOf(const SoPath* path)
{
    return path ? so::SceneRoot::sceneObjectOf(path->getTail()) : nullptr;
}

// The typewriter bold of the texts before the camera.
SoFontStyle* makeFontStyle()
{
    // Like the other make functions, this returns a node with a reference count of zero; the
    // addChild of its parent takes the first reference. A node returned here and added nowhere
    // would not be freed.
    auto* font = new SoFontStyle;
    font->family = SoFontStyle::TYPEWRITER;
    font->style = SoFontStyle::BOLD;
    return font;
}

// Standing before the camera, a node would be tested against whatever ray
// the pick action held from its last pick, or an unset one: it could take a
// click or a seek away from the model.
SoPickStyle* makeUnpickable()
{
    auto* style = new SoPickStyle;
    style->style = SoPickStyle::UNPICKABLE;
    return style;
}

SoBaseColor* makeColour(const SbColor& colour)
{
    auto* paint = new SoBaseColor;
    paint->rgb.setValue(colour);
    return paint;
}

// Overlays stand before the camera, placed in normalised view coordinates.
SoTranslation* makePlace(float x, float y)
{
    auto* place = new SoTranslation;
    place->translation.setValue(x, y, 0.0f);
    return place;
}

SoText2* makeText(SoText2::Justification justification)
{
    auto* text = new SoText2;
    text->justification = justification;
    return text;
}

} // namespace

// May be called before a viewer exists, hence the SoDB::init() ahead of the first node: Coin's
// node classes have to be registered before one can be built.
SoSeparator* BaseViewer::modelRoot()
{
    if (!theModelRoot) {
        SoDB::init();
        theModelRoot = new SoSeparator;
        theModelRoot->setName("modelRoot");
        theModelRoot->ref(); // kept for the life of the process
    }
    return theModelRoot;
}

// The order of building matters: the scene graph must be complete, with its camera, before
// setSceneGraph, and companion_ must exist before setInteractionMode(0) looks up the mode's action
// in it.
BaseViewer::BaseViewer(QWidget* container, int viewCount, Form* mainWindow)
    : SoQtExaminerViewer(container, "clv::BaseViewer", true, SoQtFullViewer::BUILD_NONE, SoQtViewer::BROWSER),
      viewCount_(viewCount), mainWindow_(mainWindow)
{
    // AnimationFrames reaches the viewer through these functions alone. They capture this, which
    // holds because frames_ belongs to the viewer. Without a main window the nodes count as hidden
    // and switching them does nothing.
    AnimationFrames::View frameView;
    frameView.grabFrame = [this] { return grabFrame(); };
    frameView.nodesVisible = [this] {
        return mainWindow_ && mainWindow_->nodesAction && mainWindow_->nodesAction->isChecked();
    };
    frameView.setNodesVisible = [this](bool on) {
        if (mainWindow_)
            mainWindow_->toggleNodesVisibility(on);
    };
    // renderImage draws modelRoot() and nothing beside it. The unselectable group normally hangs
    // next to the selection node, so it has to be put under the model root to appear in a frame,
    // and taken out again afterwards.
    frameView.showUnselectable = [this](bool on) {
        if (on)
            addToModelRoot(unselectable_);
        else
            removeFromModelRoot(unselectable_);
    };
    frames_ = std::make_unique<AnimationFrames>(
        frameView, clf::Settings::qSettings()->value(clf::Settings::key("timeBetweenFrames"), 0.5).toDouble());
    auto* layout = new QVBoxLayout(container);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(getWidget());
    tabs_ = new ScenarioTabs(container);
    layout->addWidget(tabs_);
    // The viewer built last is the current one. The destructor resets the pointer just when it
    // still names the viewer being destroyed.
    current_ = this;

    // The viewer holds its own reference on the switch, the scene root and later the selection
    // node, so they outlive a change to another scene graph, as in showImportedScene. The
    // destructor gives the three references back.
    rootSwitch_ = new SoSwitch;
    rootSwitch_->ref();
    rootSwitch_->whichChild = SO_SWITCH_ALL;
    sceneRoot_ = new SoSeparator;
    sceneRoot_->ref();
    rootSwitch_->addChild(sceneRoot_);

    // Everything added before world_ is drawn with no camera in force, in view coordinates from -1
    // to 1 both ways. The separators keep colour, font and position of one overlay from reaching
    // the next.
    background_ = new SoGroup;
    sceneRoot_->addChild(background_);
    // A and B share the top left corner; the first line of A stays empty,
    // its baseline lying on the top edge.
    overlayFont_ = makeFontStyle();
    // One pick style and one translation serve both A and B. Each separator restores the state on
    // leaving, so both need the nodes as children of their own.
    SoPickStyle* unpickable = makeUnpickable();
    SoTranslation* topLeft = makePlace(-1.0f, 1.0f);
    infoText_ = makeText(SoText2::LEFT);
    auto* overlayA = new SoSeparator;
    overlayA->addChild(overlayFont_);
    overlayA->addChild(unpickable);
    overlayA->addChild(makeColour(SbColor(0, 0, 0)));
    overlayA->addChild(topLeft);
    overlayA->addChild(infoText_);
    sceneRoot_->addChild(overlayA);
    auto* overlayB = new SoSeparator;
    overlayB->addChild(unpickable);
    overlayB->addChild(makeColour(SbColor(1, 0, 0)));
    overlayB->addChild(topLeft);
    overlayB->addChild(makeText(SoText2::LEFT));
    sceneRoot_->addChild(overlayB);
    cornerText_ = makeText(SoText2::RIGHT);
    auto* overlayC = new SoSeparator;
    overlayC->addChild(makeUnpickable());
    overlayC->addChild(makeColour(SbColor(0.2f, 0.2f, 0.2f)));
    overlayC->addChild(makePlace(0.95f, 0.95f));
    overlayC->addChild(cornerText_);
    sceneRoot_->addChild(overlayC);
    // Shared by overlay D and the caption, so setLegendFontSize changes the two together.
    legendFont_ = makeFontStyle();
    auto* overlayD = new SoSeparator;
    overlayD->addChild(legendFont_);
    overlayD->addChild(makePlace(0.68f, -0.8f));
    overlayD->addChild(makeColour(SbColor(1, 0, 0)));
    overlayD->addChild(makeText(SoText2::LEFT));
    overlayD->addChild(makeColour(SbColor(0, 0, 0)));
    overlayD->addChild(makeText(SoText2::LEFT));
    sceneRoot_->addChild(overlayD);
    sceneRoot_->addChild(new SoSwitch); // legend
    // A new SoSwitch shows none of its children, so the caption stays hidden until whichChild is
    // set.
    auto* captionSwitch = new SoSwitch;
    auto* caption = new SoSeparator;
    caption->addChild(legendFont_);
    caption->addChild(makePlace(-0.98f, -0.87f));
    caption->addChild(makeColour(SbColor(0, 0, 0)));
    caption->addChild(makeText(SoText2::LEFT));
    captionSwitch->addChild(caption);
    sceneRoot_->addChild(captionSwitch);
    // Not inside a separator: the low complexity holds for everything after it, the dot, the
    // markers and the model. Shapes that need a finer outline set their own, as the circles of the
    // rotation gauge do.
    auto* complexity = new SoComplexity;
    complexity->value = 0.2f;
    sceneRoot_->addChild(complexity);
    auto* dot = new SoSeparator;
    auto* dotColour = new SoPackedColor;
    // Ordered as red, green, blue, alpha: black with an alpha of 127 out of 255, about half
    // transparent.
    dotColour->orderedRGBA.setValue(0x0000007Fu);
    auto* dotPlace = new SoTranslation;
    dotPlace->translation.setValue(1.0f, 1.0f, 0.0f);
    dot->addChild(makeUnpickable());
    dot->addChild(dotColour);
    dot->addChild(dotPlace);
    dot->addChild(new SoPointSet);
    sceneRoot_->addChild(dot);
    // Stands outside world_ so that its content keeps its place on the screen while the camera
    // moves. layoutRotationGauge adds the gauge here.
    markers_ = new SoGroup;
    sceneRoot_->addChild(markers_);
    // The separator keeps the camera and the offset from acting on anything outside. The offset
    // comes after the camera and before the selectable and unselectable groups, so it shifts both
    // against the view.
    world_ = new SoSeparator;
    world_->addChild(new SoOrthographicCamera);
    drawingOffset_ = new SoTranslation;
    world_->addChild(drawingOffset_);
    // The class must be registered with Coin before the first instance is made. initClass tests
    // for that itself, so a second viewer can call it again.
    BaseSelection::initClass();
    selection_ = new BaseSelection;
    selection_->ref();
    selection_->policy = preference("singleSelection", false).toBool() ? SoSelection::SINGLE : SoSelection::SHIFT;
    const int lassoType = preference("lassoType", 0).toInt();
    // The stored numbers equal SoExtSelection's own: 0 no lasso, 1 lasso, 2 rectangle. A stored
    // value outside that range falls back to 0, plain clicking.
    selection_->lassoType = lassoType >= 0 && lassoType <= 2 ? lassoType : 0;
    selection_->addChild(modelRoot());
    // The callbacks are static functions, so the viewer is handed over as their data pointer.
    selection_->addSelectionCallback(&BaseViewer::selectionCallback, this);
    selection_->addDeselectionCallback(&BaseViewer::deselectionCallback, this);
    selection_->addStartCallback(&BaseViewer::startCallback, this);
    selection_->addFinishCallback(&BaseViewer::finishCallback, this);
    world_->addChild(selection_);
    unselectable_ = new SoGroup;
    world_->addChild(unselectable_);
    sceneRoot_->addChild(world_);

    OnScreenImageGenerator::installChoice();
    lassoDialog_ = new LassoDialog(mainWindow_ ? mainWindow_->window() : nullptr);

    setSceneGraph(rootSwitch_);
    setBackgroundColor(SbColor(1.0f, 1.0f, 1.0f));
    setTransparencyType(SoGLRenderAction::BLEND);
    setDrawStyle(SoQtViewer::STILL, SoQtViewer::VIEW_AS_IS);
    setDrawStyle(SoQtViewer::INTERACTIVE, SoQtViewer::VIEW_SAME_AS_STILL);
    redrawOnSelectionChange(selection_);
    setDecoration(false);
    setPopupMenuEnabled(false);
    companion_ = new BaseViewerP(this);
    companion_->showAxis(true);
    companion_->orthographicCamera();
    companion_->buildMenu();
    companion_->retranslateUi();
    // With no stored preference the value is -1, and like other unknown values it leaves the
    // drawing style as set above.
    switch (preference("displayStillStyle", -1).toInt()) {
    case 0:
        companion_->stillStyleLow();
        break;
    case 1:
        companion_->stillStyleNormal();
        break;
    case 2:
        companion_->stillStyleHigh();
        break;
    default:
        break;
    }
    setInteractionMode(0);
    setBorder(true);
    // A finished seek leaves the view panning.
    addFinishCallback(
        [](void* data, SoQtViewer*) {
            // Finish callbacks also run after other interactive movements, so the test lets
            // through just those made in mode 7 while seeking.
            auto* viewer = static_cast<BaseViewer*>(data);
            if (viewer->mode_ == 7 && viewer->isSeekMode())
                viewer->enterPanMode();
        },
        this);
}

// The companion and the dialog go first, while the scene they may refer to is still there. Then
// the viewer lets go of the graph before its nodes are released.
BaseViewer::~BaseViewer()
{
    if (current_ == this)
        current_ = nullptr;
    delete companion_;
    companion_ = nullptr;
    delete lassoDialog_;
    setSceneGraph(nullptr);
    // The model root keeps its own reference and outlives this viewer, so its children are taken
    // out here; otherwise they would turn up in the next viewer built.
    modelRoot()->removeAllChildren();
    selection_->unref();
    sceneRoot_->unref();
    rootSwitch_->unref();
    ImageGenerator::destroyInstance();
}

// Narrowed to float before the comparison, because the field holds floats: an unchanged offset
// then compares equal and does not touch the field, which would notify the scene and cause a
// redraw.
void BaseViewer::setDrawingOffset(double x, double y)
{
    const SbVec3f offset(static_cast<float>(x), static_cast<float>(y), 0.0f);
    if (drawingOffset_->translation.getValue() != offset)
        drawingOffset_->translation = offset;
}

LassoDialog* BaseViewer::lassoDialog() const
{
    return lassoDialog_.data();
}

// A Coin group accepts the same child twice and would then draw it twice, hence the search first.
// Null and duplicates are ignored.
void BaseViewer::addToModelRoot(SoNode* node)
{
    if (node && modelRoot()->findChild(node) < 0)
        modelRoot()->addChild(node);
}

// Removing the child drops the group's reference. If that was the last one the node is deleted, so
// a caller that wants to use it again must hold a reference.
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

// Returns false for null and for a node that is not in the group. The removal drops the group's
// reference, as in removeFromModelRoot.
bool BaseViewer::removeUnselectableNode(SoNode* node)
{
    const int index = node ? unselectable_->findChild(node) : -1;
    if (index < 0)
        return false;
    unselectable_->removeChild(index);
    return true;
}

// Empties the shared root and asks for a redraw; nothing is put back here, so the caller has to
// add the nodes again.
void BaseViewer::rebuildModelRoot()
{
    modelRoot()->removeAllChildren();
    refreshScene();
}

// The markers are added to the imported scene because the viewer's own graph is no longer shown,
// and the gauge would vanish with it. The own graph stays alive through the references taken in
// the constructor.
void BaseViewer::showImportedScene(SoSeparator* scene)
{
    scene->addChild(markers_);
    setSceneGraph(scene);
}

void BaseViewer::setInfoLine(const QString& text, int index)
{
    if (index < 0)
        return;
    const int line = index + 1;
    while (infoText_->string.getNum() <= line)
        infoText_->string.set1Value(infoText_->string.getNum(), SbString(""));
    infoText_->string.set1Value(line, SbString(text.toUtf8().constData()));
}

// Returns the lines as stored, with the empty first one: the text set with setInfoLine(text, i) is
// found at i + 1.
QStringList BaseViewer::infoLines() const
{
    QStringList lines;
    for (int i = 0; i < infoText_->string.getNum(); ++i)
        lines << QString::fromUtf8(infoText_->string[i].getString());
    return lines;
}

// Replaces the whole field by one string, so earlier lines in the corner do not remain.
void BaseViewer::setOverlayText(const QString& text)
{
    cornerText_->string.setValue(text.toUtf8().constData());
}

// Frames are square: the stored image width is used for the height too. Whether they follow the
// camera's orientation or show the model in plan is a setting of the product.
kit::FrameImage BaseViewer::grabFrame()
{
    const int width = clf::Settings::qSettings()->value(clf::Settings::key("exportedImageWidth"), 800).toInt();
    return kit::FrameImage(
        renderImage(width, width, nullptr, nullptr, false, clf::product().imagesFromCamera, false));
}

void BaseViewer::captureInitialFrame()
{
    frames_->captureInitialFrame();
}

void BaseViewer::captureInitialFrameWithNodes()
{
    frames_->captureInitialFrameWithNodes();
}

void BaseViewer::captureInterimFrame()
{
    frames_->captureInterimFrame();
}

void BaseViewer::captureFinalFrame()
{
    frames_->captureFinalFrame();
}

// The next frame is a first frame again, so renderImage fits it to the model once more.
void BaseViewer::clearScene(bool withImages)
{
    firstFrame_ = true;
    frames_->clearScene(withImages);
}

bool BaseViewer::hasNoFrames() const
{
    return frames_->hasNoFrames();
}

bool BaseViewer::createAnimation(const QString& fileName)
{
    return frames_->createAnimation(fileName);
}

// Draws the shared model root through the generator's camera, so overlays and the gauge are not in
// the picture. The two corner pointers are optional, but are filled just when both are given.
QImage BaseViewer::renderImage(int width, int height, QPointF* topLeft, QPointF* bottomRight, bool withAlpha,
                               bool useCameraOrientation, bool skip)
{
    ImageGenerator* generator = ImageGenerator::instance();
    generator->setSceneGraph(modelRoot());
    generator->setSize(width, height);
    generator->setBackgroundColor(getBackgroundColor());
    SoCamera* camera = getCamera();
    // From the viewer's camera just the orientation is taken, not its position or zoom. The
    // identity orientation looks down the z axis, which gives the plan view.
    generator->camera()->orientation.setValue(useCameraOrientation && camera ? camera->orientation.getValue()
                                                                             : SbRotation::identity());
    // Outside a recording every image is fitted to the model. While recording, a fit for every
    // frame would make the model jump as it grows, so with camera orientation the first frame is
    // fitted and the later ones keep its framing.
    generator->setViewAll(!recordingAnimation || firstFrame_);
    if (useCameraOrientation && firstFrame_)
        firstFrame_ = false;
    QImage image = generator->render(withAlpha, skip);
    // The bounds belong to the picture just drawn, so they are read after render().
    if (topLeft && bottomRight)
        generator->imageBounds(*topLeft, *bottomRight);
    return image;
}

// Gives a size in world units that looks like k pixels, with k between 2.5 and 10 depending on how
// far the view is zoomed in. Both results are 0 without a camera or with a view of no width.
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
    // An empty model, or one shrunk to a point, has no usable diagonal; the view width then stands
    // in for it, which gives a ratio of 1 and 2.5 pixels.
    float d = v;
    if (!box.getBoundingBox().isEmpty()) {
        SbVec3f low, high;
        box.getBoundingBox().getBounds(low, high);
        d = (high - low).length();
    }
    if (!(d > 0.0f))
        d = v;
    const float ratio = d > 0.0f ? v / d : 1.0f;
    // Up to a ratio of 0.1, well zoomed in, k is 10; above 1 it is 2.5, and between them it falls
    // linearly. For ratio 0.55: (1 - 0.45 / 0.9) * 7.5 + 2.5 = 6.25. With a view 20 units wide on
    // 800 pixels the size is 6.25 * 20 / 800, about 0.156 units.
    float k = 10.0f;
    if (ratio > 1.0f)
        k = 2.5f;
    else if (ratio > 0.1f)
        k = (1.0f - (ratio - 0.1f) / 0.9f) * 7.5f + 2.5f;
    pointSize = lineWidth = k * v / float(pixels);
}

// Writes the viewer's own graph as text, overlays and camera included. After showImportedScene
// this is still the viewer's graph and not the imported one. False means that the file could not
// be opened.
bool BaseViewer::exportScene(const QString& fileName)
{
    SoOutput output;
    if (!output.openFile(QFile::encodeName(fileName).constData())) {
        std::printf("The scene could not be written to %s\n", qPrintable(fileName));
        std::fflush(stdout);
        return false;
    }
    output.setBinary(false);
    SoWriteAction write(&output);
    write.apply(sceneRoot_);
    output.closeFile();
    return true;
}

// The message about colours only informs; the export goes on after it. The result tells whether
// the file could be opened.
bool BaseViewer::exportEps(const QString& fileName)
{
    // The vectoriser draws a solid in one colour: say so when a zone has several.
    clf::Project* current = clf::Application::exists() ? clf::Application::instance()->currentProject() : nullptr;
    auto* project = dynamic_cast<eng::Project*>(current);
    // The loop ends at the first zone that has several definitions, as one is enough for the
    // message. Parts that are not zones are passed over.
    bool singleColoured = true;
    if (project && project->parts())
        for (int i = 0; singleColoured && i < project->parts()->count(); ++i)
            if (auto* zone = dynamic_cast<eng::Zone*>(project->parts()->at(i)))
                singleColoured = zone->forAllZones(&eng::Zone::hasAtMostOnePhysicalDefinition);
    if (!singleColoured)
        clf::Application::instance()->messageBox(
            tr("You have chosen to export an encapsulated postscript (.eps) file. As the postscript export feature "
               "only supports single colour rendering of a given solid object, the first colour of multi-coloured "
               "solid objects will be used in the exported file."),
            clf::Application::Information, clf::Application::Ok);
    SoVectorizePSAction action;
    const bool opened = action.getOutput()->openFile(QFile::encodeName(fileName).constData());
    // The page always shows the whole model fitted in plan-like orthographic view.
    auto* scene = new SoSeparator;
    // The reference lets the temporary scene be deleted by the unref() at the end. The model root
    // survives that, since it holds a reference of its own.
    scene->ref();
    auto* camera = new SoOrthographicCamera;
    scene->addChild(camera);
    scene->addChild(new SoDirectionalLight);
    scene->addChild(modelRoot());
    // The camera is fitted before the export, and to the model alone. Its orientation stays at the
    // default, looking down the z axis, whatever the viewer shows.
    camera->viewAll(modelRoot(), getViewportRegion(), 1.0f);
    if (opened) {
        action.setBackgroundColor(true, SbColor(1.0f, 1.0f, 1.0f));
        action.setOrientation(SoVectorizeAction::PORTRAIT);
        // The page has to be begun before the scene is applied and ended before the file is
        // closed, or the PostScript is not complete.
        action.beginStandardPage(SoVectorizeAction::A4, 10.0f);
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

// Measured from the model root, so overlays, markers and the drawing offset above it do not count.
// With an empty model the box is empty, and callers have to test for that.
SbBox3f BaseViewer::sceneBoundingBox() const
{
    SoGetBoundingBoxAction action(getViewportRegion());
    action.apply(modelRoot());
    return action.getBoundingBox();
}

// Falls back to the box of the scene when there is no project or its box is not valid. The
// project's box is brought up to date first, as it may lag behind the objects.
SbBox3f BaseViewer::projectBox() const
{
    clf::Project* project = clf::Application::exists() ? clf::Application::instance()->currentProject() : nullptr;
    if (!project)
        return sceneBoundingBox();
    project->updateBoundingBox();
    const clf::BoundingBox box = project->boundingBox();
    if (!box.isValid())
        return sceneBoundingBox();
    // The height always spans at least -0.05 to 0.05, so a flat model does not give a box without
    // depth. A z range of 0 to 0 becomes -0.05 to 0.05, and 0 to 3 becomes -0.05 to 3.
    return SbBox3f(float(box.minX()), float(box.minY()), std::min(float(box.minZ()), -0.05f), float(box.maxX()),
                   float(box.maxY()), std::max(float(box.maxZ()), 0.05f));
}

SbBox3f BaseViewer::selectionBox() const
{
    clf::Selection* selection = clf::Selection::instance();
    const clf::BoundingBox box = selection ? selection->boundingBox() : clf::BoundingBox();
    // Nothing selected gives a box of zeros. SbBox3f::isEmpty() does not count that as empty, so
    // callers must compare its corners instead.
    if (!box.isValid())
        return SbBox3f(0, 0, 0, 0, 0, 0);
    return SbBox3f(float(box.minX()), float(box.minY()), float(box.minZ()), float(box.maxX()), float(box.maxY()),
                   float(box.maxZ()));
}

// The box is flattened to z = 0, so that just its extent in x and y decides the fit. An empty box
// leaves the camera as it is.
void BaseViewer::viewAllInPlan()
{
    SbBox3f box = projectBox();
    if (box.isEmpty())
        return;
    box.setBounds(box.getMin()[0], box.getMin()[1], 0.0f, box.getMax()[0], box.getMax()[1], 0.0f);
    SoCamera* camera = getCamera();
    if (!camera)
        return;
    if (camera->isOfType(SoOrthographicCamera::getClassTypeId())) {
        companion_->fitOrthographic(camera, box.getMin()[0], box.getMin()[1], box.getMax()[0], box.getMax()[1]);
    } else {
        // For a perspective camera the whole model is fitted at once, and the movement to the flat
        // box starts from there.
        camera->viewAll(modelRoot(), getViewportRegion(), 1.0f);
        companion_->startSmoothPerspectiveFit(camera, box);
    }
}

void BaseViewer::clearUnselectableGroup()
{
    unselectable_->removeAllChildren();
}

// Reaches the info lines of overlay A. The font node stands inside that overlay's separator, so
// the other texts keep their size.
void BaseViewer::setOverlayFontSize(float size)
{
    overlayFont_->size = size;
}

void BaseViewer::setLegendFontSize(float size)
{
    legendFont_->size = size;
}

float BaseViewer::overlayFontSize() const
{
    return overlayFont_->size.getValue();
}

float BaseViewer::legendFontSize() const
{
    return legendFont_->size.getValue();
}

// A selected project is measured as a whole; otherwise the boxes of the highlighted paths are
// joined. With nothing highlighted the whole scene is shown.
void BaseViewer::zoomToSelection()
{
    clf::Selection* selection = clf::Selection::instance();
    clf::Project* project = clf::Application::exists() ? clf::Application::instance()->currentProject() : nullptr;
    SbBox3f box;
    if (project && selection && selection->contains(project)) {
        box = projectBox();
    } else {
        SoGetBoundingBoxAction action(getViewportRegion());
        for (int i = 0; i < selection_->getNumSelected(); ++i) {
            action.apply(selection_->getPath(i));
            // Each apply() starts the action's box afresh, so the boxes are collected in a
            // separate one.
            box.extendBy(action.getBoundingBox());
        }
        if (box.isEmpty())
            box = sceneBoundingBox();
    }
    // A box shrunk to a point gives no size to zoom to.
    if (box.isEmpty() || box.getMin() == box.getMax())
        return;
    SoCamera* camera = getCamera();
    if (camera && camera->isOfType(SoOrthographicCamera::getClassTypeId()))
        companion_->startSmoothOrthographicFit(camera, box);
    else
        companion_->startSmoothPerspectiveFit(camera, box);
}

// Queues a redraw and returns at once, so several changes in a row can share one picture.
// forceRedraw draws before it returns.
void BaseViewer::refreshScene()
{
    scheduleRedraw();
}

// Draws just when the GL widget is visible. An exception from the drawing is reported on stderr
// and goes no further, so the caller carries on without a new picture.
void BaseViewer::forceRedraw()
{
    try {
        if (getGLWidget() && getGLWidget()->isVisible())
            redraw();
    } catch (...) {
        std::fputs("clv::BaseViewer::forceRedraw: the view could not be drawn\n", stderr);
    }
}

void BaseViewer::viewAll()
{
    // The camera is recorded after the fit, and sizeChanged uses this to tell whether the user has
    // moved it since.
    if (viewAllInPlan_)
        viewAllInPlan();
    else if (SoCamera* camera = getCamera())
        camera->viewAll(modelRoot(), getViewportRegion(), 1.0f);
    holdFit();
}

namespace {

// What a camera's view depends on besides its position and orientation.
float cameraHeight(const SoCamera* camera)
{
    // World units for an orthographic camera, an angle for a perspective one. The value serves for
    // a test of equality alone, so the difference in units does not matter.
    if (camera->isOfType(SoOrthographicCamera::getClassTypeId()))
        return static_cast<const SoOrthographicCamera*>(camera)->height.getValue();
    if (camera->isOfType(SoPerspectiveCamera::getClassTypeId()))
        return static_cast<const SoPerspectiveCamera*>(camera)->heightAngle.getValue();
    return 0.0f;
}

} // namespace

// Without a camera nothing is held, and fitStillHeld then returns false.
void BaseViewer::holdFit()
{
    const SoCamera* camera = getCamera();
    heldFit_.held = camera != nullptr;
    if (!camera)
        return;
    heldFit_.position = camera->position.getValue();
    heldFit_.orientation = camera->orientation.getValue();
    heldFit_.height = cameraHeight(camera);
    heldFit_.focalDistance = camera->focalDistance.getValue();
}

// The exact comparison of floats is intended: the held values are copies of the camera's own, so
// they stay equal until something writes other ones. The smallest pan, turn or zoom ends the hold.
bool BaseViewer::fitStillHeld() const
{
    const SoCamera* camera = getCamera();
    return heldFit_.held && camera && camera->position.getValue() == heldFit_.position &&
        camera->orientation.getValue() == heldFit_.orientation && cameraHeight(camera) == heldFit_.height &&
        camera->focalDistance.getValue() == heldFit_.focalDistance;
}

// The base class goes first, because the fit needs the new viewport. viewAll holds its result
// again, so a series of resizes keeps fitting until the camera is moved.
void BaseViewer::sizeChanged(const SbVec2s& size)
{
    SoQtExaminerViewer::sizeChanged(size);
    // A fit made before the view had this size (a narrow view at start fits
    // the model as a dot) is made again, unless the camera moved since.
    if (size[0] > 0 && size[1] > 0 && fitStillHeld())
        viewAll();
}

// For each path it drops, Coin calls deselectionCallback, which deselects the object itself. The
// shared shape list is cleared afterwards, as it can also hold shapes that have no path here.
void BaseViewer::deselectAll()
{
    selection_->deselectAll();
    clearSelectedShapes();
}

// The search starts at selection_, so the path begins there, as the selection node expects of its
// paths. By default it takes the first hit and does not enter children that a switch has turned
// off.
SoPath* BaseViewer::pathTo(so::Base* scene) const
{
    SoNode* node = scene ? scene->selectionNode() : nullptr;
    if (!node)
        return nullptr;
    SoSearchAction search;
    search.setNode(node);
    search.apply(selection_);
    // The search action owns its path and drops it on return, hence the copy. It comes back with a
    // reference count of zero, so callers must ref() it before use and unref() it afterwards.
    return search.getPath() ? search.getPath()->copy() : nullptr;
}

void BaseViewer::selectSceneObject(so::Base* scene)
{
    SoPath* path = pathTo(scene);
    if (!path)
        return;
    path->ref();
    // Selecting runs selectionCallback, which selects the object in the model as well. A path
    // already highlighted is left alone.
    if (!selection_->isSelected(path))
        static_cast<SoSelection*>(selection_)->select(path);
    path->unref();
}

void BaseViewer::deselectSceneObject(so::Base* scene)
{
    SoPath* path = pathTo(scene);
    if (!path)
        return;
    path->ref();
    if (selection_->isSelected(path))
        selection_->deselect(path);
    path->unref();
}

void BaseViewer::addSelectedShape(clf::Shape* shape)
{
    if (shape && !shapeList().contains(shape))
        shapeList().append(shape);
}

void BaseViewer::removeSelectedShape(clf::Shape* shape)
{
    shapeList().removeAll(shape);
}

void BaseViewer::clearSelectedShapes()
{
    shapeList().clear();
}

const QList<clf::Shape*>& BaseViewer::selectedShapes()
{
    return shapeList();
}

// Keeps the position, the focal distance and, for an orthographic camera, the height. The
// orientation is not kept, so restoreCamera leaves the view turned as it then is.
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

void BaseViewer::restoreCamera()
{
    SoCamera* camera = getCamera();
    if (!camera)
        return;
    camera->position.setValue(rememberedPosition_);
    camera->focalDistance = rememberedFocalDistance_;
    // The height is set back just when an orthographic camera's height has been remembered; with 0
    // the view would collapse.
    if (camera->isOfType(SoOrthographicCamera::getClassTypeId()) && rememberedHeight_ > 0.0f)
        static_cast<SoOrthographicCamera*>(camera)->height = rememberedHeight_;
}

// Goes through the companion's action where the mode has one, so that menu and mode change
// together. The drawing mode is tested first and bypasses the range check; other numbers outside 0
// to 8 are ignored.
void BaseViewer::setInteractionMode(int mode)
{
    if (mode == drawInteractionMode) {
        changeMode(mode);
        return;
    }
    if (mode < 0 || mode > 8)
        return;
    QAction* action = companion_ ? companion_->modeAction(mode) : nullptr;
    if (action)
        action->trigger();
    else if (mode == 0)
        selectModeAction();
    else
        changeMode(mode);
}

void BaseViewer::seekToPoint(QMouseEvent* event)
{
    const QWidget* area = getGLWidget();
    const qreal ratio = area ? area->devicePixelRatioF() : 1.0;
    // getGLSize counts device pixels and Qt's event logical ones, hence the ratio. With ratio 2
    // and a view 1200 pixels high, y = 100 becomes 1200 - 200 = 1000.
    const SbVec2s size = getGLSize();
    // The viewer library counts pixels from the bottom.
    seekToPoint(SbVec2s(short(event->pos().x() * ratio), short(size[1] - event->pos().y() * ratio)));
}

void BaseViewer::enterPanMode()
{
    setInteractionMode(1);
}

void BaseViewer::selectModeAction()
{
    if (companion_) {
        // The order has to match the values of lassoType: 0 click, 1 lasso, 2 rectangle. An action
        // already checked is not triggered again, so returning to selection does not repeat its
        // effects.
        QAction* const types[] = {companion_->clickAction(), companion_->lassoAction(), companion_->rectangleAction()};
        const int type = selection_->lassoType.getValue();
        if (type >= 0 && type <= 2 && types[type] && !types[type]->isChecked())
            types[type]->trigger();
    }
    changeMode(0);
}

// The one place that sets mode_. Modes: 0 selects, 1 pans, 2 is the rotation gauge, 3 to 5 turn
// about one axis, 6 turns freely, 7 seeks, 8 zooms.
void BaseViewer::changeMode(int mode)
{
    // Done while the old mode still holds: endLasso sends an event to Coin that must reach the
    // selection node, which happens while viewing is off.
    if (mode != mode_) {
        clearActionsSeparator();
        endLasso();
    }
    QWidget* area = getGLWidget();
    const bool fromGauge = mode_ >= 2 && mode_ <= 5;
    switch (mode) {
    case drawInteractionMode:
        // The drawing viewer sets its own cursor.
        gaugeRotation_ = false;
        break;
    case 0:
        gaugeRotation_ = false;
        if (gaugeDrawn_ && centralWidth_ > 0)
            updateRotationGauge(false);
        if (area)
            area->unsetCursor();
        break;
    case 1:
    case 7:
    case 8:
        if (fromGauge) {
            if (gaugeDrawn_)
                updateRotationGauge(false);
            gaugeRotation_ = false;
        }
        if (area)
            area->setCursor(mode == 1 ? Qt::OpenHandCursor : mode == 7 ? Qt::CrossCursor : Qt::SizeVerCursor);
        break;
    case 2:
        // Set before the call below, since layoutRotationGauge returns early without it.
        gaugeRotation_ = true;
        if (gaugeFollowsModes_ && !gaugeDrawn_)
            layoutRotationGauge();
        if (area)
            area->setCursor(Qt::SizeAllCursor);
        break;
    default: // 3, 4, 5 about an axis, 6 rotate 3D
        // gaugeFollowsModes_ is false while chooseRotation switches among the gauge's own modes;
        // the gauge then stays on the screen. Chosen in any other way, these modes hide it.
        if (gaugeFollowsModes_ && gaugeDrawn_)
            updateRotationGauge(false);
        gaugeRotation_ = false;
        if (area)
            area->setCursor(mode == 3 ? Qt::SizeVerCursor : mode == 4 ? Qt::SizeHorCursor
                            : mode == 5 ? Qt::CrossCursor : Qt::SizeAllCursor);
        break;
    }
    mode_ = mode;
    // A change of mode ends a drag. Callers that switch in the middle of one, such as mousePress
    // for the middle button, set the flag again afterwards.
    buttonHeld_ = false;
    // With viewing off, the library passes events to the scene graph, where the selection node
    // takes them. Seeking is a state within viewing, so it is set second.
    setViewing(mode != 0);
    setSeekMode(mode == 7);
}

void BaseViewer::showSpotlight()
{
    companion_->toggleSpotlight(true);
}

void BaseViewer::hideSpotlight()
{
    companion_->toggleSpotlight(false);
}

void BaseViewer::singleSelection()
{
    selection_->policy = SoSelection::SINGLE;
    setPreference("singleSelection", true);
}

void BaseViewer::multipleSelection()
{
    selection_->policy = SoSelection::SHIFT;
    setPreference("singleSelection", false);
}

void BaseViewer::click()
{
    // Must come before lassoType changes, because endLasso does nothing unless the type is still
    // LASSO.
    endLasso();
    selection_->lassoType = SoExtSelection::NOLASSO;
    setPreference("lassoType", 0);
}

void BaseViewer::rectangle()
{
    endLasso();
    selection_->lassoType = SoExtSelection::RECTANGLE;
    // Picking several objects at once needs the shift policy even if single selection was chosen.
    // The stored singleSelection preference is left as it is.
    selection_->policy = SoSelection::SHIFT;
    setPreference("lassoType", 2);
}

void BaseViewer::lasso()
{
    if (lassoDialog_ && LassoDialog::showLassoDialog())
        lassoDialog_->show();
    selection_->lassoType = SoExtSelection::LASSO;
    selection_->policy = SoSelection::SHIFT;
    setPreference("lassoType", 1);
}

// With selectedList true the objects selected in this gesture are searched, otherwise the
// deselected ones. For example, a Ctrl gesture selects an object through one path and a second
// path to it asks for its deselection: the object is found in the selected list and stays
// selected. Without Ctrl the answer is false.
bool BaseViewer::inOtherGestureList(so::Base* scene, bool selectedList)
{
    if (!ctrlHeld_)
        return false;
    const QList<so::Base*> copy = selectedList ? selectedInGesture() : deselectedInGesture();
    return copy.contains(scene);
}

// Coin calls this for every path it adds. An object already selected in the model is skipped, so
// highlighting it from the program through selectSceneObject does not select it twice.
void BaseViewer::selectionCallback(void* data, SoPath* path)
{
    auto* viewer = static_cast<BaseViewer*>(data);
    so::Base* scene = sceneObjectOf(path);
    if (!scene)
        return;
    clf::Selection::holdNotices();
    if (scene->isSelected() || inOtherGestureList(scene, false))
        return;
    int result = 3;
    try {
        result = scene->selectObject();
    } catch (...) {
        return; // the gesture goes on
    }
    // Recorded whatever the result was, so a refused object counts as handled in this gesture too.
    selectedInGesture().append(scene);
    if (result == 0) {
        if (auto* shape = dynamic_cast<clf::Shape*>(scene->object()))
            addSelectedShape(shape);
    } else if (result == 4) {
        // Refused (by the window's selection filter): not highlighted, and no user deselection.
        takingBackRefusal = true;
        // deselect() calls deselectionCallback before it returns, so the flag needs to be set just
        // around this call.
        viewer->selection_->deselect(path);
        takingBackRefusal = false;
    }
}

// The counterpart of selectionCallback: an object the model no longer holds as selected is
// skipped. An exception leaves both lists unchanged.
void BaseViewer::deselectionCallback(void*, SoPath* path)
{
    if (takingBackRefusal)
        return;
    so::Base* scene = sceneObjectOf(path);
    if (!scene)
        return;
    clf::Selection::holdNotices();
    if (!scene->isSelected() || inOtherGestureList(scene, true))
        return;
    try {
        scene->deselectObject();
    } catch (...) {
        return;
    }
    deselectedInGesture().append(scene);
    if (auto* shape = dynamic_cast<clf::Shape*>(scene->object()))
        removeSelectedShape(shape);
}

// Runs before the selection changes, while the editor still shows the one selected object, so that
// its pending input can be applied to the right object.
void BaseViewer::startCallback(void* data, SoSelection*)
{
    auto* viewer = static_cast<BaseViewer*>(data);
    clf::Selection* selection = clf::Selection::instance();
    if (selection && selection->count() == 1 && viewer->mainWindow_)
        if (GeometryEditor* editor = viewer->mainWindow_->geometryEditor())
            editor->askToApply();
}

void BaseViewer::finishCallback(void* data, SoSelection* node)
{
    auto* viewer = static_cast<BaseViewer*>(data);
    clf::Selection* selection = clf::Selection::instance();
    // Nothing is highlighted, so the model's selection is cleared too, and selectionFinished is
    // not called.
    if (node->getNumSelected() == 0) {
        viewer->clearModelSelection();
        return;
    }
    if (selection)
        selection->hasChanged();
    // mouseRelease may have cleared the model's selection although this path stayed highlighted,
    // and Coin need not report a path that was selected before. The single object is therefore
    // selected again here.
    if (node->getNumSelected() == 1) {
        so::Base* scene = sceneObjectOf(node->getPath(0));
        if (scene && !scene->isSelected()) {
            try {
                if (scene->selectObject() == 0)
                    if (auto* shape = dynamic_cast<clf::Shape*>(scene->object()))
                        addSelectedShape(shape);
            } catch (...) {
            }
        }
    }
    viewer->selectionFinished();
}

// The explorers are disconnected meanwhile, so that clearing does not come back through their
// signals. No notice is sent from here; mouseRelease and the Escape key follow it with
// hasChanged().
void BaseViewer::clearModelSelection()
{
    if (mainWindow_)
        mainWindow_->disconnectExplorers();
    if (clf::Selection* selection = clf::Selection::instance())
        selection->clear();
    if (mainWindow_) {
        mainWindow_->clearSelectionInExplorers();
        mainWindow_->connectExplorers();
    }
}

// Gives 0 to 1 from left to right and from bottom to top, with Qt's y turned round. In a view of
// 801 by 601 device pixels at ratio 1, (400, 150) becomes (0.5, 0.75). Positions outside the view
// give values beyond that range.
SbVec2f BaseViewer::normalised(const QPoint& pixel) const
{
    const QWidget* area = getGLWidget();
    const qreal ratio = area ? area->devicePixelRatioF() : 1.0;
    const SbVec2s size = getGLSize();
    const float w = std::max(1, size[0] - 1);
    const float h = std::max(1, size[1] - 1);
    return SbVec2f(float(pixel.x() * ratio) / w, 1.0f - float(pixel.y() * ratio) / h);
}

// Device pixels from the middle of the view, with y still counted downwards; the zones of the
// gauge are measured in these.
QPointF BaseViewer::fromCentre(const QPoint& pixel) const
{
    const QWidget* area = getGLWidget();
    const qreal ratio = area ? area->devicePixelRatioF() : 1.0;
    const SbVec2s size = getGLSize();
    return QPointF(pixel.x() * ratio - 0.5 * (size[0] - 1), pixel.y() * ratio - 0.5 * (size[1] - 1));
}

void BaseViewer::wheel(QWheelEvent* event)
{
    const SbVec2f at = normalised(event->position().toPoint());
    const float dx = at[0] - 0.5f;
    const float dy = at[1] - 0.5f;
    // The point under the cursor stays put: to the centre, zoom, back.
    companion_->panByStep(-dx, -dy);
    // Qt reports 120 per notch, so one notch up gives -1 * 0.0625 * 0.5 * 8 = -0.25. The second
    // pan uses the same fraction of the view as the first, but at the new scale, and so brings the
    // point back under the cursor.
    companion_->zoom(-float(event->angleDelta().y()) / 120.0f * 0.0625f * 0.5f * 8.0f);
    companion_->panByStep(dx, dy);
    event->accept();
}

// The size is stored even when the gauge is off, as the zone tests and changeMode use it. The
// nodes are built once; later calls change just their scales and offsets.
void BaseViewer::layoutRotationGauge()
{
    const SbVec2s size = getGLSize();
    centralWidth_ = size[0];
    centralHeight_ = size[1];
    if (!gaugeRotation_)
        return;
    const int w = std::max(1, centralWidth_);
    const int h = std::max(1, centralHeight_);
    // A view smaller than the gauge's margin draws it as a point.
    gaugeDiameter_ = std::max(0, std::min(w, h) - 100);
    const float d = float(gaugeDiameter_);
    const float aspect = float(w) / float(h);
    // Corrects for the view's shape, since both axes run from -1 to 1. In 900 by 700 pixels, sx =
    // 1 and sy = 1.286, so a small circle has a radius of 0.045 * 450 = 20 pixels across and
    // 0.0579 * 350 = 20 pixels up.
    const float sx = aspect < 1.0f ? 1.0f / aspect : 1.0f;
    const float sy = aspect < 1.0f ? 1.0f : aspect;
    const float r = 0.045f;
    // The offsets lie inside the small circles' scale, so they are divided by it beforehand. In
    // 900 by 700 pixels the diameter is 600 and ox = 600 / 0.045 / 900 = 14.8; scaled by 0.045 it
    // is 0.667, or 300 pixels from the centre, just on the ring.
    const float ox = d / (sx * r) / w;
    const float oy = d / (sy * r) / h;
    if (!gaugeStyle_) {
        // One style node is shared by the five circles, so updateRotationGauge shows or hides them
        // with a single field.
        gaugeStyle_ = new SoDrawStyle;
        gaugeStyle_->lineWidth = 1.0f;
        gaugeStyle_->style = SoDrawStyle::INVISIBLE;
        gaugeScales_[0] = new SoScale;
        gaugeScales_[1] = new SoScale;
        // Drawn after the scene without depth test: the gauge is never hidden by the model.
        auto* overlay = new SoAnnotation;
        markers_->addChild(overlay);
        // Circle 0 is the large ring; the other four sit on it at the two sides and at top and
        // bottom.
        for (int i = 0; i < 5; ++i) {
            auto* circle = new SoSeparator;
            auto* complexity = new SoComplexity;
            complexity->type = SoComplexity::SCREEN_SPACE;
            complexity->value = 1.0f;
            auto* colour = new SoBaseColor;
            colour->rgb.setValue(1.0f, 0.0f, 0.0f);
            auto* turn = new SoRotation;
            // Turns the cylinder's axis towards the viewer. In the nodes after this one, x and z
            // therefore lie in the screen and y is the depth.
            turn->rotation.setValue(SbVec3f(1, 0, 0), float(M_PI / 2));
            gaugeOffsets_[i] = new SoTranslation;
            auto* unlit = new SoLightModel;
            unlit->model = SoLightModel::BASE_COLOR;
            circle->addChild(complexity);
            circle->addChild(unlit);
            circle->addChild(gaugeStyle_);
            circle->addChild(colour);
            circle->addChild(turn);
            circle->addChild(gaugeScales_[i == 0 ? 0 : 1]);
            circle->addChild(gaugeOffsets_[i]);
            // Only the side: seen end-on its lines draw the circle's outline.
            auto* cylinder = new SoCylinder;
            cylinder->parts = SoCylinder::SIDES;
            circle->addChild(cylinder);
            gaugeCircles_[i] = circle;
            overlay->addChild(circle);
        }
    }
    // The y scale of 0.001 flattens the cylinder and brings the offset of -999 to a depth of
    // -0.999, just inside the range from -1 to 1.
    gaugeScales_[0]->scaleFactor.setValue(r * sx * ox, 0.001f, r * sy * oy);
    gaugeScales_[1]->scaleFactor.setValue(r * sx, 0.001f, r * sy);
    gaugeOffsets_[0]->translation.setValue(0, -999, 0);
    gaugeOffsets_[1]->translation.setValue(ox, -999, 0);
    gaugeOffsets_[2]->translation.setValue(-ox, -999, 0);
    gaugeOffsets_[3]->translation.setValue(0, -999, oy);
    gaugeOffsets_[4]->translation.setValue(0, -999, -oy);
    updateRotationGauge(true);
}

void BaseViewer::updateRotationGauge(bool show)
{
    if (gaugeStyle_)
        gaugeStyle_->style = show ? SoDrawStyle::LINES : SoDrawStyle::INVISIBLE;
    // Stays false as long as layoutRotationGauge has not built the nodes, so that changeMode still
    // lays the gauge out on first use.
    gaugeDrawn_ = show && gaugeStyle_;
    scheduleRedraw();
}

// True near the top or bottom circle. The reach grows with the height of the view: 22 pixels at
// 670, 44 at 1340.
bool BaseViewer::inXRotationZone(const QPoint& pixel) const
{
    const QPointF at = fromCentre(pixel);
    const double reach = centralHeight_ * 22.0 / 670.0;
    const double half = gaugeDiameter_ / 2.0;
    return std::hypot(at.x(), at.y() + half) <= reach || std::hypot(at.x(), at.y() - half) <= reach;
}

// The same for the circles at the left and right, with a reach that follows the width.
bool BaseViewer::inYRotationZone(const QPoint& pixel) const
{
    const QPointF at = fromCentre(pixel);
    const double reach = centralWidth_ * 22.0 / 670.0;
    const double half = gaugeDiameter_ / 2.0;
    return std::hypot(at.x() + half, at.y()) <= reach || std::hypot(at.x() - half, at.y()) <= reach;
}

// True on the ring and everywhere outside it, so it also covers the outer halves of the four small
// circles.
bool BaseViewer::inZRotationZone(const QPoint& pixel) const
{
    const QPointF at = fromCentre(pixel);
    return std::hypot(at.x(), at.y()) >= gaugeDiameter_ / 2.0;
}

void BaseViewer::chooseRotation(const QPoint& pixel)
{
    // The cursor always shows the rotation a drag would make; the gauge stays.
    gaugeFollowsModes_ = false;
    // The small circles are tested before the area outside the ring, because they overlap it; in
    // the other order their outer halves would turn about the viewing axis.
    if (inXRotationZone(pixel))
        rotateXMode();
    else if (inYRotationZone(pixel))
        rotateYMode();
    else if (inZRotationZone(pixel))
        rotateZMode();
    else
        rotateMode();
    // changeMode switches this off for the modes about one axis, so it is set again; without it
    // the next mouse move would no longer be treated as the gauge's.
    gaugeRotation_ = true;
    gaugeFollowsModes_ = true;
}

void BaseViewer::chooseRotationOnMove(QMouseEvent* event)
{
    if (!buttonHeld_)
        return chooseRotation(event->pos());
    // During a drag just these two modes give way to each other, as the cursor crosses the ring. A
    // drag begun on a small circle keeps its axis until the button is released.
    if (mode_ == 2 || mode_ == 5) {
        gaugeFollowsModes_ = false;
        inZRotationZone(event->pos()) ? rotateZMode() : rotateMode();
        gaugeRotation_ = true;
        gaugeFollowsModes_ = true;
        // The mode change has cleared the flag although the button is still down; without this the
        // next move would count as hovering.
        buttonHeld_ = true;
        navigate(normalised(event->pos()));
    } else {
        forwardDrag(event);
    }
}

// The drag may have ended in another zone, so the rotation is chosen anew for where the cursor now
// is.
void BaseViewer::chooseRotationOnRelease(QMouseEvent* event)
{
    if (mode_ >= 2 && mode_ <= 5 && gaugeRotation_)
        chooseRotation(event->pos());
}

void BaseViewer::updateLassoStyle()
{
    // A rectangle exists just while the button is down, whereas a lasso is drawn over several
    // clicks and has to follow the cursor between them too.
    if (!buttonHeld_ && selection_->lassoType.getValue() != SoExtSelection::LASSO)
        return;
    // Leftwards means crossing, rightwards means inside: a gesture from x = 500 to x = 300 picks
    // parts, and back at 600 it picks full objects again. Both positions are global, so they can
    // be compared.
    selection_->setPartLasso(gestureCurrent_.x() < gestureStart_.x());
}

void BaseViewer::endLasso()
{
    if (selection_->lassoType.getValue() != SoExtSelection::LASSO || !getGLWidget())
        return;
    // The right press goes straight to the base class and not through mousePress, so it resets no
    // cursor. The flag keeps showContextMenu from opening the menu while it is handled.
    QMouseEvent press(QEvent::MouseButtonPress, lastPixel_, getGLWidget()->mapToGlobal(lastPixel_),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    syntheticEvent_ = true;
    SoQtExaminerViewer::processEvent(&press);
    syntheticEvent_ = false;
    gestureInProgress_ = false;
}

void BaseViewer::forwardDrag(QMouseEvent* event)
{
    // Compares the whole set of buttons: with a second one held down the drag does nothing. The
    // middle button moves the view in pan mode only.
    if (event->buttons() == Qt::LeftButton || (event->buttons() == Qt::MiddleButton && mode_ == 1))
        navigate(normalised(event->pos()));
}

// Finds where the line of sight through a widget pixel meets the plane z = 0. Returns false
// without a camera or when the line runs parallel to the plane.
bool BaseViewer::worldPointAt(int x, int y, SbVec3f& point) const
{
    SoCamera* camera = getCamera();
    if (!camera)
        return false;
    // In the viewport the picture was drawn in, which may lag behind the GL
    // area's own size while a resize goes through.
    const SbViewportRegion& region = getViewportRegion();
    const SbVec2s size = region.getViewportSizePixels();
    const QWidget* area = getGLWidget();
    const qreal ratio = area ? area->devicePixelRatioF() : 1.0;
    const SbVec2f at(float(x * ratio) / float(std::max(1, size[0] - 1)),
                     1.0f - float(y * ratio) / float(std::max(1, size[1] - 1)));
    // As the camera is drawn: a window higher than wide shows more height.
    SbViewVolume volume;
    if (camera->viewportMapping.getValue() == SoCamera::ADJUST_CAMERA) {
        const float aspect = region.getViewportAspectRatio();
        volume = camera->getViewVolume(aspect);
        // For an aspect of 0.5 the volume doubles: an orthographic camera of height 10 then shows
        // 20 units in height and 10 in width.
        if (aspect > 0.0f && aspect < 1.0f)
            volume.scale(1.0f / aspect);
    } else {
        volume = camera->getViewVolume();
    }
    SbLine line;
    volume.projectPointToLine(at, line);
    return SbPlane(SbVec3f(0, 0, 1), 0.0f).intersect(line, point);
}

// When the plane is not met, the position 0, 0 is shown rather than the last one.
void BaseViewer::reportCursorPosition(const QPoint& pixel)
{
    if (!mainWindow_)
        return;
    SbVec3f point(0, 0, 0);
    if (!worldPointAt(pixel.x(), pixel.y(), point))
        point.setValue(0, 0, 0);
    mainWindow_->showCursorPosition(point[0], point[1]);
}

void BaseViewer::setComponentCursor(const QCursor& cursor)
{
    if (QWidget* area = getGLWidget())
        area->setCursor(cursor);
}

void BaseViewer::resetCursor()
{
    if (QWidget* area = getGLWidget())
        area->unsetCursor();
}

// Changes to clicking for the time being. The flag is set just when the rectangle was active, so
// restoreRectangleSelection leaves any other type of picking alone.
void BaseViewer::suspendRectangleSelection()
{
    if (selection_->lassoType.getValue() != SoExtSelection::RECTANGLE)
        return;
    rectangleSuspended_ = true;
    companion_->clickAction()->trigger();
}

void BaseViewer::restoreRectangleSelection()
{
    if (rectangleSuspended_)
        companion_->rectangleAction()->trigger();
    rectangleSuspended_ = false;
}

// The action goes before the entry now at that index; an index equal to the number of entries is
// ignored, not appended. The object functions stand at the top of the menu and shift the entries
// after them.
void BaseViewer::insertMenuAction(QAction* action, int index)
{
    QMenu* menu = companion_->contextMenu();
    const QList<QAction*> actions = menu->actions();
    if (action && index >= 0 && index < actions.size())
        menu->insertAction(actions.at(index), action);
}

void BaseViewer::addToActionGroup(QAction* action)
{
    if (action)
        companion_->viewModeGroup()->addAction(action);
}

// Rebuilds the entries for the first selected object, or for the current project when nothing is
// selected. The old actions are deleted, so no pointer to one may be kept elsewhere.
void BaseViewer::updateObjectFunctionActions()
{
    QMenu* menu = companion_->contextMenu();
    for (QAction* action : functionActions_) {
        menu->removeAction(action);
        delete action;
    }
    functionActions_.clear();
    clf::Selection* selection = clf::Selection::instance();
    const int selected = selection ? selection->count() : 0;
    clf::Object* object = selected > 0 ? selection->selected().first() : nullptr;
    if (!object && clf::Application::exists())
        object = clf::Application::instance()->currentProject();
    if (!object)
        return;
    // The first lasting entry of the menu. Each new action goes in before it, which keeps them in
    // the order of classList(). On an empty menu it is null and Qt appends.
    QAction* first = menu->actions().value(0);
    for (clf::BaseObjectFunction* function : object->classList()) {
        auto* action = new QAction(function->name(), menu);
        // The object is stored in the function itself, so it must be set before the action can run
        // exec.
        function->setObject(object);
        connect(action, &QAction::triggered, function, &clf::BaseObjectFunction::exec);
        action->setEnabled(!(function->isForOneObjectOnly() && selected > 1));
        menu->insertAction(first, action);
        functionActions_.append(action);
    }
    if (!functionActions_.isEmpty()) {
        QAction* separator = menu->insertSeparator(first);
        // The separator is kept in the same list, so that the next call removes it with the
        // actions.
        functionActions_.append(separator);
    }
}

void BaseViewer::showContextMenu(QMouseEvent* event)
{
    updateObjectFunctionActions();
    if (!syntheticEvent_)
        companion_->contextMenu()->popup(event->globalPos());
}

void BaseViewer::mousePress(QMouseEvent* event)
{
    // The starting point of a drag: navigate measures its first step from here.
    pointer_ = normalised(event->pos());
    lastPixel_ = event->pos();
    buttonHeld_ = true;
    switch (event->button()) {
    case Qt::LeftButton:
        if (mode_ == 0) {
            // A lasso takes several clicks, so just the first one sets the start, against which
            // the direction is judged.
            if (!gestureInProgress_) {
                gestureStart_ = event->globalPos();
                gestureInProgress_ = true;
            }
            gestureCurrent_ = event->globalPos();
            SoQtExaminerViewer::processEvent(event);
        } else if (mode_ == 7) {
            seekToPoint(event);
        }
        break;
    case Qt::RightButton:
        buttonHeld_ = false;
        if (QWidget* area = getGLWidget())
            area->unsetCursor();
        if (mode_ == 0)
            SoQtExaminerViewer::processEvent(event);
        showContextMenu(event);
        break;
    case Qt::MiddleButton:
        // While the gauge is active, mode_ may be one of its modes 3 to 5. Mode 2 is saved
        // instead, so that releasing the button brings back the whole gauge and not a fixed axis.
        savedMode_ = gaugeRotation_ ? 2 : mode_;
        setInteractionMode(1);
        buttonHeld_ = true;
        break;
    default:
        break;
    }
}

void BaseViewer::mouseRelease(QMouseEvent* event)
{
    buttonHeld_ = false;
    if (mode_ == 0) {
        if (selection_->lassoType.getValue() != SoExtSelection::LASSO)
            gestureInProgress_ = false;
        // The gesture ends here, so objects may be toggled again by the next one.
        selectedInGesture().clear();
        deselectedInGesture().clear();
        clf::Selection* selection = clf::Selection::instance();
        // The model has a selection of which this view highlights nothing, made elsewhere for
        // instance. It is then cleared even with Ctrl, as there is nothing visible to add to.
        const bool viewShowsNone = selection_->getNumSelected() == 0 && selection && !selection->isEmpty();
        if (selection && (!ctrlHeld_ || viewShowsNone)) {
            // Must come before the release is passed on: Coin makes its pick during processEvent
            // below, and the callbacks fill the selection again.
            clearModelSelection();
            selection->hasChanged();
        }
        SoQtExaminerViewer::processEvent(event);
        return;
    }
    if (event->button() == Qt::MiddleButton && mode_ == 1) {
        setInteractionMode(savedMode_);
        return;
    }
    chooseRotationOnRelease(event);
}

// Cases that return keep the event from the viewer library; those that break hand it on at the
// end.
void BaseViewer::processEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // The press of Ctrl itself may arrive with or without the modifier, so ctrlHeld_ is set in
        // both places. Other combinations with Ctrl end here and do not reach the library.
        if (key->modifiers() == Qt::ControlModifier) {
            if (key->key() == Qt::Key_H && mainWindow_)
                mainWindow_->hideSelected();
            if (key->key() == Qt::Key_Control)
                ctrlHeld_ = true;
            return;
        }
        switch (key->key()) {
        case Qt::Key_Control:
            ctrlHeld_ = true;
            return;
        case Qt::Key_Escape:
            endLasso();
            clearModelSelection();
            if (clf::Selection* selection = clf::Selection::instance())
                selection->hasChanged();
            return;
        case Qt::Key_Delete:
            if (mainWindow_)
                mainWindow_->deleteSelected();
            // The list holds plain pointers, so it must not keep shapes that have just been
            // deleted.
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
    case QEvent::KeyRelease:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Control)
            ctrlHeld_ = false;
        break;
    case QEvent::Wheel:
        return wheel(static_cast<QWheelEvent*>(event));
    case QEvent::MouseButtonPress:
        return mousePress(static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        lastPixel_ = mouse->pos();
        reportCursorPosition(mouse->pos());
        if (mode_ == 0) {
            gestureCurrent_ = mouse->globalPos();
            // The style is set before the event is passed on, so Coin draws the outline of this
            // very move in the right colour.
            updateLassoStyle();
            break;
        }
        if (mode_ >= 2 && mode_ <= 5 && gaugeRotation_)
            return chooseRotationOnMove(mouse);
        return forwardDrag(mouse);
    }
    case QEvent::MouseButtonRelease:
        return mouseRelease(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonDblClick: {
        if (mode_ != 0)
            return;
        auto* mouse = static_cast<QMouseEvent*>(event);
        buttonHeld_ = true;
        // A double click ends a gesture that is under way, or begins a new one at this point.
        gestureInProgress_ = !gestureInProgress_;
        if (gestureInProgress_)
            gestureStart_ = mouse->globalPos();
        gestureCurrent_ = mouse->globalPos();
        break;
    }
    case QEvent::Resize:
        // Handled first, since the gauge is laid out from the size the GL area has after the
        // resize.
        SoQtExaminerViewer::processEvent(event);
        layoutRotationGauge();
        if (tabs_ && tabs_->isVisible()) {
            tabs_->hide();
            tabs_->show();
        }
        return;
    default:
        break;
    }
    SoQtExaminerViewer::processEvent(event);
}

// Moves the camera by the step from the last position to this one, both from 0 to 1. What the step
// does depends on mode_.
void BaseViewer::navigate(const SbVec2f& position)
{
    SbVec2f p = position;
    const SbVec2f q = pointer_;
    const SbVec2s size = getGLSize();
    // In a view of 800 by 400 pixels, 80 pixels are 0.1 across but 0.2 up. The horizontal step
    // becomes 0.1 / 400 * 800 = 0.2, so both directions turn by the same amount.
    if (mode_ >= 2 && mode_ <= 5 && size[0] > 0 && size[1] > 0) {
        // An isotropic drag: equal pixels turn equally in both directions.
        if (size[0] > size[1])
            p[0] = q[0] + (p[0] - q[0]) / size[1] * size[0];
        else if (size[1] > size[0])
            p[1] = q[1] + (p[1] - q[1]) / size[0] * size[1];
    }
    // Keeps the true position and not the stretched one, or the next step would start from a place
    // where the cursor never was.
    pointer_ = position;
    switch (mode_) {
    case 0:
        break;
    case 1:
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
        // About the viewing axis, turning with the cursor: a vertical drag
        // right of the centre and a horizontal one below it go one way.
        const bool vertical = std::fabs(p[1] - q[1]) > std::fabs(p[0] - q[0]);
        // Uses the unstretched position, as the middle of the view is at 0.5 there. A drag that is
        // mainly vertical is judged by the side it is on, another one by whether it lies below the
        // middle.
        const bool positive = vertical ? position[0] > 0.5f : position[1] < 0.5f;
        companion_->rotateAboutViewAxis(q * 0.5f, p * 0.5f, positive);
        break;
    }
    case 8:
        // A drag over the full height gives a step of 8, and one over a tenth of it 0.8; upwards
        // is positive.
        companion_->zoom((p[1] - q[1]) * 8.0f);
        break;
    default:
        break;
    }
}

// A redraw that comes while drawing is disabled is dropped and not made up for, so whoever enables
// it again has to ask for a new one.
void BaseViewer::actualRedraw()
{
    if (redrawEnabled_)
        SoQtExaminerViewer::actualRedraw();
}

} // namespace clv
