#pragma once

namespace so {

// Installs the scene-object factory in the kernel hooks and the structural
// hooks: projects, parts and zones, points, straight and construction lines,
// single and multi-arcs, curve lines, circles, polygons, triangles, supports
// and load cases get their scene objects. A run with the window calls it at
// start-up; batch runs make none.
void installSceneObjectFactory();

} // namespace so
