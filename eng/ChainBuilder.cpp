/*
 * Decides whether the neighbours off a closed chain of zones lie inside the polygon drawn through
 * the chain's own points. classifyVoidChain turns each zone into its vertex point, gathers the
 * points of the neighbours that are not in the chain, and hands both lists to encloses. A null in
 * either list stands for a zone that is no vertex zone and ends the test before a point is
 * dereferenced.
 */
#include "eng/ChainBuilder.h"

#include "clfbase/InternalError.h"
#include "eng/Zone.h"
#include "shape/BaseRegion.h"
#include "shape/Point.h"
#include "shape/Polygon.h"

#include <algorithm>
#include <set>

namespace eng {

namespace {

// The point of a vertex zone: its region's first member; none for any
// other zone.
const clf::Point* vertexPoint(const Zone* zone)
{
    if (!zone)
        return nullptr;
    const auto* region = dynamic_cast<const clf::BaseRegion*>(zone->region());
    if (!region || region->numShapes() < 1)
        return nullptr;
    return dynamic_cast<const clf::Point*>(region->shape(0));
}

// Every point strictly inside the polygon through the outline's points.
bool encloses(const std::vector<const clf::Point*>& outline, const std::vector<const clf::Point*>& points)
{
    auto* polygon = new clf::Polygon;
    for (const clf::Point* point : outline)
        polygon->addVertex(geometry::Point(point->x(), point->y(), point->z()));
    polygon->close();
    bool inside = true;
    for (const clf::Point* point : points)
        if (!polygon->containsPoint(*point)) {
            // Leaves the loop, not the function, so that the polygon still reaches deleteObject.
            inside = false;
            break;
        }
    polygon->deleteObject();
    return inside;
}

} // namespace

int classifyVoidChain(const std::vector<Zone*>& nodes, const std::map<Zone*, Zone*>& neighbours)
{
    std::vector<const clf::Point*> outline;
    for (const Zone* node : nodes)
        outline.push_back(vertexPoint(node));
    // As a set, a zone that occurs twice in the chain has its neighbour looked up once.
    const std::set<Zone*> members(nodes.begin(), nodes.end());
    std::vector<const clf::Point*> outside;
    for (Zone* node : members) {
        const auto entry = neighbours.find(node);
        if (entry == neighbours.end() || !entry->second || members.count(entry->second))
            continue;
        outside.push_back(vertexPoint(entry->second));
    }
    const auto noPoint = [](const std::vector<const clf::Point*>& points) {
        return std::find(points.begin(), points.end(), nullptr) != points.end();
    };
    if (noPoint(outline) || noPoint(outside)) {
        CLF_INTERNAL_ERROR(QStringLiteral("A void perimeter joins a zone that is not a vertex zone"));
        return 2;
    }
    // With no neighbour off the chain there is nothing to reject, and the kind is 1.
    return encloses(outline, outside) ? 1 : 2;
}

} // namespace eng
