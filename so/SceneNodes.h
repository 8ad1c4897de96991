#pragma once

#include "geometry/Point.h"
#include "kernelObj/Color.h"

#include <vector>

class SoBaseColor;
class SoCoordinate3;
class SoGroup;
class SoSeparator;

namespace so {

// The Coin nodes one scene object draws with: a root separator holding a
// colour, the coordinates, and the node that draws them (points or lines).
class SceneNodes {
public:
    enum class Kind { points, lines };
    explicit SceneNodes(Kind kind);
    SceneNodes(const SceneNodes&) = delete;
    SceneNodes& operator=(const SceneNodes&) = delete;
    ~SceneNodes();

    SoSeparator* root() const { return root_; }
    SoCoordinate3* coordinates() const { return coordinates_; }
    void setColor(const clf::Color& color);
    // Replaces the coordinates; the drawing follows their number.
    void setPoints(const std::vector<geometry::Point>& points);
    int numPoints() const;
    geometry::Point pointAt(int index) const;
    clf::Color color() const;

private:
    SoSeparator* root_;
    SoBaseColor* color_;
    SoCoordinate3* coordinates_;
    SoGroup* shape_;
};

} // namespace so
