#pragma once

namespace so {

// Installs the scene-object factory in the kernel hooks and the structural
// hooks: points, straight and construction lines, single and multi-arcs,
// curve lines, circles, polygons, triangles, supports and load cases get
// their scene objects. A run with the window calls it at start-up; batch runs
// make no scene objects.
void installSceneObjectFactory();

} // namespace so
