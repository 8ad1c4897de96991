#pragma once

#include <Inventor/SbBox3f.h>
#include <Inventor/SbRotation.h>

#include "platform/imagekit/FrameImage.h"

#include <Inventor/Qt/viewers/SoQtExaminerViewer.h>

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <memory>

class QAction;
class QCursor;
class QMouseEvent;
class QWheelEvent;
class QWidget;
class SoCamera;
class SoDrawStyle;
class SoFontStyle;
class SoPath;
class SoScale;
class SoTranslation;
class SoGroup;
class SoNode;
class SoSelection;
class SoSeparator;
class SoSwitch;
class SoText2;

namespace clf {
class BoundingBox;
class Shape;
}

namespace so {
class Base;
}


namespace clv {

class AnimationFrames;
class BaseSelection;
class BaseViewerP;
class Form;
class LassoDialog;
class ScenarioTabs;

// The 3D view of the main window: an examiner viewer of the Coin scene that
// holds the model root under its selection node, with head-up texts before
// the camera and the scenario tab bar below it.
class BaseViewer : public QObject, public SoQtExaminerViewer {
    Q_OBJECT

public:
    // The container gets a vertical layout holding the view and the tab bar.
    BaseViewer(QWidget* container, int viewCount, Form* mainWindow = nullptr);
    ~BaseViewer() override;

    // The most recently made viewer while it lives.
    static BaseViewer* current() { return current_; }
    // The separator every scene object of the model hangs under.
    static SoSeparator* modelRoot();

    BaseViewerP* companion() const { return companion_; }
    ScenarioTabs* scenarioTabs() const { return tabs_; }
    SoSwitch* rootSwitch() const { return rootSwitch_; }
    SoSeparator* sceneRoot() const { return sceneRoot_; }
    SoGroup* backgroundGroup() const { return background_; }
    BaseSelection* selectionNode() const { return selection_; }
    LassoDialog* lassoDialog() const;
    Form* mainWindow() const { return mainWindow_; }
    SoGroup* unselectableGroup() const { return unselectable_; }
    // Draws the model translated by (x, y): while a solve works in the slab's
    // own frame, the slab stays where the user drew it and the camera looks.
    void setDrawingOffset(double x, double y);

    void setViewCount(int count) { viewCount_ = count; }
    int viewCount() const { return viewCount_; }
    void setYAxisUp(bool up) { yAxisUp_ = up; }
    bool yAxisUp() const { return yAxisUp_; }
    void setRedrawEnabled(bool on) { redrawEnabled_ = on; }
    bool redrawEnabled() const { return redrawEnabled_; }
    void setDisplayMode(int mode) { displayMode_ = mode; }
    int displayMode() const { return displayMode_; }

    void addToModelRoot(SoNode* node);
    void removeFromModelRoot(SoNode* node);
    void addUnselectableNode(SoNode* node);
    bool removeUnselectableNode(SoNode* node);
    // Empties the model root.
    virtual void rebuildModelRoot();
    // Makes an imported scene the scene graph.
    void showImportedScene(SoSeparator* scene);

    // Overlay A (top left, black, lines), overlay C (top right, grey).
    void setInfoLine(const QString& text, int index);
    QStringList infoLines() const;
    void setOverlayText(const QString& text);

    // The model root rendered off the screen; the corners of what it covers.
    virtual QImage renderImage(int width, int height, QPointF* topLeft, QPointF* bottomRight, bool withAlpha,
                       bool useCameraOrientation, bool skip);
    // Point size and line width that look alike at any zoom.
    void pointAndLineSize(float& pointSize, float& lineWidth);
    // The scene as an Open Inventor file; false when it cannot be written.
    virtual bool exportScene(const QString& fileName);
    // A fitted orthographic PostScript page of the model.
    virtual bool exportEps(const QString& fileName);

    // A smooth move to the selected objects (the project's box when the
    // project itself is selected), or to the whole scene when nothing is
    // selected; nothing for an empty or point-sized box.
    void zoomToSelection();
    // The model root's box; the project's, at least 0.1 deep (the scene's
    // without a project); the selected objects', all zero when there is none.
    SbBox3f sceneBoundingBox() const;
    SbBox3f projectBox() const;
    SbBox3f selectionBox() const;
    // The project's box flattened into the plan, fitted by the camera.
    void viewAllInPlan();
    // Whether viewAll fits the plan (viewAllInPlan) rather than the scene.
    void setViewAllInPlanFlag(bool inPlan) { viewAllInPlan_ = inPlan; }
    bool viewAllInPlanFlag() const { return viewAllInPlan_; }
    // Empties the group of scene parts that picking passes over.
    void clearUnselectableGroup();
    // Font sizes, in points, of overlay A's lines and of the legend's font
    // (overlay D and the caption); the other texts keep the default size.
    void setOverlayFontSize(float size);
    void setLegendFontSize(float size);
    float overlayFontSize() const;
    float legendFontSize() const;
    virtual void refreshScene();
    // Adds what is being drawn to the model; the drawing viewers draw.
    virtual void commitDrawnObject() {}
    void forceRedraw();
    // Fits the camera to the model (the plan when the flag asks). The fit
    // holds until the camera moves: a view that changes size before (the
    // window laid out, maximised by the window manager) is fitted again.
    void viewAll() override;
    // Selects or deselects a scene object's node in the selection node, as a
    // pick would (the model's selection, coming from an explorer, reaching the view).
    void selectSceneObject(so::Base* scene);
    void deselectSceneObject(so::Base* scene);
    // The process-wide list of selected shapes, each at most once.
    static void addSelectedShape(clf::Shape* shape);
    static void removeSelectedShape(clf::Shape* shape);
    static void clearSelectedShapes();
    static const QList<clf::Shape*>& selectedShapes();

    void rememberCamera();
    void restoreCamera();

    // Set while the animation command records its frames: the first frame
    // after clearScene is fitted to the scene, later ones keep its framing.
    static inline bool recordingAnimation = false;
    // The model rendered square, exportedImageWidth pixels a side.
    kit::FrameImage grabFrame();
    AnimationFrames& animationFrames() { return *frames_; }
    void captureInitialFrame();
    void captureInitialFrameWithNodes();
    void captureInterimFrame();
    void captureFinalFrame();
    // Drops the final frames (withImages: every recorded picture) and fits
    // the next frame to the scene again.
    void clearScene(bool withImages);
    bool hasNoFrames() const;
    // The animation file from the recorded frames; false when none was written.
    bool createAnimation(const QString& fileName);

    // 0 select, 1 pan, 2 rotate (gauge), 3-5 about x, y, z, 6 rotate 3D, 7 seek, 8 zoom;
    // through the mode's action when there is one. 9 draw (a drawing
    // viewer's) triggers no action.
    static constexpr int drawInteractionMode = 9;
    virtual void setInteractionMode(int mode);
    int interactionMode() const { return mode_; }

    // The rotation gauge: its diameter in device pixels, whether it is drawn
    // and whether the gauge chooses the rotation.
    int gaugeDiameter() const { return gaugeDiameter_; }
    bool isGaugeDrawn() const { return gaugeDrawn_; }
    bool isGaugeRotationActive() const { return gaugeRotation_; }
    // Whether a picking gesture (a lasso between clicks) is in progress.
    bool isGestureInProgress() const { return gestureInProgress_; }
    static bool isCtrlHeld() { return ctrlHeld_; }

    // The point of the drawing plane (z = 0) under a pixel of the GL area;
    // false when the line of sight misses it.
    bool worldPointAt(int x, int y, SbVec3f& point) const;
    // Tells the main window the plan position under the cursor ((0, 0) off the plane).
    void reportCursorPosition(const QPoint& pixel);
    // What the drawing viewer sets while it draws.
    void setComponentCursor(const QCursor& cursor);
    void resetCursor();
    // A rectangle selection gives way to clicks while drawing, and comes back.
    void suspendRectangleSelection();
    void restoreRectangleSelection();

    // Further entries of the context menu (a drawing viewer's).
    void insertMenuAction(QAction* action, int index);
    void addToActionGroup(QAction* action);
    // The object functions of the first selected object, or of the project.
    void updateObjectFunctionActions();
    const QList<QAction*>& objectFunctionActions() const { return functionActions_; }

public slots:
    void selectModeAction();
    void panMode() { changeMode(1); }
    void rotateMode() { changeMode(2); }
    void rotateXMode() { changeMode(3); }
    void rotateYMode() { changeMode(4); }
    void rotateZMode() { changeMode(5); }
    void rotate3DMode() { changeMode(6); }
    void seekMode() { changeMode(7); }
    void zoomMode() { changeMode(8); }
    void showSpotlight();
    void hideSpotlight();
    // Selection policy and picking kind, remembered in the settings.
    void singleSelection();
    void multipleSelection();
    void click();
    void rectangle();
    void lasso();
    // Deselects every node (each through the deselection callback) and
    // empties the list of selected shapes.
    void deselectAll();

protected:
    void actualRedraw() override;
    void sizeChanged(const SbVec2s& size) override;
    void processEvent(QEvent* event) override;
    // A drag step from the previous to the new normalised position.
    virtual void navigate(const SbVec2f& position);
    virtual void showContextMenu(QMouseEvent* event);
    // A click in seek mode: seeks to the pixel under the cursor.
    virtual void seekToPoint(QMouseEvent* event);
    using SoQtExaminerViewer::seekToPoint;
    // What a finished seek leaves: the pan mode, through its action.
    virtual void enterPanMode();
    virtual void selectionFinished() {}
    // The interaction mode's value alone: no action runs.
    void setInteractionModeValue(int mode) { mode_ = mode; }
    virtual void clearActionsSeparator() {}

private:
    // The event's position in the GL area, normalised (0..1, y upwards).
    SbVec2f normalised(const QPoint& pixel) const;
    // The event's position in device pixels from the GL area's centre (y down).
    QPointF fromCentre(const QPoint& pixel) const;
    void wheel(QWheelEvent* event);
    void changeMode(int mode);
    void forwardDrag(QMouseEvent* event);
    void mousePress(QMouseEvent* event);
    void mouseRelease(QMouseEvent* event);
    // Part picking (green) left of the start point, full (red) right of it.
    void updateLassoStyle();
    // Ends a lasso by a right press the context menu ignores.
    void endLasso();
    void clearModelSelection();

    // The gauge: laid out on resizes, shown while it chooses the rotation.
    void layoutRotationGauge();
    void updateRotationGauge(bool show);
    bool inXRotationZone(const QPoint& pixel) const;
    bool inYRotationZone(const QPoint& pixel) const;
    bool inZRotationZone(const QPoint& pixel) const;
    void chooseRotation(const QPoint& pixel);
    void chooseRotationOnMove(QMouseEvent* event);
    void chooseRotationOnRelease(QMouseEvent* event);

    static void selectionCallback(void* data, SoPath* path);
    static void deselectionCallback(void* data, SoPath* path);
    static void startCallback(void* data, SoSelection* node);
    static void finishCallback(void* data, SoSelection* node);
    static bool inOtherGestureList(so::Base* scene, bool selectedList);
    // The path from the selection node to the scene object's picking node; null when not shown.
    SoPath* pathTo(so::Base* scene) const;

private:
    static inline BaseViewer* current_ = nullptr;

    int viewCount_;
    Form* mainWindow_;
    bool yAxisUp_ = true;
    bool redrawEnabled_ = true;
    int displayMode_ = 0;
    BaseViewerP* companion_ = nullptr;
    ScenarioTabs* tabs_ = nullptr;
    SoSwitch* rootSwitch_;
    SoSeparator* sceneRoot_;
    SoGroup* background_;
    SoFontStyle* overlayFont_;
    SoText2* infoText_;
    SoText2* cornerText_;
    // The legend's font, shared by overlay D and the caption.
    SoFontStyle* legendFont_;
    SoGroup* markers_;
    SoSeparator* world_;
    SoTranslation* drawingOffset_;
    BaseSelection* selection_;
    QPointer<LassoDialog> lassoDialog_;
    SoGroup* unselectable_;
    bool firstFrame_ = true;
    int mode_ = 0;
    int savedMode_ = 0;
    bool buttonHeld_ = false;
    SbVec2f pointer_{0.5f, 0.5f};
    QPoint lastPixel_;
    // Picking gestures: start and current points (global), in progress, synthetic.
    QPoint gestureStart_;
    QPoint gestureCurrent_;
    bool gestureInProgress_ = false;
    bool syntheticEvent_ = false;
    static inline bool ctrlHeld_ = false;
    // The gauge's nodes and state.
    SoSeparator* gaugeCircles_[5] = {};
    SoDrawStyle* gaugeStyle_ = nullptr;
    SoScale* gaugeScales_[2] = {};
    SoTranslation* gaugeOffsets_[5] = {};
    int centralWidth_ = 0;
    int centralHeight_ = 0;
    int gaugeDiameter_ = 0;
    bool gaugeDrawn_ = false;
    bool gaugeRotation_ = false;
    bool gaugeFollowsModes_ = true;
    QList<QAction*> functionActions_;
    bool rectangleSuspended_ = false;
    float rememberedPosition_[3] = {0, 0, 0};
    float rememberedFocalDistance_ = 0;
    float rememberedHeight_ = 0;
    bool viewAllInPlan_ = false;
    // The camera as the last fit left it, while that fit holds.
    struct HeldFit {
        bool held = false;
        SbVec3f position;
        SbRotation orientation;
        float height = 0.0f;
        float focalDistance = 0.0f;
    } heldFit_;
    void holdFit();
    bool fitStillHeld() const;
    std::unique_ptr<AnimationFrames> frames_;
};

} // namespace clv
