#pragma once

namespace eng {

// Registers the creatable classes of the engine layer (load definitions,
// point, line and pressure loads, physical definitions, zones, attached
// loads, partial-safety-factor sets). Called by the start-up after registerStructuralClasses, and by
// tests before they create by name.
void registerEngineClasses();

// Fills what the layers below ask of the engine: the zones' short labels
// for the project document, whether the current project evolves its
// geometry for the geometry manager. Called by the start-up beside the
// register calls.
void installEngineServices();

} // namespace eng
