#pragma once

#include <QStringList>

namespace eng {

// Registers the creatable classes of the engine layer under their names
// (engineClassNames), builds the engine's shared tables and registers the
// engine's settings object under "eng". Called by the start-up after
// registerStructuralClasses, and by tests before they create by name; a
// second call does nothing more.
void registerEngineClasses();

// The names registerEngineClasses registers, in its order.
QStringList engineClassNames();

// Fills what the layers below ask of the engine: the zones' short labels
// for the project document, whether the current project evolves its
// geometry for the geometry manager. Called by the start-up beside the
// register calls.
void installEngineServices();

} // namespace eng
