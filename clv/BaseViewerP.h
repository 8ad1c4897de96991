#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <Inventor/SbLinear.h>

class QAction;
class QTimer;
class SoCamera;

namespace clf {
class BoundingBox;
}

namespace clv {

class BaseViewer;

// The examiner viewer's companion: its actions, the camera views and zooms,
// and the camera as text.
class BaseViewerP : public QObject {
    Q_OBJECT

public:
    explicit BaseViewerP(BaseViewer* viewer);

    QAction* togglePerspectiveAction() const { return togglePerspective_; }
    QAction* showAxisAction() const { return showAxis_; }
    QAction* toggle3DViewAction() const { return toggle3DView_; }

    // Label and value texts of the current camera.
    QStringList cameraDescription() const;
    // Applies the "camera" element's names and values; sets the type directly.
    void loadView(const QStringList& attributes);
    // Multiplies the orthographic height or the focal distance by e^factor.
    virtual void zoomCamera(SoCamera* camera, float factor);
    void zoom(float factor);
    // Moves the camera so that the scene follows the mouse from previous to current.
    void panCamera(SoCamera* camera, float aspect, const SbVec2f& current, const SbVec2f& previous);
    void panByStep(float dx, float dy);
    void rotateAboutX(const SbVec2f& current, const SbVec2f& previous);
    void rotateAboutY(const SbVec2f& current, const SbVec2f& previous);
    void rotateCamera(const SbVec2f& current, const SbVec2f& previous);
    // Turns the camera about its viewing axis, keeping the focal point.
    void spinCamera(float angle) { turn(SbRotation(SbVec3f(0, 0, 1), angle)); }
    // Smooth moves: a tenth of the way each 100 ms tick, at most 14 ticks.
    void startSmoothOrthographicFit(SoCamera* camera, const SbBox3f& box);
    void startSmoothPerspectiveFit(SoCamera* camera, const SbBox3f& box);
    void startSmoothMove(float dx, float dy, float dz, float dh, bool orthographic);
    int moveCount() const { return moveCount_; }
    QTimer* moveTimer() const { return moveTimer_; }
    void fitOrthographic(SoCamera* camera, float minX, float minY, float maxX, float maxY);

public slots:
    void xyView();
    void yxView();
    void xzView();
    void zxView();
    void yzView();
    void zyView();
    void topView();
    void bottomView();
    void leftView();
    void rightView();
    void frontView();
    void backView();
    void perspectiveView();
    void toggle3DView(bool on);
    void zoomAll();
    void zoomIn();
    void zoomOut();
    void zoomSize(const clf::BoundingBox& size);
    // Stores and answers the "||" text; the home position too.
    QString saveView();
    void resetView();
    void importView();
    void importView(const QString& cam);
    void togglePerspectiveCamera(bool perspective);
    void moveCameraUp() { panByStep(0.0f, 0.1f); }
    void moveCameraDown() { panByStep(0.0f, -0.1f); }
    void moveCameraRight() { panByStep(0.1f, 0.0f); }
    void moveCameraLeft() { panByStep(-0.1f, 0.0f); }
    void moveOCamerSlowly();
    void movePCamerSlowly();

private:
    // Keeps the focal point, puts the camera fd along the axis with this orientation.
    void axisView(float x, float y, float z, const float axis[3], float angle);
    void spin(float angle);
    // Turns the camera about its focal point.
    void turn(const SbRotation& rotation);

    BaseViewer* viewer_;
    QAction* togglePerspective_;
    QAction* showAxis_;
    QAction* toggle3DView_;
    static inline QString lastView_;
    float moveInterval_ = 100.0f;
    float moveTarget_[4] = {0, 0, 0, 0};
    float moveStep_[4] = {0, 0, 0, 0};
    int moveCount_ = 0;
    QTimer* moveTimer_ = nullptr;
    // One timer step; false when the move has ended.
    void moveSlowly(bool orthographic);
};

} // namespace clv
