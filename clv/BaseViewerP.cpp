/*
 * Moves the viewer's camera: standard views, drags, zooms, timed fits, and saving and loading as
 * text. The camera is fetched from the viewer for each operation and not kept, because changing
 * the camera type replaces the node. Views and rotations work about the focal point, the point at
 * focal distance along the line of sight, and recompute position and orientation together. A
 * smooth fit stores target and step sizes, and a timer then repeats small steps until the target
 * or a limit of ticks is reached. Most operations do nothing without a camera and end by asking
 * the viewer for a redraw.
 */
#include "clv/BaseViewerP.h"

#include "clv/BaseViewer.h"
#include "kernel/Settings.h"
#include "kernelObj/BoundingBox.h"
#include "kernelObj/Numeric.h"

#include <Inventor/SbBox3f.h>
#include <Inventor/SbLinear.h>
#include <Inventor/SbViewVolume.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>

#include <QAction>
#include <QCoreApplication>
#include <QTimer>

#include <cmath>

namespace clv {

namespace {

constexpr float pi = 3.1415927f;
const float xAxis[3] = {1, 0, 0};
const float yAxis[3] = {0, 1, 0};

// The order is part of the saved text: entry i + 1 labels value i of cameraDescription, and
// importView reads the values by position. Moving an entry would make older texts load wrongly.
const char* const labels[] = {"Camera type",        "position x ",      "position y ",     "position z ",
                              "orientation x ",     "orientation y ",   "orientation z ",  "orientation angle ",
                              "aspect ratio ",      "near distance ",   "far distance ",   "focal distance "};

QString number(float value)
{
    // Six significant digits, so a saved view is restored approximately: 1234567 becomes
    // 1.23457e+06.
    return QString::number(double(value), 'g', 6);
}

// A word becomes 0, as Qt converts it.
float toFloat(const QString& text)
{
    return text.toFloat();
}

bool positiveFinite(float value)
{
    // Not-a-number fails the test as well.
    return std::isfinite(value) && value > 0.0f;
}

// Sets what the texts give; an orientation of no length or not finite and a
// height, angle or aspect that is no positive number leave that value.
void applyCamera(SoCamera* camera, const float position[3], const float quaternion[4], float aspect, float nearD,
                 float farD, float focal)
{
    // The position is taken whole or not at all; one bad coordinate rejects the three.
    if (std::isfinite(position[0]) && std::isfinite(position[1]) && std::isfinite(position[2]))
        camera->position.setValue(position);
    // The quaternion need not have length 1, since setting the rotation normalises it, which a
    // zero length would make impossible.
    const float length = std::sqrt(quaternion[0] * quaternion[0] + quaternion[1] * quaternion[1] +
                                   quaternion[2] * quaternion[2] + quaternion[3] * quaternion[3]);
    if (std::isfinite(length) && length > 0.0f)
        camera->orientation.setValue(quaternion);
    if (positiveFinite(aspect))
        camera->aspectRatio = aspect;
    // Near and far may be zero or negative, as an orthographic camera can also show what lies
    // behind its position.
    if (std::isfinite(nearD))
        camera->nearDistance = nearD;
    if (std::isfinite(farD))
        camera->farDistance = farD;
    if (std::isfinite(focal))
        camera->focalDistance = focal;
}

// The type named in the text and the real camera have to agree: a height is a world length and a
// height angle is in radians, so one must not land in the other.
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

// The actions are children of this object and go with it. The object itself has no parent; the
// viewer deletes it.
BaseViewerP::BaseViewerP(BaseViewer* viewer) : QObject(nullptr), viewer_(viewer)
{
    togglePerspective_ = new QAction(tr("Toggle Perspective"), this);
    togglePerspective_->setCheckable(true);
    connect(togglePerspective_, &QAction::toggled, this, &BaseViewerP::togglePerspectiveCamera);
    showAxis_ = new QAction(tr("Show Global Axis"), this);
    showAxis_->setCheckable(true);
    toggle3DView_ = new QAction(tr("3D View"), this);
    toggle3DView_->setCheckable(true);
    connect(toggle3DView_, &QAction::toggled, this, &BaseViewerP::toggle3DView);
}

// Gives 26 texts, labels and values in turn: the camera type, eleven numbers and the extent.
// Number i stands at 2i + 3, so the position is at 3, 5 and 7 and the focal distance at 23. Other
// camera types end after 24.
QStringList BaseViewerP::cameraDescription() const
{
    QStringList list;
    SoCamera* camera = viewer_->getCamera();
    if (!camera)
        return list;
    float values[11];
    camera->position.getValue().getValue(values[0], values[1], values[2]);
    // These are the four quaternion components; the one labelled as the angle is the last of them,
    // not an angle in radians.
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

// Stores the view twice: as the home position that resetView returns to, and as the text that
// importView without an argument reads.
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
    // The highest index read without a further check is 23, hence at least 24 parts.
    if (parts.size() < 24 || parts.at(0) != QLatin1String("Camera type"))
        return;
    SoCamera* camera = viewer_->getCamera();
    if (!camera)
        return;
    // Going through the action keeps its check mark in step: the trigger flips it, and the toggled
    // signal changes the camera type.
    if (parts.at(1) != QLatin1String(camera->getTypeId().getName().getString()))
        togglePerspective_->trigger();
    // The switch may have replaced the camera node, so the earlier pointer must not be used any
    // more.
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

// Reads a flat list in which a name is followed by its value. Names have to match exactly and are
// written without the blanks that cameraDescription uses, so the two formats are not
// interchangeable.
void BaseViewerP::loadView(const QStringList& attributes)
{
    if (attributes.isEmpty())
        return;
    const auto value = [&attributes](const char* name) {
        const int index = attributes.indexOf(QString::fromLatin1(name));
        return index + 1 < attributes.size() ? attributes.at(index + 1) : QString();
    };
    // The type comes first, because changing it replaces the camera that the other values are
    // written to. An unknown type keeps the present camera.
    const QString type = value("Cameratype");
    if (type == QLatin1String("OrthographicCamera"))
        viewer_->setCameraType(SoOrthographicCamera::getClassTypeId());
    else if (type == QLatin1String("PerspectiveCamera"))
        viewer_->setCameraType(SoPerspectiveCamera::getClassTypeId());
    SoCamera* camera = viewer_->getCamera();
    if (!camera)
        return;
    // An extent is read for the orthographic type alone; a perspective camera keeps its height
    // angle.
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
    viewer_->setCameraType(perspective ? SoPerspectiveCamera::getClassTypeId()
                                       : SoOrthographicCamera::getClassTypeId());
    viewer_->refreshScene();
}

// The vector (x, y, z) is the unit direction from the focal point to the camera, and axis and
// angle have to turn the camera to look the opposite way, or the model leaves the view. With the
// camera at (0, 0, 10) and focal distance 10 the focal point is the origin, and xzView moves the
// camera to (0, 10, 0) looking down.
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

// Coin applies the left factor first, so the turn is about the camera's own z axis, the line of
// sight. The picture rotates while position and direction stay.
void BaseViewerP::spin(float angle)
{
    if (SoCamera* camera = viewer_->getCamera())
        camera->orientation = SbRotation(SbVec3f(0, 0, 1), angle) * camera->orientation.getValue();
}

// The first two views face each other along z: xyView looks from -z and shows x pointing left,
// yxView looks from +z with x pointing right. Both have y upwards.
void BaseViewerP::xyView() { axisView(0, 0, -1, yAxis, pi); }
void BaseViewerP::yxView() { axisView(0, 0, 1, yAxis, 0.0f); }
void BaseViewerP::xzView() { axisView(0, 1, 0, xAxis, -pi / 2); }
void BaseViewerP::zxView() { axisView(0, -1, 0, xAxis, pi / 2); }
void BaseViewerP::yzView() { axisView(-1, 0, 0, yAxis, -pi / 2); }
void BaseViewerP::zyView() { axisView(1, 0, 0, yAxis, pi / 2); }

// Looks down the axis that counts as up: from +y when y is up, otherwise from +z.
void BaseViewerP::topView()
{
    viewer_->yAxisUp() ? xzView() : yxView();
}

void BaseViewerP::bottomView()
{
    if (viewer_->yAxisUp())
        return zxView();
    xyView();
    // xyView shows x pointing left; the half turn brings it back to the right, with y pointing
    // down.
    spin(-pi);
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
    // With z up, xzView looks from +y and has -z at the top; the half turn puts +z there.
    spin(pi);
}

void BaseViewerP::leftView()
{
    yzView();
    // yzView has y at the top and z to the right, so a quarter turn is needed to bring z to the
    // top. rightView sees z on the left and turns the other way.
    if (!viewer_->yAxisUp())
        spin(-pi / 2);
}

void BaseViewerP::rightView()
{
    zyView();
    if (!viewer_->yAxisUp())
        spin(pi / 2);
}

// Sets an oblique direction and fits the model; the camera type stays as it is. The orientation is
// what lasts, since the fit in zoomAll places the camera anew along it.
void BaseViewerP::perspectiveView()
{
    SoCamera* camera = viewer_->getCamera();
    if (!camera)
        return;
    SbVec3f direction;
    camera->orientation.getValue().multVec(SbVec3f(0, 0, -1), direction);
    const float fd = camera->focalDistance.getValue();
    camera->position = camera->position.getValue() + fd * direction + fd * SbVec3f(0, 1, 0);
    camera->orientation = SbRotation(SbVec3f(-0.2f, 0.33f, 0.1f), 1.0f);
    zoomAll();
}

void BaseViewerP::toggle3DView(bool on)
{
    // The setting decides whether the display mode changes; the camera moves in either case.
    if (clf::Settings::instance()->loadEnable3dView())
        viewer_->setDisplayMode(on ? 1 : 0);
    if (on)
        perspectiveView();
    else
        viewer_->yAxisUp() ? yxView() : zxView();
}

// Scales the view by exp(factor), so negative factors zoom in and successive factors add up. An
// orthographic camera changes its height; others move along the line of sight.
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
        // The focal point stays fixed: with focal distance 10 and factor -0.1 the scale is 0.905,
        // the camera advances by 0.95 and the distance becomes 9.05.
        const SbVec3f position = camera->position.getValue() - direction * (fd * a - fd);
        // Position and focal distance change together or not at all, otherwise the focal point
        // would shift. The limit of 1e19 has a square that still fits into a float.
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

// One step in shows about 90.5 percent of the former extent, one step out 110.5; the two cancel
// each other.
void BaseViewerP::zoomIn() { zoom(-0.1f); }
void BaseViewerP::zoomOut() { zoom(0.1f); }

void BaseViewerP::zoomAll()
{
    viewer_->viewAll();
    viewer_->refreshScene();
    // Under this application name the fitted view is tightened further, to exp(-0.3), about 74
    // percent.
    if (QCoreApplication::applicationName() == QLatin1String("vorn"))
        zoom(-0.3f);
    // Pending events run before the return, so a caller has to expect other slots and input
    // handlers to be entered here.
    QCoreApplication::processEvents();
}

// Looks straight down the z axis onto the x-y plane. An orthographic camera is fitted to the given
// box; other cameras are fitted to the whole model root instead.
void BaseViewerP::zoomSize(const clf::BoundingBox& size)
{
    SoCamera* camera = viewer_->getCamera();
    if (!camera)
        return;
    camera->position.setValue(0, 0, 1);
    // The direction has to be set before the fit, which reads it to place the camera.
    camera->pointAt(SbVec3f(0, 0, 0));
    if (camera->isOfType(SoOrthographicCamera::getClassTypeId()))
        fitOrthographic(camera, float(size.minX()), float(size.minY()), float(size.maxX()), float(size.maxY()));
    else
        camera->viewAll(BaseViewer::modelRoot(), viewer_->getViewportRegion(), 1.0f);
    viewer_->refreshScene();
}

// Projects both cursor positions onto the plane at focal distance and moves the camera by the
// opposite of their difference, so the point grabbed stays under the cursor. In an orthographic
// view 100 wide, a step from 0.5 to 0.6 moves the camera 10 to the left.
void BaseViewerP::panCamera(SoCamera* camera, float aspect, const SbVec2f& current, const SbVec2f& previous)
{
    if (!camera)
        return;
    // One volume serves both projections; taking it again after a move would measure them in
    // different views.
    const SbViewVolume volume = camera->getViewVolume(aspect);
    const SbPlane plane = volume.getPlane(camera->focalDistance.getValue());
    SbLine line;
    SbVec3f now, before;
    volume.projectPointToLine(current, line);
    const bool hitNow = plane.intersect(line, now);
    volume.projectPointToLine(previous, line);
    if (!hitNow || !plane.intersect(line, before))
        return;
    camera->position = camera->position.getValue() - (now - before);
    viewer_->refreshScene();
}

// A step in fractions of the view, measured from its centre: dx = 0.25 pans by a quarter of the
// width.
void BaseViewerP::panByStep(float dx, float dy)
{
    panCamera(viewer_->getCamera(), viewer_->getViewportRegion().getViewportAspectRatio(),
              SbVec2f(0.5f + dx, 0.5f + dy), SbVec2f(0.5f, 0.5f));
}

// Turns the camera in its own axes about the focal point. That point is computed from the old
// orientation first; the position then follows from the new one, at the same distance.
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
    // A drag over the full height turns by 4 radians, so a quarter of it gives 1 radian, about 57
    // degrees.
    turn(SbRotation(SbVec3f(1, 0, 0), 4.0f * (current[1] - previous[1])));
}

void BaseViewerP::rotateAboutY(const SbVec2f& current, const SbVec2f& previous)
{
    // The difference is reversed compared with rotateAboutX, so that the model follows the cursor
    // sideways as well.
    turn(SbRotation(SbVec3f(0, 1, 0), 4.0f * (previous[0] - current[0])));
}

void BaseViewerP::rotateCamera(const SbVec2f& current, const SbVec2f& previous)
{
    rotateAboutX(current, previous);
    // This second turn uses the y axis as already tilted by the first, so swapping the two calls
    // would give a slightly different result.
    rotateAboutY(current, previous);
}

// Aims at a position one unit before the box centre, with the direction unchanged. The height is
// the larger of the extents in x and y, whatever the viewing direction: a box of 20 by 10 by 3
// gives 20.
void BaseViewerP::startSmoothOrthographicFit(SoCamera* camera, const SbBox3f& box)
{
    if (!camera || box.isEmpty())
        return;
    SbVec3f direction;
    camera->orientation.getValue().multVec(SbVec3f(0, 0, -1), direction);
    const SbVec3f target = box.getCenter() - direction;
    float w, h, d;
    box.getSize(w, h, d);
    const float height = std::max(w, h);
    for (int i = 0; i < 3; ++i)
        moveTarget_[i] = target[i];
    moveTarget_[3] = height;
    const SbVec3f now = camera->position.getValue();
    // Another camera type has no height, and the difference passed on is then 0.
    const float currentHeight = camera->isOfType(SoOrthographicCamera::getClassTypeId())
                                    ? static_cast<SoOrthographicCamera*>(camera)->height.getValue()
                                    : height;
    startSmoothMove(std::fabs(target[0] - now[0]), std::fabs(target[1] - now[1]), std::fabs(target[2] - now[2]),
                    std::fabs(currentHeight - height), true);
}

void BaseViewerP::startSmoothPerspectiveFit(SoCamera* camera, const SbBox3f& box)
{
    // Covers the null camera and camera types other than the two handled, which zoomToSelection
    // passes on unchecked.
    if (!camera || box.isEmpty() || !camera->isOfType(SoPerspectiveCamera::getClassTypeId()))
        return;
    SbVec3f direction;
    camera->orientation.getValue().multVec(SbVec3f(0, 0, -1), direction);
    const float r = 0.5f * (box.getMax() - box.getMin()).length();
    const float reach = 2.0f * r;
    const float angle = static_cast<SoPerspectiveCamera*>(camera)->heightAngle.getValue();
    // The distance grows with the box diagonal: a diagonal of 10 and a height angle of 0.785 give
    // about 15 + 10 = 25 from the centre.
    const SbVec3f target = box.getCenter() - (reach / std::atan(angle) + reach) * direction;
    for (int i = 0; i < 3; ++i)
        moveTarget_[i] = target[i];
    const SbVec3f now = camera->position.getValue();
    startSmoothMove(std::fabs(target[0] - now[0]), std::fabs(target[1] - now[1]), std::fabs(target[2] - now[2]),
                    0.0f, false);
}

// Takes absolute distances; moveSlowly finds the sign at each tick. The targets in moveTarget_
// have to be set before.
void BaseViewerP::startSmoothMove(float dx, float dy, float dz, float dh, bool orthographic)
{
    // A new move replaces a running one, so two timers do not pull the camera towards different
    // targets.
    if (moveTimer_) {
        moveTimer_->stop();
        moveTimer_->disconnect(this);
        delete moveTimer_;
    }
    moveTimer_ = new QTimer(this);
    connect(moveTimer_, &QTimer::timeout, this,
            orthographic ? &BaseViewerP::moveOCamerSlowly : &BaseViewerP::movePCamerSlowly);
    // The share of the way covered per tick. An interval of 100 would give a tenth and arrive
    // after ten ticks; with the limit of 14 ticks the way is covered for intervals up to 140.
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
    // The limit ends a move that does not meet its target exactly, for example because the user
    // moves the camera meanwhile.
    if (++moveCount_ > 14)
        return stop();
    SoCamera* camera = viewer_->getCamera();
    if (!camera)
        return stop();
    const bool isOrtho = camera->isOfType(SoOrthographicCamera::getClassTypeId());
    // The camera type has changed during the move: nothing is moved, and the ticks run out at the
    // limit.
    if (orthographic && !isOrtho)
        return;
    // Positions are compared at three decimals, so that float noise does not keep the move from
    // counting as finished.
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
    // The last step is shortened so that the target is met and not passed: from 0 to 10 in steps
    // of 3 the values are 3, 6, 9 and 10.
    const auto step = [](float from, float to, float stepSize) {
        const float diff = to - from;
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

// The camera has to be orthographic, since it is cast without a check here. Its orientation is
// kept and must already be set.
void BaseViewerP::fitOrthographic(SoCamera* camera, float minX, float minY, float maxX, float maxY)
{
    const float w = maxX - minX;
    const float h = maxY - minY;
    float s = std::max(w, h);
    const float aspect = viewer_->getViewportRegion().getViewportAspectRatio();
    // Adds 3 percent when box and view have opposite shapes, one upright and one wide: a box of
    // 100 by 200 in a wide view gives 206. A box without height is excluded, as it would divide by
    // zero.
    if (h > 0.0f && ((aspect > 1.0f && w / h < 1.0f) || (aspect < 1.0f && w / h > 1.0f)))
        s += 0.03f * s;
    SbVec3f direction;
    camera->orientation.getValue().multVec(SbVec3f(0, 0, -1), direction);
    const SbVec3f centre(0.5f * (minX + maxX), 0.5f * (minY + maxY), 0.0f);
    // A box shrunk to a point gives 0 here and keeps the former height.
    if (positiveFinite(s))
        static_cast<SoOrthographicCamera*>(camera)->height = s;
    camera->position = centre - s * direction;
    const float distance = (camera->position.getValue() - centre).length();
    // The camera stands s away from the centre, and the clipping planes enclose s on either side
    // of it: for s = 206 near is 0 and far is 412.
    camera->nearDistance = distance - s;
    camera->farDistance = distance + s;
    camera->focalDistance = distance;
}

} // namespace clv
