#pragma once

#include "geometry/Vector.h"
#include "kernel/Action.h"

#include <QList>

#include <vector>

namespace clf {

class Shape;

// Shapes translated by one vector; made after the move.
class MoveAction : public Action {
public:
    MoveAction(const QList<Shape*>& shapes, const geometry::Vector& translation);

    bool toggle() override;
    const std::vector<int>& keys() const { return keys_; }

private:
    std::vector<int> keys_;
    geometry::Vector translation_;
};

} // namespace clf
