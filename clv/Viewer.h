/*
 * Gives the rest of the program one widget through which to drive the 3D view. Code that knows
 * just clf::ViewerInterface can call the overrides, while the window code uses the wider set of
 * methods, and instance() gives access without passing a pointer around. QWidget has to stay the
 * first base class, because Qt's meta-object compiler expects the QObject side first. The view
 * also keeps its own record of extra lines and of numbered scene lines.
 */
#pragma once

#include "kernel/ViewerInterface.h"

#include <QList>
#include <QWidget>

#include <map>

class QAction;
// The scene types appear below as pointers, so these declarations suffice and files including this
// header do not pull in the Inventor headers.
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
}

namespace clv {

// A file that calls methods on the result of examinerViewer() must include the header of
// BaseViewer itself.
class BaseViewer;

// What the main window, explorers and reports reach of the 3D view; it owns
// the examiner viewer and forwards to it and its companion.
class Viewer : public QWidget, public clf::ViewerInterface {
    Q_OBJECT

public:
    // Owns the examiner viewer; current until destroyed.
    explicit Viewer(BaseViewer* viewer);
    ~Viewer() override;

    // Starts out null, so code that can run before a view is built has to check the result.
    static Viewer* instance() { return instance_; }
    // The view keeps ownership; callers must not delete the result or keep it longer than the
    // view.
    BaseViewer* examinerViewer() const { return viewer_; }

    // Inventor nodes are reference counted. A caller that wants to use a node after removeNode
    // should hold its own reference to it.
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

    // clf::ViewerInterface
    void zoomSize(const clf::BoundingBox& size) override;
    void zoomAll() override;
    void zoomOut() override;
    void frontView() override;
    void topView() override;
    void orthographicCamera() override;
    void perspectiveCamera() override;
    bool isPerspectiveChecked() const override;
    void deselectAll() override;
    // The list has the type that loadView takes, whereas saveView gives a single string, the type
    // that one importView overload takes.
    QStringList cameraDescription() override;
    void loadView(const QStringList& view) override;
    QImage renderImage(int width, int height) override;
    void forceRedrawIfVisible() override;
    void refreshScene() override;
    void applyDrawSettings() override;
    void updateObjectDisplay(clf::Shape* shape) override;
    QString saveView() override;
    // Width and height are references that the call may change, so pass variables and read them
    // again afterwards.
    bool saveImage(const QString& fileName, const QString& format, unsigned& width, unsigned& height, bool crop,
                   bool useCameraOrientation) override;
    // Both results come back through the arguments.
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
    // The solve's temporary lines: outside the selection, until removed or
    // the view goes (ViewerSceneLines.cpp).
    int addSceneLine(double x1, double y1, double z1, double x2, double y2, double z2) override;
    // Takes the number that addSceneLine returned, not a position among the lines.
    void removeSceneLine(int line) override;
    // Counts the lines held at the moment, not those ever added, so it cannot serve as the next
    // line number.
    int sceneLineCount() const { return static_cast<int>(sceneLines_.size()); }

    // The mechanism animation (the examiner viewer's frames).
    void captureFinalFrame() override;
    void clearScene(bool withImages) override;
    bool hasNoFrames() const override;
    bool createAnimation(const QString& fileName) override;
    void rememberCamera() override;
    void restoreCamera() override;

    void zoomIn();
    void importView();
    void importView(const QString& cam);
    void bottomView();
    void leftView();
    void rightView();
    void backView();
    void perspectiveView();
    void zoomToSelection();
    void hideAll();
    void showAll();

    // Adds or removes a small scene outside the selection node.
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

    // The action getters hand out plain pointers from const methods; a caller can still trigger,
    // check or disable the action through them.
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
    // Hands out the list itself, not a copy: what a caller adds or removes changes the view. The
    // reference is valid as long as the view lives.
    QList<clf::Shape*>& extraLines() { return extraLines_; }

private:
    // One pointer for the whole program, so it can name a single view at a time. Being inline, it
    // needs no definition in a source file.
    static inline Viewer* instance_ = nullptr;

    // Has no default value, so a constructor must set it.
    BaseViewer* viewer_;
    SoSeparator* importedScene_ = nullptr;
    // Holds plain pointers: clearing or destroying the list does not delete the shapes.
    QList<clf::Shape*> extraLines_;
    // Keyed by line number, so removing one line leaves the numbers of the others valid.
    std::map<int, SoSeparator*> sceneLines_;
    int lastSceneLine_ = 0;
};

} // namespace clv
