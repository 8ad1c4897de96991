#pragma once

#include "so/Drawn.h"
#include "so/SceneNodes.h"

namespace so {

// A scene shape drawn from its model object as points or lines: the nodes'
// separator hangs in the root after the shape's own nodes; update() takes
// the geometry unless a file is being read.
class DrawnShape : public Drawn<Shape> {
public:
    DrawnShape(clf::Object* object, SceneNodes::Kind kind);
    ~DrawnShape() override;

    const SceneNodes& nodes() const { return nodes_; }

    void update() override;

protected:
    // The points to draw, read from the model object.
    virtual std::vector<geometry::Point> drawnPoints() const = 0;
    void showColor(unsigned packed) override;

private:
    SceneNodes nodes_;
};

} // namespace so
