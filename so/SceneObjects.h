#pragma once

namespace so {

// Installs the scene-object factory in the kernel, structural and engine
// hooks: projects, parts and zones, points, straight and construction lines,
// single and multi-arcs, curve lines, circles, polygons, triangles, spheres,
// cylinders, supports, load cases and the loads' arrows get their scene
// objects, and zones reach their shapes' support symbols, highlighted looks
// and the viewer's selection. A run with the window calls it at start-up;
// batch runs make none.
void installSceneObjectFactory();

// The product window's start-up sizes of lines, points and arrows, each
// arrow value followed by a redraw of every arrow; the window's start-up
// calls it beside the factory (tests too).
void assignWindowStartUpValues();

} // namespace so
