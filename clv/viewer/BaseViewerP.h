#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <Inventor/SbLinear.h>

class QAction;
class QActionGroup;
class QMenu;
class QTimer;
class SoCamera;

namespace clf {
class BoundingBox;
}

namespace clv {

class BaseViewer;
class FileDialog;

// The examiner viewer's companion: its actions, the camera views and zooms,
// and the camera as text.
class BaseViewerP : public QObject {
    Q_OBJECT

public:
    explicit BaseViewerP(BaseViewer* viewer);
    ~BaseViewerP() override;

    // The context menu and its actions, made once; the texts set again on retranslation.
    void buildMenu();
    void retranslateUi();
    QMenu* contextMenu() const { return menu_; }
    QActionGroup* selectionTypeGroup() const { return selectionTypeGroup_; }
    QActionGroup* selectionPolicyGroup() const { return selectionPolicyGroup_; }
    QActionGroup* viewModeGroup() const { return viewModeGroup_; }
    // The action of an interaction mode (0 select … 8 zoom), null before the menu.
    QAction* modeAction(int mode) const;
    QAction* clickAction() const { return click_; }
    QAction* rectangleAction() const { return rectangle_; }
    QAction* lassoAction() const { return lasso_; }
    QAction* singleSelectionAction() const { return singleSelection_; }
    QAction* multipleSelectionAction() const { return multipleSelection_; }
    QAction* exitAction() const { return exit_; }
    QAction* zoomInAction() const { return zoomIn_; }
    QAction* zoomOutAction() const { return zoomOut_; }
    QAction* zoomAllAction() const { return zoomAll_; }
    QAction* saveCameraAction() const { return saveCamera_; }
    QAction* loadCameraAction() const { return loadCamera_; }
    QAction* importCameraAction() const { return importCamera_; }
    QAction* view3DAction() const { return view3D_; }
    QAction* exportToIvAction() const { return exportToIv_; }
    QAction* saveImageAction() const { return saveImage_; }
    // Top, Bottom, Right, Left, Front, Back.
    QAction* namedViewAction(int index) const { return index >= 0 && index < 6 ? namedViews_[index] : nullptr; }
    // High, high wire, normal, normal wire, low, low wire.
    QAction* renderStyleAction(int index) const { return index >= 0 && index < 6 ? renderStyles_[index] : nullptr; }
    QAction* togglePerspectiveAction() const { return togglePerspective_; }
    QAction* showAxisAction() const { return showAxis_; }
    QAction* toggle3DViewAction() const { return toggle3DView_; }
    FileDialog* exportSceneDialog() const { return exportSceneDialog_; }
    FileDialog* saveImageDialog() const { return saveImageDialog_; }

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
    // A drag from b to a about the viewing axis; positive chooses the sense.
    void rotateAboutViewAxis(const SbVec2f& a, const SbVec2f& b, bool positive);
    // Smooth moves: a tenth of the way each 100 ms tick, at most 14 ticks.
    void startSmoothOrthographicFit(SoCamera* camera, const SbBox3f& box);
    void startSmoothPerspectiveFit(SoCamera* camera, const SbBox3f& box);
    void startSmoothMove(float dx, float dy, float dz, float dh, bool orthographic);
    int moveCount() const { return moveCount_; }
    QTimer* moveTimer() const { return moveTimer_; }
    void fitOrthographic(SoCamera* camera, float minX, float minY, float maxX, float maxY);

public slots:
    // A navigation mode unchecks the selection type; a selection type returns to select mode.
    void disableSelect(QAction* act);
    void enableSelect();
    void tmp1();
    void tmp2() {}
    void tmp3() {}
    void tmp4() {}
    void exportToVi();
    void exportImageToFile();
    void stillStyleHigh();
    void stillStyleHighWire();
    void stillStyleNormal();
    void stillStyleWire();
    void stillStyleLow();
    void stillStyleLowWire();
    void animatingStyleSame();
    void animatingStyleWire();
    void animatingStyleLow();
    void animatingStyleLowWire();
    void showAxis(bool on);
    void togglePerspectiveCamera() { togglePerspectiveCamera(true); }
    void perspectiveCamera();
    void orthographicCamera();
    // The hatch of every scene polygon: modulated by the light when on, else decal.
    void toggleSpotlight(bool on);
    void toggleSpotlight() { toggleSpotlight(false); }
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
    void stillStyle(int index, int style, int passes);
    QAction* makeAction(bool checkable, QActionGroup* group = nullptr);

    // Keeps the focal point, puts the camera fd along the axis with this orientation.
    void axisView(float x, float y, float z, const float axis[3], float angle);
    void spin(float angle);
    // Turns the camera about its focal point.
    void turn(const SbRotation& rotation);

    BaseViewer* viewer_;
    QAction* togglePerspective_;
    QAction* showAxis_;
    QAction* toggle3DView_;
    QMenu* menu_ = nullptr;
    QMenu* selectMenu_ = nullptr;
    QMenu* rotateMenu_ = nullptr;
    QMenu* zoomMenu_ = nullptr;
    QMenu* viewMenu_ = nullptr;
    QMenu* renderMenu_ = nullptr;
    QActionGroup* selectionTypeGroup_ = nullptr;
    QActionGroup* selectionPolicyGroup_ = nullptr;
    QActionGroup* viewModeGroup_ = nullptr;
    QActionGroup* renderGroup_ = nullptr;
    QAction* exit_ = nullptr;
    QAction* select_ = nullptr;
    QAction* click_ = nullptr;
    QAction* rectangle_ = nullptr;
    QAction* lasso_ = nullptr;
    QAction* singleSelection_ = nullptr;
    QAction* multipleSelection_ = nullptr;
    QAction* pan_ = nullptr;
    QAction* seek_ = nullptr;
    QAction* rotate_ = nullptr;
    QAction* rotate3D_ = nullptr;
    QAction* rotateX_ = nullptr;
    QAction* rotateY_ = nullptr;
    QAction* rotateZ_ = nullptr;
    QAction* zoomMode_ = nullptr;
    QAction* zoomIn_ = nullptr;
    QAction* zoomOut_ = nullptr;
    QAction* zoomAll_ = nullptr;
    QAction* saveCamera_ = nullptr;
    QAction* loadCamera_ = nullptr;
    QAction* importCamera_ = nullptr;
    QAction* namedViews_[6] = {};
    QAction* view3D_ = nullptr;
    QAction* renderStyles_[6] = {};
    QAction* exportToIv_ = nullptr;
    QAction* saveImage_ = nullptr;
    FileDialog* exportSceneDialog_ = nullptr;
    FileDialog* saveImageDialog_ = nullptr;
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
