#pragma once

#include "geometry/IntersectShape.h"
#include "geometry/Point.h"

#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace geometry {

// Two lines meeting at a node of the line network: type 0 for two
// different lines, 5 for the two halves of one line cut at the node.
struct IntersectJunction {
    IntersectShape* lineA = nullptr;
    IntersectShape* lineB = nullptr;
    bool active = true;
    int type = 0;
    int useCount = 0;
    bool orientation = false;
};

// A node of the line network: where lines meet, with the junctions there.
class IntersectPoint : public Point, public IntersectShape
{
public:
    explicit IntersectPoint(const Point& at);
    ~IntersectPoint() override;

    clf::BoundingBox boundingBox() const override;
    void moveAndScale(double dx, double dy, double factor) override;

    // A new junction of the two lines; none when the pair, in either order,
    // has one already.
    IntersectJunction* addJunction(IntersectShape* lineA, IntersectShape* lineB);
    // One live junction fewer; at none the node leaves the search.
    void releaseJunction();
    // Deletes every junction the test picks, keeping the others in order;
    // answers how many went.
    std::size_t removeJunctionsIf(const std::function<bool(const IntersectJunction&)>& picked);
    // Every side of a junction that refers to the old line refers to the new.
    void replaceLine(IntersectShape* oldLine, IntersectShape* newLine);

    int junctionCount() const { return junctionCount_; }
    const std::vector<std::unique_ptr<IntersectJunction>>& junctions() const { return junctions_; }

private:
    using Pair = std::pair<const IntersectShape*, const IntersectShape*>;
    static Pair pairOf(const IntersectShape* a, const IntersectShape* b);

    std::vector<std::unique_ptr<IntersectJunction>> junctions_;
    // The pairs of the junctions, either order as one: where many lines
    // meet, the duplicate test must not scan every junction.
    std::set<Pair> pairs_;
    int junctionCount_ = 0;
};

} // namespace geometry
