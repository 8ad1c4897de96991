/*
 * Keeps the junctions of one node in three parts that must agree: the list that owns them, the set
 * of line pairs that rejects duplicates, and a count of live junctions that decides whether the
 * node is searched. addJunction updates all three, while removeJunctionsIf leaves the count to the
 * caller, who follows it with releaseJunction.
 */
#include "geometry/IntersectPoint.h"

#include <algorithm>

namespace geometry {

// A node starts outside the search; its first junction brings it in.
IntersectPoint::IntersectPoint(const Point& at) : Point(at.x(), at.y(), at.z()), IntersectShape(1, false) {}

IntersectPoint::~IntersectPoint() = default;

clf::BoundingBox IntersectPoint::boundingBox() const
{
    clf::BoundingBox box;
    box.extend(static_cast<const Point&>(*this));
    return box;
}

void IntersectPoint::moveAndScale(double dx, double dy, double factor)
{
    transform(dx, dy, 0.0, factor, factor, factor, 0.0, 0.0, 0.0);
}

IntersectPoint::Pair IntersectPoint::pairOf(const IntersectShape* a, const IntersectShape* b)
{
    // std::less orders unrelated pointers consistently, which a plain < does not promise.
    return std::less<const IntersectShape*>()(a, b) ? Pair(a, b) : Pair(b, a);
}

IntersectJunction* IntersectPoint::addJunction(IntersectShape* lineA, IntersectShape* lineB)
{
    if (!pairs_.insert(pairOf(lineA, lineB)).second)
        return nullptr;
    junctions_.push_back(std::make_unique<IntersectJunction>());
    IntersectJunction* added = junctions_.back().get();
    added->lineA = lineA;
    added->lineB = lineB;
    ++junctionCount_;
    setIntersects(true);
    return added;
}

void IntersectPoint::releaseJunction()
{
    // The junction itself stays in the list; only the count falls.
    if (--junctionCount_ <= 0)
        setIntersects(false);
}

std::size_t IntersectPoint::removeJunctionsIf(const std::function<bool(const IntersectJunction&)>& picked)
{
    // A partition keeps the picked junctions whole behind the kept ones, where remove_if could
    // leave null pointers; their lines are still needed to erase the pairs.
    const auto kept = std::stable_partition(junctions_.begin(), junctions_.end(),
                                            [&picked](const auto& junction) { return !picked(*junction); });
    const auto removed = static_cast<std::size_t>(junctions_.end() - kept);
    for (auto it = kept; it != junctions_.end(); ++it)
        pairs_.erase(pairOf((*it)->lineA, (*it)->lineB));
    junctions_.erase(kept, junctions_.end());
    return removed;
}

void IntersectPoint::replaceLine(IntersectShape* oldLine, IntersectShape* newLine)
{
    for (const auto& junction : junctions_) {
        // Taken before the change, since the old key could not be formed afterwards.
        const Pair before = pairOf(junction->lineA, junction->lineB);
        if (junction->lineA == oldLine)
            junction->lineA = newLine;
        else if (junction->lineB == oldLine)
            junction->lineB = newLine;
        else
            continue;
        pairs_.erase(before);
        pairs_.insert(pairOf(junction->lineA, junction->lineB));
    }
}

} // namespace geometry
