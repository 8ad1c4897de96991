#pragma once

#include <functional>

namespace so {
class Base;
}

namespace eng {

class LineLoad;
class PointLoad;
class PressureLoad;

// What the engine layer asks of the layers above it: the scene objects of
// its loads (an arrow at a point load's point, arrows along a line load,
// arrows over a pressure load's zone). The scene-object library fills the
// entries when it is installed; in runs without a window no scene object is
// made. Tests set entries and restore them with reset().
struct EngineHooks {
    // Default: no scene layer, null.
    std::function<so::Base*(PointLoad* load)> createPointLoadSceneObject;
    std::function<so::Base*(LineLoad* load)> createLineLoadSceneObject;
    // Default: the Coin-free arrow facet over the zone's first shape (no
    // facet without one), which a drawing layer may replace.
    std::function<so::Base*(PressureLoad* load)> createPressureLoadSceneObject;

    static EngineHooks& instance();
    // Back to the defaults above (tests).
    static void reset();
};

inline EngineHooks& engineHooks()
{
    return EngineHooks::instance();
}

} // namespace eng
