#pragma once

#include "so/Arrow.h"
#include "so/SceneNodes.h"

namespace so {

// An arrow drawn at its point: the Coin nodes of a load's marker.
class DrawnArrow : public Arrow {
public:
    DrawnArrow();
    DrawnArrow(const DrawnArrow& other);
    DrawnArrow& operator=(const DrawnArrow&) = delete;

    Annotation* clone() const override { return new DrawnArrow(*this); }
    void update() override;
    const SceneNodes& nodes() const { return nodes_; }

private:
    SceneNodes nodes_;
};

} // namespace so
