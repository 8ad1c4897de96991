#pragma once

#include "so/EdgedSolid.h"

namespace so {

// The scene object of a hexahedron: a box over its eight corners, in the
// model's corner order; its edges show only after showEdges.
class Hexahedron : public EdgedSolid<Shape> {
public:
    explicit Hexahedron(clf::Object* hexahedron);

    void build() override;
    void update() override;

protected:
    // The model's eight corners; fewer (a corner missing) draws nothing new.
    virtual std::vector<geometry::Point> corners() const;
};

} // namespace so
