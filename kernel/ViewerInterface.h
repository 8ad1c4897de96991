#pragma once

#include <QImage>
#include <QtGlobal>
#include <QString>
#include <QStringList>

class SoNode;

namespace clf {

class BoundingBox;
class Object;
class Shape;

// What the project document and the selection ask of the current 3-D view.
// The viewer of the GUI layers implements it and registers itself while it
// exists, so that the model side needs no widget library.
class ViewerInterface {
public:
    virtual ~ViewerInterface() = default;

    virtual void zoomSize(const BoundingBox& box) = 0;
    virtual void zoomAll() = 0;
    virtual void frontView() = 0;
    virtual void orthographicCamera() = 0;
    virtual void deselectAll() = 0;
    // The camera as alternating names and values ("Camera type", ...);
    // the project file's "camera" element. Moves no home position.
    virtual QStringList cameraDescription() = 0;
    // Applies a camera read from a file; an empty list does nothing.
    virtual void loadView(const QStringList& view) = 0;
    // The current scene rendered off-screen.
    virtual QImage renderImage(int width, int height) = 0;
    virtual void forceRedrawIfVisible() = 0;
    virtual void refreshScene() = 0;
    // Restyles a point's or line's display (nothing in a viewer that does not).
    virtual void updateObjectDisplay(Shape* shape) { (void)shape; }
    // Re-reads the snap and grid settings (nothing in a viewer that does not draw).
    virtual void applyDrawSettings() {}
    // Takes a node drawn over the scene (a connection's or vover line's
    // segment) into the view, or out again (nothing in a viewer that does not).
    virtual void addAnnotation(SoNode* node) { (void)node; }
    virtual void removeAnnotation(SoNode* node) { (void)node; }

    // What the busy state asks; a viewer without these parts ignores them.
    // Switches the camera to perspective.
    virtual void perspectiveCamera() {}
    // Whether the perspective action is checked.
    virtual bool isPerspectiveChecked() const { return false; }

    // What report pictures and scene objects ask; nothing without a view.
    // The camera as one "||"-joined text; also the home position.
    virtual QString saveView() { return QString(); }
    // Applies a camera text that saveView gave.
    virtual void importView(const QString& view) { (void)view; }
    // The state of the viewer's 3D-view toggle action.
    virtual bool is3DView() const { return false; }
    virtual void set3DView(bool on) { (void)on; }
    virtual void topView() {}
    virtual void zoomOut() {}
    // Writes the scene as an image file; false when nothing was written.
    virtual bool saveImage(const QString& fileName, const QString& format, unsigned& width, unsigned& height,
                           bool crop, bool useCameraOrientation)
    {
        (void)fileName, (void)format, (void)width, (void)height, (void)crop, (void)useCameraOrientation;
        return false;
    }
    // On-screen point size and line width for the current camera.
    virtual void pointAndLineSize(float& pointSize, float& lineWidth) { pointSize = lineWidth = 0.0f; }
    // The model selection reaching the view.
    virtual void select(clf::Object* object) { (void)object; }
    virtual void deselect(clf::Object* object) { (void)object; }
    virtual void addToSelection(Shape* shape) { (void)shape; }
    virtual void removeFromSelection(Shape* shape) { (void)shape; }
    // Pictures of a solve for the mechanism animation. The first deletes
    // everything recorded and takes the model as it is before the solve.
    virtual void captureInitialFrame() {}
    // The model with its nodes shown; the node display is restored.
    virtual void captureInitialFrameWithNodes() {}
    // An interim solution, with and without its nodes, for the current scenario.
    virtual void captureInterimFrame() {}
    // A plain scene line from one point to the other, kept by the viewer:
    // the answer names it for removeSceneLine; 0 when nothing was drawn.
    virtual int addSceneLine(double x1, double y1, double z1, double x2, double y2, double z2)
    {
        (void)x1, (void)y1, (void)z1, (void)x2, (void)y2, (void)z2;
        return 0;
    }
    virtual void removeSceneLine(int line) { (void)line; }

    // While a solve works in the slab's own frame the model's points lie by
    // (x, y) from where they are drawn: the view draws them that much back
    // ((0, 0) again after the solve; nothing in a viewer that does not draw).
    virtual void setDrawingOffset(double x, double y) { (void)x, (void)y; }
    // What the solve loop asks: keep the camera and stop redrawing while it
    // works (the prepared model's picture is captureInitialFrameWithNodes).
    virtual void rememberCamera() {}
    virtual bool redrawEnabled() const { return true; }
    virtual void setRedrawEnabled(bool on) { (void)on; }

    // What the window's animation command asks.
    // Back to the camera rememberCamera kept.
    virtual void restoreCamera() {}
    // The final frames deleted; with images, every recorded picture too.
    virtual void clearScene(bool withImages) { (void)withImages; }
    // The scene as it is drawn now, appended to the final frames.
    virtual void captureFinalFrame() {}
    // Whether the animation sequence holds no picture for the current scenario.
    virtual bool hasNoFrames() const { return true; }
    // Writes the animation file; false when none was written.
    virtual bool createAnimation(const QString& fileName)
    {
        (void)fileName;
        return false;
    }

    // The current viewer, or null when none is open.
    static ViewerInterface* current() { return current_; }
    static void setCurrent(ViewerInterface* viewer) { current_ = viewer; }

private:
    static inline ViewerInterface* current_ = nullptr;
};

} // namespace clf
