#pragma once

#include "so/DrawnShape.h"
#include "so/SingleArc.h"

#include <memory>
#include <vector>

namespace clf {
class MultiArc;
class SingleArc;
}

namespace so {

// The scene object of a model multi-arc: root node "MultiArc" with one child
// per arc of the chain, each the scene object of a model arc that arcAt made.
// Those arcs belong to this scene object and are made anew on every update,
// so they always show the chain as it is.
class MultiArc : public DrawnShape {
public:
    explicit MultiArc(clf::MultiArc* arc);
    ~MultiArc() override;

    void update() override;
    int childCount() const { return static_cast<int>(children_.size()); }
    const SingleArc& child(int index) const { return *children_[static_cast<std::size_t>(index)]; }

protected:
    std::vector<geometry::Point> drawnPoints() const override { return {}; }

private:
    void clearChildren();

    clf::MultiArc* arc_;
    std::vector<std::unique_ptr<SingleArc>> children_;
    std::vector<std::unique_ptr<clf::SingleArc>> arcs_;
};

} // namespace so
