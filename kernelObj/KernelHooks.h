#pragma once

#include "clfbase/BoundingBox.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace geometry {
class Point;
}

namespace so {
class Base;
class Segment;
}

namespace clf {

class Line;
class Node;
class Object;
class Point;
class Shape;
struct Product;

// What the object kernel asks of the layers above it (application, project,
// selection, settings, viewer). Those layers fill the hooks when they start;
// until then the defaults describe a process without application, project,
// selection or viewer. Tests set hooks directly and restore them with reset().
struct KernelHooks {
    // Keys are issued only to objects made once the application object exists.
    bool applicationExists = false;

    // Message boxes. type: 0 warning, 1 critical, 2 question, else information.
    // messageBox answers the button pressed (default: OK, after writing the
    // text to standard output so that nothing is lost without a window).
    std::function<int(int type, const QString& text)> messageBox;
    // Asks with the given buttons and answers the index of the one chosen
    // (default: the first button).
    std::function<int(int type, const QString& text, const QStringList& buttons)> messageBoxButtons;
    // Display name of the application, used in message texts (default empty).
    std::function<QString()> displayName;
    // The running product's record (filled by the product layer; default: the
    // record of the application name, see Product::of).
    std::function<const Product&()> product;

    // Settings "showKeys" (default false) and "viewAll" (default true).
    std::function<bool()> showKeys;
    std::function<bool()> viewAll;

    // The selection: add or remove an object; false when refused (default:
    // no selection, every request refused).
    std::function<bool(Object*)> select;
    std::function<bool(Object*)> deselect;

    // The current project and its phase flags (default: no project).
    std::function<bool()> hasCurrentProject;
    std::function<bool()> isReadingFile;
    std::function<bool()> isInitialisingAfterRead;
    std::function<bool()> projectViewerUpdatesEnabled;
    // Sets the current project's modified flag (the caller has checked the
    // reading flag).
    std::function<void()> setProjectModified;

    // The project branch of showing, hiding and deleting a part: when holder
    // is the project, append the part to / remove it from the project's parts
    // container and answer true; false when holder is not a project.
    std::function<bool(Object* holder, Object* part)> addPartToProject;
    std::function<bool(Object* holder, Object* part)> removePartFromProject;
    // Removes the part from the current project's parts container, if any.
    std::function<void(Object* part)> removePartFromCurrentProject;

    // Makes a calculation node of the current project's kind for the owner
    // (default: no project, no node).
    std::function<Node*(Object* owner, bool flag)> createNode;

    // The current project's box around its shapes, its recomputation and the
    // diagonal of its plan extent (default: no project: an empty box, a
    // diagonal of 1).
    std::function<BoundingBox()> boundingBox;
    std::function<void()> updateBoundingBox;
    std::function<double()> boundingBoxDiagonal;
    // Files a construction line and its two points in the current project's
    // construction-lines part (default: no project, nothing filed).
    std::function<void(Shape* line)> addConstructionLine;

    // The preference "facetDefaultColor", packed 0xRRGGBBAA (default 0xEBEBEBFF).
    std::function<unsigned()> facetDefaultColor;

    // Whether scene objects are made at all: only a run with the window
    // makes them (default: false).
    std::function<bool()> sceneObjectsEnabled;
    // Makes the scene object of a shape; null for a shape the scene layer
    // does not draw (default: no scene layer, null).
    std::function<so::Base*(Shape* shape)> createSceneObject;
    // The scene objects of a part (zones included) and of a project, made
    // only while scene objects are enabled (default: no scene layer, null).
    std::function<so::Base*(Object* part)> createPartSceneObject;
    std::function<so::Base*(Object* project)> createProjectSceneObject;
    // A straight scene line between two points, owned by the caller (default:
    // no scene layer, null); connections and vover lines draw with it.
    std::function<so::Segment*(const geometry::Point& a, const geometry::Point& b)> createSegment;
    // Adds a shape once to the main window viewer's selection list (default:
    // no viewer, nothing).
    std::function<void(Shape* shape)> addToSelection;

    // The current 3-D viewer's selection of scene nodes (default: no viewer).
    std::function<void(so::Base*)> viewerSelectNode;
    std::function<void(so::Base*)> viewerDeselectNode;
    // Forgets the user's No to the solid-identification question, so that it
    // is asked at most once per viewer event (filled by the dlo layer;
    // default: nothing to forget).
    std::function<void()> clearSolidIdentificationRefusal;

    // The geometry manager (filled by the structural model layer): makes a
    // point known to the model (default: nothing), finds the project point at
    // a position (default: none), and splits a straight line at a point on it,
    // every facet using the line taking the point and the new line (default:
    // nothing split; installShapeHooks gives the line's own split, the new line
    // filed nowhere).
    std::function<void(Point* point)> addPoint;
    std::function<Point*(const geometry::Point& position)> findPointAt;
    std::function<bool(Line* line, Point* point)> splitLine;
    // The first part of the current project whose region is the given one
    // (default: no project, none).
    std::function<Object*(const Object* region)> partOfRegion;

    // Restyles a point's or line's display in the main form's viewer
    // (default: no viewer, nothing).
    std::function<void(Shape* shape)> updateObjectDisplay;

    // Support address named in messages about damaged files.
    QString supportAddress = QStringLiteral("support@quellmarch.example");

    // The process-wide hooks.
    static KernelHooks& instance();
    // Back to the defaults above (tests).
    static void reset();
};

inline KernelHooks& kernelHooks()
{
    return KernelHooks::instance();
}

// Marks the current project modified unless a file is being read.
void markProjectModified();

} // namespace clf
