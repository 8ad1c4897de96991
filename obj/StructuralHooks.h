#pragma once

#include <QString>

#include <functional>

template <class T>
class Container;

namespace so {
class Base;
}

namespace clf {

class BaseSupport;
class GridValues;
class LoadCase;
class Part;
class Shape;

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
    // A grid of values' coloured grid.
    std::function<so::Base*(GridValues* grid)> createGridSceneObject;

    // What the geometry manager asks of the project document (defaults: the
    // application's current project; none without one). The top-level parts
    // it collects from, null without a project.
    std::function<Container<Part>*()> projectParts;
    // clf::Project::removeConstructionLine of the current project.
    std::function<void(Shape* line)> removeConstructionLine;
    // clf::Application::output: one line of the application output.
    std::function<void(const QString& text)> output;
    // eng::Project::isEvolving of the current project (filled by the engine
    // layer; default: false).
    std::function<bool()> isProjectEvolving;

    static StructuralHooks& instance();
    // Back to the defaults above (tests).
    static void reset();
};

inline StructuralHooks& structuralHooks()
{
    return StructuralHooks::instance();
}

} // namespace clf
