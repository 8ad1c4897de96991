#pragma once

#include <functional>

namespace so {
class Base;
}

namespace clf {

class BaseSupport;
class LoadCase;

// What the structural objects ask of the layer above them: their scene
// objects. The scene-object library fills the entries when it is installed
// (so::Support draws a cone per fixed translation, so::LoadCase is a group
// named after the short class name); until then, and in runs without a
// window, no scene object is made. Tests set entries and restore them with
// reset().
struct StructuralHooks {
    // Default: no scene layer, null.
    std::function<so::Base*(BaseSupport* support)> createSupportSceneObject;
    std::function<so::Base*(LoadCase* loadCase)> createLoadCaseSceneObject;

    static StructuralHooks& instance();
    // Back to the defaults above (tests).
    static void reset();
};

inline StructuralHooks& structuralHooks()
{
    return StructuralHooks::instance();
}

} // namespace clf
