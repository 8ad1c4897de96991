#pragma once

namespace so {

// Installs the scene-object factory in the kernel hooks: points, straight
// lines, construction lines, polygons and triangles get their scene objects.
// A run with the window calls it at start-up; batch runs make no scene
// objects.
void installSceneObjectFactory();

} // namespace so
