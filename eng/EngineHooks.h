#pragma once

#include <functional>

namespace clf {
class BaseSupport;
class Point;
class Shape;
class StraightLine;
}

namespace geometry {
class Point;
class Vector;
}

namespace so {
class Base;
}

namespace eng {

class AttachedLoad;
class LineLoad;
class PointLoad;
class PressureLoad;

// What the engine layer asks of the layers above it: the scene objects of
// its loads (an arrow at a point load's point, arrows along a line load,
// arrows over a pressure load's zone, the arrow of a zone's attached load)
// and the zones' support symbols and highlighted looks. The scene-object
// library fills the entries when it is installed; in runs without a window
// no scene object is made. Tests set entries and restore them with reset().
struct EngineHooks {
    // Default: no scene layer, null.
    std::function<so::Base*(PointLoad* load)> createPointLoadSceneObject;
    std::function<so::Base*(LineLoad* load)> createLineLoadSceneObject;
    std::function<so::Base*(AttachedLoad* load)> createAttachedLoadSceneObject;
    // Default: the Coin-free arrow facet over the zone's first shape (no
    // facet without one), which a drawing layer may replace.
    std::function<so::Base*(PressureLoad* load)> createPressureLoadSceneObject;
    // What zones ask of the shapes' scene objects (default: nothing drawn).
    // A point's scene object shows the support's symbol.
    std::function<void(clf::Point* point, clf::BaseSupport* support)> showPointSupport;
    // A line's scene object draws the support symbol from first to last on
    // the side of normal; style 0-3 by the flow boundary type.
    std::function<void(clf::StraightLine* line, clf::BaseSupport* support, int style, const geometry::Point& first,
                       const geometry::Point& last, const geometry::Vector& normal, bool singleSolid)>
        drawLineSupport;
    // The highlighted look (true) or the normal one.
    std::function<void(clf::Shape* shape, bool highlighted)> setHighlightedLook;
    // The counterpart of the kernel's addToSelection (default: no viewer).
    std::function<void(clf::Shape* shape)> removeFromSelection;

    static EngineHooks& instance();
    // Back to the defaults above (tests).
    static void reset();
};

inline EngineHooks& engineHooks()
{
    return EngineHooks::instance();
}

} // namespace eng
