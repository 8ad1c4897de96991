#pragma once

#include "so/Drawn.h"
#include "so/SceneNodes.h"

namespace clf {
class Facet;
}

namespace so {

// A facet's scene object drawn with Coin: its closed loop of vertices in the
// facet's colour. update() takes the colour and, unless a file is being
// read, the loop.
class DrawnFacet : public Drawn<Facet> {
public:
    explicit DrawnFacet(clf::Facet* facet);

    const SceneNodes& nodes() const { return nodes_; }
    clf::Facet* facet() const { return facet_; }

    void update() override;

protected:
    void showColor(unsigned packed) override;

private:
    clf::Facet* facet_;
    SceneNodes nodes_;
};

} // namespace so
