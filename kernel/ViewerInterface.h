#pragma once

#include <QImage>
#include <QtGlobal>
#include <QStringList>

class SoNode;

namespace clf {

class BoundingBox;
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
    // The camera as alternating names and values ("Camera type", ...).
    virtual QStringList saveView() = 0;
    // Applies a camera read from a file; an empty list does nothing.
    virtual void loadView(const QStringList& view) = 0;
    // The current scene rendered off-screen.
    virtual QImage renderImage(int width, int height) = 0;
    virtual void refreshIfVisible() = 0;
    virtual void refreshScene() = 0;
    // Restyles a point's or line's display (nothing in a viewer that does not).
    virtual void updateObjectDisplay(Shape* shape) { (void)shape; }
    // Takes a node drawn over the scene (a connection's or vover line's
    // segment) into the view, or out again (nothing in a viewer that does not).
    virtual void addAnnotation(SoNode* node) { (void)node; }
    virtual void removeAnnotation(SoNode* node) { (void)node; }

    // What the busy state asks; a viewer without these parts ignores them.
    // Switches the camera to perspective.
    virtual void perspectiveView() {}
    // Whether the perspective action is checked.
    virtual bool isPerspectiveChecked() const { return false; }

    // The current viewer, or null when none is open.
    static ViewerInterface* current() { return current_; }
    static void setCurrent(ViewerInterface* viewer) { current_ = viewer; }

private:
    static inline ViewerInterface* current_ = nullptr;
};

} // namespace clf
