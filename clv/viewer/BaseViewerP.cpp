/*
 * Backs a 3D viewer with its context menu, camera control and view export. The actions built here
 * lead either to slots of the viewer or to methods of BaseViewerP, which change the viewer's
 * current camera and then usually ask for a redraw. Most camera methods share one idea: the focal
 * point, found from position, view direction and focal distance, is kept while the camera moves
 * around it or towards it. Camera state can also leave as text and come back through the import
 * and load methods. Animated fits store a target and step sizes, and a timer then walks the camera
 * there. The menu must be built before its texts are set.
 */
#include "clv/viewer/BaseViewerP.h"

#include "clv/viewer/BaseSelection.h"
#include "clv/viewer/BaseViewer.h"
#include "clv/dialogs/FileDialog.h"
#include "clv/window/Form.h"
#include "clv/viewer/Viewer.h"
#include "kernel/Application.h"
#include "so/Polygon.h"
#include "kernel/Settings.h"
#include "clfbase/BoundingBox.h"
#include "clfbase/Numeric.h"
#include "kernelObj/Product.h"

#include <Inventor/SbBox3f.h>
#include <Inventor/SbLinear.h>
#include <Inventor/SbViewVolume.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QWidget>
#include <QCoreApplication>
#include <QTimer>

#include <cmath>

namespace clv {

namespace {

// The view turns take their angles as floats.
constexpr float halfTurn = static_cast<float>(clf::pi);
// Plain arrays rather than SbVec3f, as axisView takes its turning axis as three floats.
const float xAxis[3] = {1, 0, 0};
const float yAxis[3] = {0, 1, 0};

// Entry 0 names the camera type and entries 1 to 11 follow the order of the values array in
// cameraDescription. Both must change together. The trailing spaces are part of the written text,
// but importView compares the first label only and finds the rest by index.
const char* const labels[] = {"Camera type",        "position x ",      "position y ",     "position z ",
                              "orientation x ",     "orientation y ",   "orientation z ",  "orientation angle ",
                              "aspect ratio ",      "near distance ",   "far distance ",   "focal distance "};

QString number(float value)
{
    // Six significant digits are kept, so 1234.5678 is written as 1234.57 and a view read back
    // from text can differ slightly from the saved one.
    return QString::number(double(value), 'g', 6);
}

// A word becomes 0, as Qt converts it.
float toFloat(const QString& text)
{
    // QString::toFloat reads the C locale whatever the system language, which matches the decimal
    // point that number() writes.
    return text.toFloat();
}

bool positiveFinite(float value)
{
    // Rejects NaN and infinity as well as zero and negatives. Camera heights, angles and aspects
    // pass through here because one bad value would leave nothing to see.
    return std::isfinite(value) && value > 0.0f;
}

// Sets what the texts give; an orientation of no length or not finite and a
// height, angle or aspect that is no positive number leave that value.
void applyCamera(SoCamera* camera, const float position[3], const float quaternion[4], float aspect, float nearD,
                 float farD, float focal)
{
    // The position is taken whole or not at all: one coordinate that is not finite keeps all three
    // old ones.
    if (std::isfinite(position[0]) && std::isfinite(position[1]) && std::isfinite(position[2]))
        camera->position.setValue(position);
    // The four numbers are quaternion components, not an axis with an angle. A quaternion of zero
    // length cannot be normalised to a rotation, so the old orientation stays.
    const float length = std::sqrt(quaternion[0] * quaternion[0] + quaternion[1] * quaternion[1] +
                                   quaternion[2] * quaternion[2] + quaternion[3] * quaternion[3]);
    if (std::isfinite(length) && length > 0.0f)
        camera->orientation.setValue(quaternion);
    if (positiveFinite(aspect))
        camera->aspectRatio = aspect;
    // Near, far and focal distance need only be finite. Zero and negative values pass, since an
    // orthographic camera may have its near plane behind its position.
    if (std::isfinite(nearD))
        camera->nearDistance = nearD;
    if (std::isfinite(farD))
        camera->farDistance = farD;
    if (std::isfinite(focal))
        camera->focalDistance = focal;
}

// Writes the one value whose meaning depends on the camera: a height in scene units or an angle in
// radians. The type named in the text and the type of the real camera must agree, otherwise a
// height of 200 could end up as an angle.
void applyExtent(SoCamera* camera, const QString& type, float value)
{
    if (!positiveFinite(value))
        return;
    if (type == QLatin1String("OrthographicCamera") && camera->isOfType(SoOrthographicCamera::getClassTypeId()))
        static_cast<SoOrthographicCamera*>(camera)->height = value;
    else if (type == QLatin1String("PerspectiveCamera") && camera->isOfType(SoPerspectiveCamera::getClassTypeId()))
        static_cast<SoPerspectiveCamera*>(camera)->heightAngle = value;
}

} // namespace

// The three toggles are made here and not in buildMenu because they must work without a menu:
// importView triggers togglePerspective_ to switch the camera type.
BaseViewerP::BaseViewerP(BaseViewer* viewer) : QObject(nullptr), viewer_(viewer)
{
    if (QWidget* area = viewer_->getGLWidget())
        area->setMinimumSize(200, 200);
    BaseForm* owner = viewer_->mainWindow();
    exportSceneDialog_ = new FileDialog(owner, "Export the scene graph to iv file", "iv file (*.iv)", nullptr);
    saveImageDialog_ = new FileDialog(owner, "Save the scene graph to file",
                                      "Portable Network Graphics (*.png);;Joint Photographic Experts Group (*.jpg);;"
                                      "Tagged Image File Format (*.tiff);;Encapsulated Post Script (*.eps);;"
                                      "PostScript (*.ps)",
                                      nullptr);
    togglePerspective_ = new QAction(tr("Toggle Perspective"), this);
    togglePerspective_->setCheckable(true);
    // The toggled signal fires on each change of the check state, also one made by setChecked, so
    // code that sets the check mark switches the camera too.
    connect(togglePerspective_, &QAction::toggled, this, qOverload<bool>(&BaseViewerP::togglePerspectiveCamera));
    showAxis_ = new QAction(tr("Show Global Axis"), this);
    showAxis_->setCheckable(true);
    connect(showAxis_, &QAction::toggled, this, &BaseViewerP::showAxis);
    toggle3DView_ = new QAction(tr("View 3D"), this);
    toggle3DView_->setCheckable(true);
    connect(toggle3DView_, &QAction::toggled, this, &BaseViewerP::toggle3DView);
}

BaseViewerP::~BaseViewerP()
{
    // The menu is created without a parent widget, so nothing else in this class frees it. The
    // actions and action groups are children of this object and go with the QObject base.
    delete menu_;
    delete exportSceneDialog_;
    delete saveImageDialog_;
}

// Makes an action owned by this object, without text; retranslateUi fills the texts in later. A
// null group leaves the action independent, while members of one QActionGroup exclude each other
// by default.
QAction* BaseViewerP::makeAction(bool checkable, QActionGroup* group)
{
    auto* action = new QAction(this);
    action->setCheckable(checkable);
    action->setShortcut(QKeySequence());
    if (group)
        group->addAction(action);
    return action;
}

// Builds the menu once; later calls return at once. The order of the calls that add actions is the
// order on screen. Some actions are created and connected without being placed in a menu here,
// such as seek_, which modeAction still hands out.
void BaseViewerP::buildMenu()
{
    if (menu_)
        return;
    menu_ = new QMenu;
    selectionTypeGroup_ = new QActionGroup(this);
    selectionPolicyGroup_ = new QActionGroup(this);
    viewModeGroup_ = new QActionGroup(this);
    renderGroup_ = new QActionGroup(this);

    exit_ = makeAction(false);
    connect(exit_, &QAction::triggered, menu_, &QWidget::lower);
    menu_->addAction(exit_);
    menu_->addSeparator();

    selectMenu_ = menu_->addMenu(QString());
    select_ = makeAction(true, viewModeGroup_);
    connect(select_, &QAction::triggered, viewer_, &BaseViewer::selectModeAction);
    selectMenu_->addAction(select_);
    selectMenu_->addSeparator();
    click_ = makeAction(true, selectionTypeGroup_);
    connect(click_, &QAction::triggered, viewer_, &BaseViewer::click);
    rectangle_ = makeAction(true, selectionTypeGroup_);
    connect(rectangle_, &QAction::triggered, viewer_, &BaseViewer::rectangle);
    lasso_ = makeAction(true, selectionTypeGroup_);
    connect(lasso_, &QAction::triggered, viewer_, &BaseViewer::lasso);
    selectMenu_->addAction(click_);
    selectMenu_->addAction(rectangle_);
    selectMenu_->addSeparator();
    singleSelection_ = makeAction(true, selectionPolicyGroup_);
    connect(singleSelection_, &QAction::triggered, viewer_, &BaseViewer::singleSelection);
    multipleSelection_ = makeAction(true, selectionPolicyGroup_);
    connect(multipleSelection_, &QAction::triggered, viewer_, &BaseViewer::multipleSelection);
    // Both policies are disabled and hidden, yet they keep their place in the group, and their
    // check mark is still set from the selection node at the end of this method.
    for (QAction* policy : {singleSelection_, multipleSelection_}) {
        policy->setEnabled(false);
        policy->setVisible(false);
        selectMenu_->addAction(policy);
    }

    pan_ = makeAction(true, viewModeGroup_);
    connect(pan_, &QAction::triggered, viewer_, &BaseViewer::panMode);
    menu_->addAction(pan_);
    seek_ = makeAction(true, viewModeGroup_);
    connect(seek_, &QAction::triggered, viewer_, &BaseViewer::seekMode);

    rotateMenu_ = menu_->addMenu(QString());
    rotate_ = makeAction(true, viewModeGroup_);
    connect(rotate_, &QAction::triggered, viewer_, &BaseViewer::rotateMode);
    // Stays outside viewModeGroup_, so checking it does not uncheck the other modes and does not
    // reach disableSelect.
    rotate3D_ = makeAction(true);
    connect(rotate3D_, &QAction::triggered, viewer_, &BaseViewer::rotate3DMode);
    rotateX_ = makeAction(true, viewModeGroup_);
    connect(rotateX_, &QAction::triggered, viewer_, &BaseViewer::rotateXMode);
    rotateY_ = makeAction(true, viewModeGroup_);
    connect(rotateY_, &QAction::triggered, viewer_, &BaseViewer::rotateYMode);
    rotateZ_ = makeAction(true, viewModeGroup_);
    connect(rotateZ_, &QAction::triggered, viewer_, &BaseViewer::rotateZMode);
    for (QAction* action : {rotate_, rotateX_, rotateY_, rotateZ_})
        rotateMenu_->addAction(action);

    zoomMenu_ = menu_->addMenu(QString());
    zoomMode_ = makeAction(true, viewModeGroup_);
    connect(zoomMode_, &QAction::triggered, viewer_, &BaseViewer::zoomMode);
    zoomMenu_->addAction(zoomMode_);
    zoomMenu_->addSeparator();
    zoomIn_ = makeAction(false);
    connect(zoomIn_, &QAction::triggered, this, &BaseViewerP::zoomIn);
    zoomOut_ = makeAction(false);
    connect(zoomOut_, &QAction::triggered, this, &BaseViewerP::zoomOut);
    zoomAll_ = makeAction(false);
    connect(zoomAll_, &QAction::triggered, this, &BaseViewerP::zoomAll);
    for (QAction* action : {zoomIn_, zoomOut_, zoomAll_})
        zoomMenu_->addAction(action);
    menu_->addSeparator();

    viewMenu_ = menu_->addMenu(QString());
    saveCamera_ = makeAction(false);
    connect(saveCamera_, &QAction::triggered, this, &BaseViewerP::saveView);
    loadCamera_ = makeAction(false);
    connect(loadCamera_, &QAction::triggered, this, &BaseViewerP::resetView);
    importCamera_ = makeAction(false);
    // The overload without arguments is chosen, which replays the text kept by the last saveView.
    connect(importCamera_, &QAction::triggered, this, qOverload<>(&BaseViewerP::importView));
    // The order is top, bottom, right, left, front, back. The names in retranslateUi are matched
    // by index, so a change here needs the same change there.
    void (BaseViewerP::*const views[6])() = {&BaseViewerP::topView,   &BaseViewerP::bottomView,
                                             &BaseViewerP::rightView, &BaseViewerP::leftView,
                                             &BaseViewerP::frontView, &BaseViewerP::backView};
    for (int i = 0; i < 6; ++i) {
        namedViews_[i] = makeAction(false);
        connect(namedViews_[i], &QAction::triggered, this, views[i]);
        viewMenu_->addAction(namedViews_[i]);
    }
    viewMenu_->addSeparator();
    view3D_ = makeAction(false);
    connect(view3D_, &QAction::triggered, this, &BaseViewerP::perspectiveView);
    viewMenu_->addAction(view3D_);
    // The same QAction also sits in the zoom menu, so its text and state are shared by both
    // places.
    viewMenu_->addAction(zoomAll_);
    viewMenu_->addSeparator();
    // If the axis is visible, this changes the check state and runs showAxis, which only sets the
    // visibility that is already in force.
    showAxis_->setChecked(viewer_->isFeedbackVisible());
    viewMenu_->addAction(showAxis_);
    viewMenu_->addAction(togglePerspective_);

    renderMenu_ = menu_->addMenu(QString());
    // The index of a style here is the index that the stillStyle methods pass on and the index of
    // its text in retranslateUi. All three lists must keep one order.
    void (BaseViewerP::*const styles[6])() = {&BaseViewerP::stillStyleHigh, &BaseViewerP::stillStyleHighWire,
                                              &BaseViewerP::stillStyleNormal, &BaseViewerP::stillStyleWire,
                                              &BaseViewerP::stillStyleLow, &BaseViewerP::stillStyleLowWire};
    for (int i = 0; i < 6; ++i) {
        renderStyles_[i] = makeAction(true, renderGroup_);
        connect(renderStyles_[i], &QAction::triggered, this, styles[i]);
        renderMenu_->addAction(renderStyles_[i]);
    }
    exportToIv_ = makeAction(false);
    connect(exportToIv_, &QAction::triggered, this, &BaseViewerP::exportToVi);
    menu_->addSeparator();
    saveImage_ = makeAction(false);
    connect(saveImage_, &QAction::triggered, this, &BaseViewerP::exportImageToFile);
    menu_->addAction(saveImage_);

    BaseSelection* selection = viewer_->selectionNode();
    // The check marks start from the state of the selection node. A lasso type other than 1 or 2
    // counts as click. Using setChecked emits no triggered signal, so no viewer slot runs while
    // the menu is being set up.
    const int type = selection->lassoType.getValue();
    (type == 2 ? rectangle_ : type == 1 ? lasso_ : click_)->setChecked(true);
    (selection->policy.getValue() == SoSelection::SINGLE ? singleSelection_ : multipleSelection_)->setChecked(true);
    // These two connections tie the groups together: picking a selection type enters select mode,
    // and picking another view mode clears the selection type.
    connect(selectionTypeGroup_, &QActionGroup::triggered, this, &BaseViewerP::enableSelect);
    connect(viewModeGroup_, &QActionGroup::triggered, this, &BaseViewerP::disableSelect);
}

// Sets the texts of the menu and its actions, and can be called again after a language change.
// Before buildMenu there is nothing to name, so it returns.
void BaseViewerP::retranslateUi()
{
    if (!menu_)
        return;
    menu_->setTitle(tr("Menu"));
    selectMenu_->setTitle(tr("Select"));
    rotateMenu_->setTitle(tr("Rotate"));
    zoomMenu_->setTitle(tr("Zoom"));
    viewMenu_->setTitle(tr("View"));
    renderMenu_->setTitle(tr("Render"));
    exit_->setText(tr("Exit"));
    exit_->setToolTip(tr("Select this to exit the context menu."));
    select_->setText(tr("Select"));
    click_->setText(tr("Click"));
    rectangle_->setText(tr("Rectangle"));
    lasso_->setText(tr("Lasso"));
    singleSelection_->setText(tr("Single Selection"));
    multipleSelection_->setText(tr("Multiple Selection"));
    pan_->setText(tr("Pan"));
    seek_->setText(tr("Seek"));
    rotate_->setText(tr("Rotate"));
    rotate3D_->setText(tr("Rotate 3D"));
    rotateX_->setText(tr("Rotate About x"));
    rotateY_->setText(tr("Rotate About y"));
    rotateZ_->setText(tr("Rotate About z"));
    zoomMode_->setText(tr("Zoom"));
    zoomIn_->setText(tr("Zoom In"));
    zoomOut_->setText(tr("Zoom Out"));
    zoomAll_->setText(tr("Zoom All"));
    saveCamera_->setText(tr("Save Camera"));
    loadCamera_->setText(tr("Load Camera"));
    importCamera_->setText(tr("Import Camera"));
    const char* const views[6] = {"Top", "Bottom", "Right", "Left", "Front", "Back"};
    for (int i = 0; i < 6; ++i)
        namedViews_[i]->setText(tr(views[i]));
    view3D_->setText(tr("View 3D"));
    showAxis_->setText(tr("Show Global Axis"));
    togglePerspective_->setText(tr("Toggle Perspective"));
    toggle3DView_->setText(tr("View 3D"));
    const char* const styles[6] = {"High Resolution",   "High Resolution Wireframe", "Normal Resolution",
                                   "Normal Resolution Wireframe", "Low Resolution", "Low Resolution Wireframe"};
    for (int i = 0; i < 6; ++i)
        renderStyles_[i]->setText(tr(styles[i]));
    exportToIv_->setText(tr("Export to iv"));
    saveImage_->setText(tr("Save Image"));
}

// Maps a mode number to its action, so that a caller can show the active mode. The numbers are
// fixed by this switch, and any number outside 0 to 8 gives null, which the caller has to handle.
QAction* BaseViewerP::modeAction(int mode) const
{
    switch (mode) {
    case 0:
        return select_;
    case 1:
        return pan_;
    case 2:
        return rotate_;
    case 3:
        return rotateX_;
    case 4:
        return rotateY_;
    case 5:
        return rotateZ_;
    case 6:
        return rotate3D_;
    case 7:
        return seek_;
    case 8:
        return zoomMode_;
    default:
        return nullptr;
    }
}

// Runs after a choice in viewModeGroup_. When select_ was chosen, the checked selection type stays
// as it is; any other mode unchecks it, so the menu shows no selection type while, for example,
// panning.
void BaseViewerP::disableSelect(QAction* act)
{
    if (QAction* checked = selectionTypeGroup_->checkedAction())
        checked->setChecked(act == select_);
}

// Runs after a selection type was picked. If select mode is already on, there is nothing to
// switch.
void BaseViewerP::enableSelect()
{
    if (select_->isChecked())
        return;
    // Checking select_ unchecks the previous mode through the group, but setChecked does not emit
    // triggered. The viewer therefore has to be told by the direct call that follows.
    select_->setChecked(true);
    viewer_->selectModeAction();
}

void BaseViewerP::tmp1()
{
    if (Viewer* widget = Viewer::instance())
        widget->applyDefault3DView();
}

void BaseViewerP::exportToVi()
{
    const QString file = exportSceneDialog_->getSaveFileName();
    if (!file.isEmpty())
        viewer_->exportScene(file);
}

void BaseViewerP::exportImageToFile()
{
    Form* form = viewer_->mainWindow();
    // Without a main window the dialog opens with no proposed name.
    const QString proposed = form ? form->defaultFilename() : QString();
    const QString file = saveImageDialog_->getSaveFileName(proposed, true);
    if (file.isEmpty())
        return;
    if (Viewer* widget = Viewer::instance()) {
        unsigned width = 0, height = 0;
        widget->saveImage(file, saveImageDialog_->selectedSuffix(), width, height, true, true);
    }
}

// Sets how the scene is drawn at rest: the draw style and the number of antialiasing passes, from
// 3 for high down to 1 for low. The index selects the menu entry to tick.
void BaseViewerP::stillStyle(int index, int style, int passes)
{
    viewer_->setDrawStyle(SoQtViewer::STILL, SoQtViewer::DrawStyle(style));
    viewer_->setAntialiasing(true, passes);
    // The entries exist only once the menu is built, so a style can be set before that. Ticking
    // the entry does not emit triggered and so cannot call back into here.
    if (renderStyles_[index])
        renderStyles_[index]->setChecked(true);
}

void BaseViewerP::stillStyleHigh() { stillStyle(0, SoQtViewer::VIEW_AS_IS, 3); }
void BaseViewerP::stillStyleHighWire() { stillStyle(1, SoQtViewer::VIEW_LINE, 3); }
void BaseViewerP::stillStyleNormal() { stillStyle(2, SoQtViewer::VIEW_AS_IS, 2); }
void BaseViewerP::stillStyleWire() { stillStyle(3, SoQtViewer::VIEW_LINE, 2); }
void BaseViewerP::stillStyleLow() { stillStyle(4, SoQtViewer::VIEW_LOW_COMPLEXITY, 1); }
void BaseViewerP::stillStyleLowWire() { stillStyle(5, SoQtViewer::VIEW_LOW_RES_LINE, 1); }
void BaseViewerP::animatingStyleSame()
{
    viewer_->setDrawStyle(SoQtViewer::INTERACTIVE, SoQtViewer::VIEW_SAME_AS_STILL);
}

void BaseViewerP::animatingStyleWire()
{
    viewer_->setDrawStyle(SoQtViewer::INTERACTIVE, SoQtViewer::VIEW_LINE);
}

void BaseViewerP::animatingStyleLow()
{
    viewer_->setDrawStyle(SoQtViewer::INTERACTIVE, SoQtViewer::VIEW_LOW_COMPLEXITY);
}

void BaseViewerP::animatingStyleLowWire()
{
    viewer_->setDrawStyle(SoQtViewer::INTERACTIVE, SoQtViewer::VIEW_LOW_RES_LINE);
}

void BaseViewerP::showAxis(bool on)
{
    // The examiner shows its axis feedback only while viewing.
    const bool viewing = viewer_->isViewing();
    // Viewing is switched on just for the call and put back afterwards, so the user's current mode
    // is unchanged.
    if (!viewing)
        viewer_->setViewing(true);
    viewer_->setFeedbackVisibility(on);
    if (!viewing)
        viewer_->setViewing(false);
}

void BaseViewerP::perspectiveCamera()
{
    SoCamera* camera = viewer_->getCamera();
    // A camera that already has the wanted type is not set again, so its position and other values
    // stay. The redraw is requested in either case.
    if (!camera || !camera->isOfType(SoPerspectiveCamera::getClassTypeId()))
        viewer_->setCameraType(SoPerspectiveCamera::getClassTypeId());
    viewer_->refreshScene();
}

void BaseViewerP::orthographicCamera()
{
    SoCamera* camera = viewer_->getCamera();
    if (!camera || !camera->isOfType(SoOrthographicCamera::getClassTypeId()))
        viewer_->setCameraType(SoOrthographicCamera::getClassTypeId());
    viewer_->refreshScene();
}

void BaseViewerP::toggleSpotlight(bool on)
{
    for (so::Polygon* polygon : so::Polygon::instances())
        polygon->setTextureModel(on ? so::Polygon::modulate : so::Polygon::decal);
    viewer_->refreshScene();
}

// Gives label and value in turn: 2 entries for the type and 22 for the eleven numbers, so 24, and
// 2 more for the height or angle of a known camera type. importView depends on these positions.
// Without a camera the list is empty.
QStringList BaseViewerP::cameraDescription() const
{
    QStringList list;
    SoCamera* camera = viewer_->getCamera();
    if (!camera)
        return list;
    float values[11];
    camera->position.getValue().getValue(values[0], values[1], values[2]);
    // These are the four quaternion components. The entry labelled as the orientation angle holds
    // the fourth component, not an angle in radians.
    camera->orientation.getValue().getValue(values[3], values[4], values[5], values[6]);
    values[7] = camera->aspectRatio.getValue();
    values[8] = camera->nearDistance.getValue();
    values[9] = camera->farDistance.getValue();
    values[10] = camera->focalDistance.getValue();
    list << QString::fromLatin1(labels[0]) << QString::fromLatin1(camera->getTypeId().getName().getString());
    for (int i = 0; i < 11; ++i)
        list << QString::fromLatin1(labels[i + 1]) << number(values[i]);
    if (camera->isOfType(SoOrthographicCamera::getClassTypeId()))
        list << QStringLiteral("height") << number(static_cast<SoOrthographicCamera*>(camera)->height.getValue());
    else if (camera->isOfType(SoPerspectiveCamera::getClassTypeId()))
        list << QStringLiteral("heightAngle")
             << number(static_cast<SoPerspectiveCamera*>(camera)->heightAngle.getValue());
    return list;
}

// Stores the view twice: as the viewer's home position, which resetView returns to, and as text in
// lastView_, which importView() reads. Without a camera the text is empty, and importing it later
// does nothing.
QString BaseViewerP::saveView()
{
    viewer_->saveHomePosition();
    lastView_ = cameraDescription().join(QStringLiteral("||"));
    return lastView_;
}

void BaseViewerP::resetView()
{
    viewer_->resetToHomePosition();
}

void BaseViewerP::importView()
{
    importView(lastView_);
}

void BaseViewerP::importView(const QString& cam)
{
    const QStringList parts = cam.split(QStringLiteral("||"));
    // Values sit at the odd indexes: 3 to 7 hold the position, 9 to 15 the orientation, 17 to 23
    // aspect, near, far and focal distance. Checking for 24 parts first makes each of those reads
    // valid.
    if (parts.size() < 24 || parts.at(0) != QLatin1String("Camera type"))
        return;
    SoCamera* camera = viewer_->getCamera();
    if (!camera)
        return;
    // Flipping the action switches the type through its toggled signal and keeps the menu's check
    // mark in step. It relies on that check mark matching the current camera beforehand.
    if (parts.at(1) != QLatin1String(camera->getTypeId().getName().getString()))
        togglePerspective_->trigger();
    // The camera is fetched again because a change of type puts another camera node in the viewer,
    // and the old pointer must not be used after it.
    camera = viewer_->getCamera();
    const float position[3] = {toFloat(parts.at(3)), toFloat(parts.at(5)), toFloat(parts.at(7))};
    const float quaternion[4] = {toFloat(parts.at(9)), toFloat(parts.at(11)), toFloat(parts.at(13)),
                                 toFloat(parts.at(15))};
    applyCamera(camera, position, quaternion, toFloat(parts.at(17)), toFloat(parts.at(19)), toFloat(parts.at(21)),
                toFloat(parts.at(23)));
    // A text of 24 or 25 parts has no extent: the height stays.
    if (parts.size() > 25)
        applyExtent(camera, parts.at(1), toFloat(parts.at(25)));
    viewer_->refreshScene();
}

// Reads a list in which each name is followed by its value. The names have no spaces, unlike the
// labels that cameraDescription writes, so the two formats are not interchangeable. Values are
// found by name, not by position.
void BaseViewerP::loadView(const QStringList& attributes)
{
    if (attributes.isEmpty())
        return;
    const auto value = [&attributes](const char* name) {
        const int index = attributes.indexOf(QString::fromLatin1(name));
        return index + 1 < attributes.size() ? attributes.at(index + 1) : QString();
    };
    const QString type = value("Cameratype");
    if (type == QLatin1String("OrthographicCamera"))
        viewer_->setCameraType(SoOrthographicCamera::getClassTypeId());
    else if (type == QLatin1String("PerspectiveCamera"))
        viewer_->setCameraType(SoPerspectiveCamera::getClassTypeId());
    SoCamera* camera = viewer_->getCamera();
    if (!camera)
        return;
    // Only the height of an orthographic camera is read; a perspective camera keeps its current
    // height angle.
    if (type == QLatin1String("OrthographicCamera"))
        applyExtent(camera, type, toFloat(value("height")));
    const float position[3] = {toFloat(value("positionx")), toFloat(value("positiony")),
                               toFloat(value("positionz"))};
    const float quaternion[4] = {toFloat(value("orientationx")), toFloat(value("orientationy")),
                                 toFloat(value("orientationz")), toFloat(value("orientationangle"))};
    applyCamera(camera, position, quaternion, toFloat(value("aspectratio")), toFloat(value("neardistance")),
                toFloat(value("fardistance")), toFloat(value("focaldistance")));
    viewer_->refreshScene();
}

void BaseViewerP::togglePerspectiveCamera(bool perspective)
{
    perspective ? perspectiveCamera() : orthographicCamera();
}

// Places the camera at the focal distance from the present focal point, on the side given by x, y
// and z, and turns it there. The caller must pass an angle that makes the camera look back along
// that offset. With (0, 0, 1) and angle 0, the camera sits on the +z side and looks down -z.
void BaseViewerP::axisView(float x, float y, float z, const float axis[3], float angle)
{
    SoCamera* camera = viewer_->getCamera();
    if (!camera)
        return;
    SbVec3f direction;
    camera->orientation.getValue().multVec(SbVec3f(0, 0, -1), direction);
    const float fd = camera->focalDistance.getValue();
    const SbVec3f focal = camera->position.getValue() + fd * direction;
    camera->position = focal + fd * SbVec3f(x, y, z);
    camera->orientation = SbRotation(SbVec3f(axis[0], axis[1], axis[2]), angle);
    viewer_->refreshScene();
}

// Turns the camera about its own line of sight. In Inventor the left factor of a rotation product
// is applied first, so the turn happens in camera space and both position and focal point stay.
void BaseViewerP::spin(float angle)
{
    if (SoCamera* camera = viewer_->getCamera())
        camera->orientation = SbRotation(SbVec3f(0, 0, 1), angle) * camera->orientation.getValue();
}

// These six views are named by axes and do not depend on which axis is up. The named views below
// pick one of them and, where z is up, may add a spin to bring the image upright.
void BaseViewerP::xyView() { axisView(0, 0, -1, yAxis, halfTurn); }
void BaseViewerP::yxView() { axisView(0, 0, 1, yAxis, 0.0f); }
void BaseViewerP::xzView() { axisView(0, 1, 0, xAxis, -halfTurn / 2); }
void BaseViewerP::zxView() { axisView(0, -1, 0, xAxis, halfTurn / 2); }
void BaseViewerP::yzView() { axisView(-1, 0, 0, yAxis, -halfTurn / 2); }
void BaseViewerP::zyView() { axisView(1, 0, 0, yAxis, halfTurn / 2); }

// With y up the camera looks down -y, with z up it looks down -z.
void BaseViewerP::topView()
{
    viewer_->yAxisUp() ? xzView() : yxView();
}

void BaseViewerP::bottomView()
{
    if (viewer_->yAxisUp())
        return zxView();
    xyView();
    spin(-halfTurn);
}

void BaseViewerP::frontView()
{
    viewer_->yAxisUp() ? yxView() : zxView();
}

void BaseViewerP::backView()
{
    if (viewer_->yAxisUp())
        return xyView();
    xzView();
    // With z up, xzView looks along -y with -z at the top of the image. The half turn brings +z to
    // the top.
    spin(halfTurn);
}

void BaseViewerP::leftView()
{
    yzView();
    // yzView has y at the top. With z up, a quarter turn clockwise of the camera brings z there;
    // rightView looks from the other side and needs the opposite sign.
    if (!viewer_->yAxisUp())
        spin(-halfTurn / 2);
}

void BaseViewerP::rightView()
{
    zyView();
    if (!viewer_->yAxisUp())
        spin(halfTurn / 2);
}

void BaseViewerP::perspectiveView()
{
    SoCamera* camera = viewer_->getCamera();
    if (!camera)
        return;
    SbVec3f direction;
    camera->orientation.getValue().multVec(SbVec3f(0, 0, -1), direction);
    const float fd = camera->focalDistance.getValue();
    // The position is only a start value above the focal point. The oblique direction comes from
    // the fixed rotation of one radian, and zoomAll then moves the camera along it to frame the
    // scene.
    camera->position = camera->position.getValue() + fd * direction + fd * SbVec3f(0, 1, 0);
    camera->orientation = SbRotation(SbVec3f(-0.2f, 0.33f, 0.1f), 1.0f);
    zoomAll();
}

void BaseViewerP::toggle3DView(bool on)
{
    // The display mode changes only if the setting allows it, but the camera moves in either case.
    // Switching off returns to the same view as frontView.
    if (clf::Settings::instance()->loadEnable3dView())
        viewer_->setDisplayMode(on ? 1 : 0);
    if (on)
        perspectiveView();
    else
        viewer_->yAxisUp() ? yxView() : zxView();
}

// Scales the view by exp(factor), so negative factors zoom in and equal steps in and out cancel.
// With -0.1 the factor is about 0.905: an orthographic height of 100 becomes about 90.5.
void BaseViewerP::zoomCamera(SoCamera* camera, float factor)
{
    if (!camera)
        return;
    const float a = std::exp(factor);
    if (camera->isOfType(SoOrthographicCamera::getClassTypeId())) {
        auto* ortho = static_cast<SoOrthographicCamera*>(camera);
        const float height = ortho->height.getValue() * a;
        // A height that overflows or collapses would leave no view.
        if (positiveFinite(height) && height <= 1e19f)
            ortho->height = height;
    } else {
        SbVec3f direction;
        camera->orientation.getValue().multVec(SbVec3f(0, 0, -1), direction);
        const float fd = camera->focalDistance.getValue();
        // A perspective camera moves along its line of sight so that the focal point stays in
        // place. With fd 10 and a factor of 0.905 it moves 0.95 forward, and the focal distance
        // becomes 9.05.
        const SbVec3f position = camera->position.getValue() - direction * (fd * a - fd);
        // Position and focal distance change together or not at all, or the focal point would
        // drift. A NaN fails the comparison too. The limit of 1e19 keeps its square, 1e38, within
        // the range of a float.
        if (position.length() <= 1e19f && positiveFinite(fd * a)) {
            camera->position = position;
            camera->focalDistance = fd * a;
        }
    }
    viewer_->refreshScene();
}

void BaseViewerP::zoom(float factor)
{
    zoomCamera(viewer_->getCamera(), factor);
}

void BaseViewerP::zoomIn() { zoom(-0.1f); }
void BaseViewerP::zoomOut() { zoom(0.1f); }

void BaseViewerP::zoomAll()
{
    viewer_->viewAll();
    viewer_->refreshScene();
    // A product can ask for a tighter or wider fit than viewAll gives; zero means no extra zoom.
    if (const double adjustment = clf::product().zoomAllAdjustment)
        zoom(static_cast<float>(adjustment));
    // Handles waiting events, including the repaint, before returning. Other slots can therefore
    // run inside this call, and callers should not expect unchanged state after it.
    QCoreApplication::processEvents();
}

void BaseViewerP::zoomSize(const clf::BoundingBox& size)
{
    SoCamera* camera = viewer_->getCamera();
    if (!camera)
        return;
    // The camera first looks from +z at the origin, so that the x and y extents of the box lie in
    // the image plane. A perspective camera is then framed on the whole model root, not on the
    // given size.
    camera->position.setValue(0, 0, 1);
    camera->pointAt(SbVec3f(0, 0, 0));
    if (camera->isOfType(SoOrthographicCamera::getClassTypeId()))
        fitOrthographic(camera, float(size.minX()), float(size.minY()), float(size.maxX()), float(size.maxY()));
    else
        camera->viewAll(BaseViewer::modelRoot(), viewer_->getViewportRegion(), 1.0f);
    viewer_->refreshScene();
}

// Projects both points, given as fractions of the view, on the plane at the focal distance and
// moves the camera by the opposite of their difference. What lies in that plane follows the
// pointer exactly.
void BaseViewerP::panCamera(SoCamera* camera, float aspect, const SbVec2f& current, const SbVec2f& previous)
{
    if (!camera)
        return;
    const SbViewVolume volume = camera->getViewVolume(aspect);
    const SbPlane plane = volume.getPlane(camera->focalDistance.getValue());
    SbLine line;
    SbVec3f now, before;
    volume.projectPointToLine(current, line);
    // The hit must be computed before line is reused for the previous point. If either line misses
    // the plane, its point is not set and the camera stays.
    const bool hitNow = plane.intersect(line, now);
    volume.projectPointToLine(previous, line);
    if (!hitNow || !plane.intersect(line, before))
        return;
    camera->position = camera->position.getValue() - (now - before);
    viewer_->refreshScene();
}

void BaseViewerP::panByStep(float dx, float dy)
{
    // A step is treated as a drag from the centre of the view: dx 0.1 moves the scene a tenth of
    // the view width to the right.
    panCamera(viewer_->getCamera(), viewer_->getViewportRegion().getViewportAspectRatio(),
              SbVec2f(0.5f + dx, 0.5f + dy), SbVec2f(0.5f, 0.5f));
}

// Turns the camera in its own axes around the focal point. The focal point is computed before the
// orientation changes, and the position is then set back from it along the new direction, so the
// distance stays the same.
void BaseViewerP::turn(const SbRotation& rotation)
{
    SoCamera* camera = viewer_->getCamera();
    if (!camera)
        return;
    SbVec3f direction;
    camera->orientation.getValue().multVec(SbVec3f(0, 0, -1), direction);
    const float fd = camera->focalDistance.getValue();
    const SbVec3f focal = camera->position.getValue() + fd * direction;
    camera->orientation = rotation * camera->orientation.getValue();
    camera->orientation.getValue().multVec(SbVec3f(0, 0, -1), direction);
    camera->position = focal - fd * direction;
    viewer_->refreshScene();
}

void BaseViewerP::rotateAboutX(const SbVec2f& current, const SbVec2f& previous)
{
    // Four radians per view height: a drag over a quarter of it turns the camera by one radian.
    turn(SbRotation(SbVec3f(1, 0, 0), 4.0f * (current[1] - previous[1])));
}

void BaseViewerP::rotateAboutY(const SbVec2f& current, const SbVec2f& previous)
{
    turn(SbRotation(SbVec3f(0, 1, 0), 4.0f * (previous[0] - current[0])));
}

void BaseViewerP::rotateCamera(const SbVec2f& current, const SbVec2f& previous)
{
    // Rotations do not commute. The second turn uses the camera axes as the first has left them,
    // so swapping the calls gives a slightly different result.
    rotateAboutX(current, previous);
    rotateAboutY(current, previous);
}

// Turns the view about the line of sight by the length of the drag. The larger of the two
// components decides the sign, with dy winning a tie, and positive reverses the sense.
void BaseViewerP::rotateAboutViewAxis(const SbVec2f& a, const SbVec2f& b, bool positive)
{
    const float dx = a[0] - b[0];
    const float dy = a[1] - b[1];
    float r = std::sqrt(dx * dx + dy * dy);
    if ((std::fabs(dy) >= std::fabs(dx) && dy < 0.0f) || (std::fabs(dy) < std::fabs(dx) && dx < 0.0f))
        r = -r;
    if (viewer_->isGaugeDrawn()) {
        // With the gauge drawn, an exactly horizontal or vertical drag is weighted by its distance
        // from 0.25. A drag from (0.5, 0.5) to (0.6, 0.5) has length 0.1 and weight 1, so 0.4
        // radians; at a height of 0.25 the weight is 0. Without the gauge the same drag gives
        // 0.44.
        if (a[1] == b[1])
            r *= std::fabs(std::fabs(a[1]) - 0.25f) * 4.0f;
        if (a[0] == b[0])
            r *= std::fabs(std::fabs(a[0]) - 0.25f) * 4.0f;
    } else {
        r *= 1.1f;
    }
    const float angle = positive ? 4.0f * r : -4.0f * r;
    // An angle that is not finite would destroy the orientation, and every later turn builds on
    // it.
    if (std::isfinite(angle))
        turn(SbRotation(SbVec3f(0, 0, 1), angle));
}

void BaseViewerP::startSmoothOrthographicFit(SoCamera* camera, const SbBox3f& box)
{
    if (!camera || box.isEmpty())
        return;
    SbVec3f direction;
    camera->orientation.getValue().multVec(SbVec3f(0, 0, -1), direction);
    // The view direction has length one, so the target lies one unit before the box centre. That
    // is enough for an orthographic camera, whose image size depends on height and not on
    // distance.
    const SbVec3f target = box.getCenter() - direction;
    float w, h, d;
    box.getSize(w, h, d);
    const float height = std::max(w, h);
    for (int i = 0; i < 3; ++i)
        moveTarget_[i] = target[i];
    moveTarget_[3] = height;
    const SbVec3f now = camera->position.getValue();
    // For another camera type the height counts as already reached, so its step becomes zero.
    const float currentHeight = camera->isOfType(SoOrthographicCamera::getClassTypeId())
                                    ? static_cast<SoOrthographicCamera*>(camera)->height.getValue()
                                    : height;
    startSmoothMove(std::fabs(target[0] - now[0]), std::fabs(target[1] - now[1]), std::fabs(target[2] - now[2]),
                    std::fabs(currentHeight - height), true);
}

void BaseViewerP::startSmoothPerspectiveFit(SoCamera* camera, const SbBox3f& box)
{
    if (!camera || box.isEmpty() || !camera->isOfType(SoPerspectiveCamera::getClassTypeId()))
        return;
    SbVec3f direction;
    camera->orientation.getValue().multVec(SbVec3f(0, 0, -1), direction);
    const float r = 0.5f * (box.getMax() - box.getMin()).length();
    // The reach is the full diagonal of the box. The target lies behind the centre against the
    // view direction, so the camera only moves and keeps its orientation and height angle.
    const float reach = 2.0f * r;
    const float angle = static_cast<SoPerspectiveCamera*>(camera)->heightAngle.getValue();
    const SbVec3f target = box.getCenter() - (reach / std::atan(angle) + reach) * direction;
    for (int i = 0; i < 3; ++i)
        moveTarget_[i] = target[i];
    const SbVec3f now = camera->position.getValue();
    startSmoothMove(std::fabs(target[0] - now[0]), std::fabs(target[1] - now[1]), std::fabs(target[2] - now[2]),
                    0.0f, false);
}

void BaseViewerP::startSmoothMove(float dx, float dy, float dz, float dh, bool orthographic)
{
    // Only one move runs at a time. The old timer is removed with its connection, since the new
    // move may need the other slot.
    if (moveTimer_) {
        moveTimer_->stop();
        moveTimer_->disconnect(this);
        delete moveTimer_;
    }
    moveTimer_ = new QTimer(this);
    connect(moveTimer_, &QTimer::timeout, this,
            orthographic ? &BaseViewerP::moveOCamerSlowly : &BaseViewerP::movePCamerSlowly);
    // Each tick covers 10 / moveInterval_ of the way. With an interval of 100 ms that is a tenth,
    // so ten ticks arrive; the interval must not be zero. The distances come in as absolute
    // values, and moveSlowly adds the sign.
    const double scale = 10.0 / moveInterval_;
    moveStep_[0] = float(dx * scale);
    moveStep_[1] = float(dy * scale);
    moveStep_[2] = float(dz * scale);
    moveStep_[3] = float(dh * scale);
    moveCount_ = 0;
    moveTimer_->start(int(moveInterval_));
}

void BaseViewerP::moveOCamerSlowly()
{
    moveSlowly(true);
}

void BaseViewerP::movePCamerSlowly()
{
    moveSlowly(false);
}

void BaseViewerP::moveSlowly(bool orthographic)
{
    const auto stop = [this] {
        if (moveTimer_)
            moveTimer_->stop();
    };
    // The limit of 14 ticks ends a move whose rounded values never meet the target, or one that
    // the user's own camera changes keep disturbing.
    if (++moveCount_ > 14)
        return stop();
    SoCamera* camera = viewer_->getCamera();
    if (!camera)
        return stop();
    const bool isOrtho = camera->isOfType(SoOrthographicCamera::getClassTypeId());
    // The camera type was switched during the move. The tick does nothing but is still counted, so
    // the timer ends at the limit. Passing this check makes the cast to an orthographic camera
    // below valid.
    if (orthographic && !isOrtho)
        return;
    // Position and target are compared at three decimals, as exact float equality might never be
    // reached after repeated steps.
    const auto round3 = [](float value) { return float(clf::roundToDecimals(value, 3)); };
    float target[3], now[3];
    const SbVec3f position = camera->position.getValue();
    for (int i = 0; i < 3; ++i) {
        target[i] = round3(moveTarget_[i]);
        now[i] = round3(position[i]);
    }
    auto* ortho = orthographic ? static_cast<SoOrthographicCamera*>(camera) : nullptr;
    const float height = ortho ? round3(ortho->height.getValue()) : 0.0f;
    if (target[0] == now[0] && target[1] == now[1] && target[2] == now[2] && (!ortho || moveTarget_[3] == height))
        return stop();
    const auto step = [](float from, float to, float stepSize) {
        const float diff = to - from;
        // A step larger than the remaining way lands on the target, so the camera does not swing
        // past it. From 9.5 to 10 with step 1 the result is 10; from 8 it is 9.
        return from + (stepSize > std::fabs(diff) ? diff : (diff < 0 ? -stepSize : stepSize));
    };
    camera->position.setValue(step(now[0], target[0], moveStep_[0]), step(now[1], target[1], moveStep_[1]),
                              step(now[2], target[2], moveStep_[2]));
    if (ortho) {
        const float next = step(height, moveTarget_[3], moveStep_[3]);
        if (positiveFinite(next))
            ortho->height = next;
    }
    viewer_->refreshScene();
}

// Fits an orthographic camera to a rectangle in the plane z = 0. The caller must have checked the
// type, as the camera is cast without a test.
void BaseViewerP::fitOrthographic(SoCamera* camera, float minX, float minY, float maxX, float maxY)
{
    const float w = maxX - minX;
    const float h = maxY - minY;
    float s = std::max(w, h);
    const float aspect = viewer_->getViewportRegion().getViewportAspectRatio();
    // Adds 3 percent when the box is upright in a wide view or wide in an upright one. For 100 by
    // 200 at aspect 1.5, s goes from 200 to 206. The test on h avoids a division by zero for a
    // flat box.
    if (h > 0.0f && ((aspect > 1.0f && w / h < 1.0f) || (aspect < 1.0f && w / h > 1.0f)))
        s += 0.03f * s;
    SbVec3f direction;
    camera->orientation.getValue().multVec(SbVec3f(0, 0, -1), direction);
    const SbVec3f centre(0.5f * (minX + maxX), 0.5f * (minY + maxY), 0.0f);
    if (positiveFinite(s))
        static_cast<SoOrthographicCamera*>(camera)->height = s;
    // The camera stands s before the centre, so near becomes about 0 and far 2 * s. With s 206
    // that gives a far distance of 412 and a focal distance of 206, which puts the focal point on
    // the centre for later turns.
    camera->position = centre - s * direction;
    const float distance = (camera->position.getValue() - centre).length();
    camera->nearDistance = distance - s;
    camera->farDistance = distance + s;
    camera->focalDistance = distance;
}

} // namespace clv
