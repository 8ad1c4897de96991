/*
 * Holds the one set of hooks through which the structural objects reach the scene and the project,
 * and fills it with defaults that work without either. An entry added to the struct needs a
 * default in setDefaults(): calling an empty std::function throws, and reset() would leave a
 * test's entry standing.
 */
#include "obj/StructuralHooks.h"

#include "kernel/Application.h"
#include "kernel/Project.h"

namespace clf {

namespace {

void setDefaults(StructuralHooks& hooks)
{
    hooks.createSupportSceneObject = [](BaseSupport*) -> so::Base* { return nullptr; };
    hooks.createLoadCaseSceneObject = [](LoadCase*) -> so::Base* { return nullptr; };
    hooks.createGridSceneObject = [](GridValues*) -> so::Base* { return nullptr; };
    hooks.projectParts = []() -> Container<Part>* {
        // Looked up at each call, so the hook follows a change of the current project.
        Project* project = Application::exists() ? Application::instance()->currentProject() : nullptr;
        return project ? project->parts() : nullptr;
    };
    hooks.removeConstructionLine = [](Shape* line) {
        if (Project* project = Application::exists() ? Application::instance()->currentProject() : nullptr)
            project->removeConstructionLine(line);
    };
    hooks.output = [](const QString& text) {
        if (Application::exists())
            Application::instance()->output(text);
    };
    hooks.isProjectEvolving = [] { return false; };
}

} // namespace

StructuralHooks& StructuralHooks::instance()
{
    // Held by pointer, so no destructor runs at exit and late callers still find the hooks.
    static StructuralHooks* hooks = [] {
        auto* made = new StructuralHooks;
        setDefaults(*made);
        return made;
    }();
    return *hooks;
}

void StructuralHooks::reset()
{
    setDefaults(instance());
}

} // namespace clf
