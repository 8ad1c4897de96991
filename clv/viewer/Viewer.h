#pragma once

#include "kernel/ViewerInterface.h"

#include <QList>
#include <QWidget>

#include <map>

class QAction;
class SoCamera;
class SoNode;
class SoSeparator;

namespace clf {
class Object;
class Project;
class Shape;
}

namespace so {
class Base;
class LineMarker;
}

namespace clv {

class BaseViewer;

// What the main window, explorers and reports reach of the 3D view; it owns
// the examiner viewer and forwards to it and its companion.
class Viewer : public QWidget, public clf::ViewerInterface {
    Q_OBJECT

public:
    // Owns the examiner viewer; current until destroyed.
    explicit Viewer(BaseViewer* viewer);
    ~Viewer() override;

    static Viewer* instance() { return instance_; }
    BaseViewer* examinerViewer() const { return viewer_; }

    void addNode(SoNode* node);
    void removeNode(SoNode* node);
    void addObjectToScene(clf::Object* object);
    void removeObjectFromScene(clf::Object* object);
    void setSingleView();
    void setQuadView();
    bool isSingleView() const;
    bool isQuadView() const;
    void setCornerText(const QString& text);
    SoCamera* camera() const;
    void setYAxisUp(bool up);
    void setRedrawEnabled(bool on);
    bool redrawEnabled() const;
    void setDisplayMode(int mode);

    // clf::ViewerInterface (its view commands are slots, below)
    bool isPerspectiveChecked() const override;
    void deselectAll() override;
    QStringList cameraDescription() override;
    void loadView(const QStringList& view) override;
    QImage renderImage(int width, int height) override;
    void forceRedrawIfVisible() override;
    void refreshScene() override;
    void applyDrawSettings() override;
    void updateObjectDisplay(clf::Shape* shape) override;
    bool saveImage(const QString& fileName, const QString& format, unsigned& width, unsigned& height, bool crop,
                   bool useCameraOrientation) override;
    void pointAndLineSize(float& pointSize, float& lineWidth) override;
    void addToSelection(clf::Shape* shape) override;
    void select(clf::Object* object) override;
    void deselect(clf::Object* object) override;
    // Triggers the "Click" selection type when on.
    void selectByClick(bool on);
    void removeFromSelection(clf::Shape* shape) override;
    void captureInitialFrame() override;
    void captureInitialFrameWithNodes() override;
    void captureInterimFrame() override;
    void setDrawingOffset(double x, double y) override;
    // The solve's temporary lines: outside the selection, until removed or
    // the view goes (ViewerSceneLines.cpp).
    int addSceneLine(double x1, double y1, double z1, double x2, double y2, double z2) override;
    void removeSceneLine(int line) override;
    int sceneLineCount() const { return static_cast<int>(sceneLines_.size()); }

    // The mechanism animation (the examiner viewer's frames).
    void captureFinalFrame() override;
    void clearScene(bool withImages) override;
    bool hasNoFrames() const override;
    bool createAnimation(const QString& fileName) override;
    void rememberCamera() override;
    void restoreCamera() override;

    void importView(const QString& cam);
    void zoomToSelection();
    // The examiner viewer's drawing widget.
    QWidget* widget() const;
    // 0 low, 1 normal, 2 high; other values do nothing.
    void setStillStyle(int style);
    // A seek goes to the picked point (on) or the picked object's centre (off).
    void enableDetailSeek();
    void disableDetailSeek();
    // The recorded mechanism frames as an animation file; false when none was written.
    bool exportAnimation(const QString& fileName);
    void retranslateUi();

    // Adds or removes a small scene outside the selection node: a line
    // marker, or a scene object such as a contour plot's grid.
    void addAnnotation(so::LineMarker* marker);
    bool removeAnnotation(so::LineMarker* marker);
    void addAnnotation(so::Base* marker);
    bool removeAnnotation(so::Base* marker);
    void showProject(clf::Project* project);
    void clearProject();
    void setBackgroundImage(const QString& fileName);
    void setInfoLine(const QString& text, int index);
    QStringList infoLines() const;
    // Null, with the scene unchanged, when the file cannot be read.
    SoSeparator* openSceneFile(const QString& fileName);
    bool exportScene(const QString& fileName);

    // Enables the "3D View" toggle and "Toggle Perspective".
    void enable3DViewActions(bool on);
    void rememberCurrent3DView();
    void resetDefault3DView();
    void applyDefault3DView();

    QAction* togglePerspectiveAction() const;
    QAction* showAxisAction() const;
    QAction* toggle3DViewAction() const;
    QAction* selectModeAction() const;
    QAction* panAction() const;
    QAction* rotateAction() const;
    QAction* rotateXAction() const;
    QAction* rotateYAction() const;
    QAction* rotateZAction() const;
    QAction* zoomModeAction() const;
    QAction* zoomAllAction() const;
    QAction* zoomInAction() const;
    QAction* zoomOutAction() const;
    QAction* topViewAction() const;
    QAction* bottomViewAction() const;
    QAction* leftViewAction() const;
    QAction* rightViewAction() const;
    QAction* frontViewAction() const;
    QAction* backViewAction() const;
    QAction* clickAction() const;
    QAction* rectangleAction() const;
    QAction* lassoAction() const;
    QAction* saveImageAction() const;
    QList<clf::Shape*>& extraLines() { return extraLines_; }

public slots:
    // The window's menus and toolbars reach these.
    void perspectiveCamera() override;
    void orthographicCamera() override;
    // Repaints the drawing widget at once.
    void repaintViewer();
    void zoomAll() override;
    void zoomIn();
    void zoomOut() override;
    void zoomSize(const clf::BoundingBox& size) override;
    QString saveView() override;
    void resetView();
    void importView();
    void perspectiveView();
    void topView() override;
    void bottomView();
    void leftView();
    void rightView();
    void frontView() override;
    void backView();
    void hideAll();
    void showAll();

private:
    static inline Viewer* instance_ = nullptr;

    BaseViewer* viewer_;
    SoSeparator* importedScene_ = nullptr;
    QList<clf::Shape*> extraLines_;
    std::map<int, SoSeparator*> sceneLines_;
    int lastSceneLine_ = 0;
};

} // namespace clv
