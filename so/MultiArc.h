#pragma once

#include "so/Drawn.h"
#include "so/SingleArc.h"

#include <memory>
#include <vector>

class SoSeparator;

namespace clf {
class MultiArc;
class SingleArc;
}

namespace so {

// The scene object of a model multi-arc: no geometry of its own, one scene
// arc per arc of the chain under its separator. The model arcs the chain
// makes for it (arcAt) belong to this scene object; each update releases
// those of the last one, with their scene objects, and asks anew, so the
// drawing follows the chain. A chain outside a part makes no arcs.
class MultiArc : public Drawn<Shape> {
public:
    explicit MultiArc(clf::MultiArc* arc);
    MultiArc(const MultiArc&) = delete;
    MultiArc& operator=(const MultiArc&) = delete;
    ~MultiArc() override;

    virtual clf::MultiArc* multiArc() const;
    void build() override;
    void update() override;
    // The line colours of the settings.
    void loadColors() override;

    SoSeparator* separator() const { return separator_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    const SingleArc& child(int index) const { return *children_[static_cast<std::size_t>(index)]; }

private:
    void clearChildren();

    SoSeparator* separator_;
    std::vector<std::unique_ptr<SingleArc>> children_;
    std::vector<std::unique_ptr<clf::SingleArc>> arcs_;
};

} // namespace so
