#pragma once

#include <Inventor/Qt/viewers/SoQtExaminerViewer.h>

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QStringList>

class QWheelEvent;
class QWidget;
class SoCamera;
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

namespace clv {

class BaseViewerP;
class Form;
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
    SoSelection* selectionNode() const { return selection_; }
    SoGroup* unselectableGroup() const { return unselectable_; }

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
    void rebuildModelRoot();
    // Makes an imported scene the scene graph.
    void showImportedScene(SoSeparator* scene);

    // Overlay A (top left, black, lines), overlay C (top right, grey).
    void setInfoLine(const QString& text, int index);
    QStringList infoLines() const;
    void setOverlayText(const QString& text);

    // The model root rendered off the screen; the corners of what it covers.
    QImage renderImage(int width, int height, QPointF* topLeft, QPointF* bottomRight, bool withAlpha,
                       bool useCameraOrientation, bool skip);
    // Point size and line width that look alike at any zoom.
    void pointAndLineSize(float& pointSize, float& lineWidth);
    // The scene as an Open Inventor file; false when it cannot be written.
    virtual bool exportScene(const QString& fileName);
    // A fitted orthographic PostScript page of the model.
    virtual bool exportEps(const QString& fileName);

    // A smooth move to the selected objects, or to the whole scene when
    // nothing is selected; nothing for an empty or point-sized box.
    void zoomToSelection();
    void refreshScene();
    void forceRedraw();
    void viewAll() override;
    void deselectAll();
    // The process-wide list of selected shapes, each at most once.
    static void addSelectedShape(clf::Shape* shape);
    static void removeSelectedShape(clf::Shape* shape);
    static void clearSelectedShapes();
    static const QList<clf::Shape*>& selectedShapes();

    void rememberCamera();
    void restoreCamera();

    // 0 select, 1 pan, 2 rotate (gauge), 3-5 about x, y, z, 6 rotate 3D, 7 seek, 8 zoom.
    void setInteractionMode(int mode);
    int interactionMode() const { return mode_; }

public slots:
    void selectModeAction() { setInteractionMode(0); }
    void panMode() { setInteractionMode(1); }
    void rotateMode() { setInteractionMode(2); }
    void rotateXMode() { setInteractionMode(3); }
    void rotateYMode() { setInteractionMode(4); }
    void rotateZMode() { setInteractionMode(5); }
    void rotate3DMode() { setInteractionMode(6); }
    void seekMode() { setInteractionMode(7); }
    void zoomMode() { setInteractionMode(8); }

protected:
    void actualRedraw() override;
    void processEvent(QEvent* event) override;
    // A drag step from the previous to the new normalised position.
    virtual void navigate(const SbVec2f& position);

private:
    // The event's position in the GL area, normalised (0..1, y upwards).
    SbVec2f normalised(const QPoint& pixel) const;
    void wheel(QWheelEvent* event);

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
    SoSeparator* overlayA_;
    SoText2* infoText_;
    SoSeparator* overlayC_;
    SoText2* cornerText_;
    SoGroup* markers_;
    SoSeparator* world_;
    SoSelection* selection_;
    SoGroup* unselectable_;
    bool firstFrame_ = true;
    int mode_ = 0;
    int savedMode_ = 0;
    bool buttonHeld_ = false;
    bool middlePan_ = false;
    SbVec2f pointer_{0.5f, 0.5f};
    float rememberedPosition_[3] = {0, 0, 0};
    float rememberedFocalDistance_ = 0;
    float rememberedHeight_ = 0;
};

} // namespace clv
