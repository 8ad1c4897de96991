// Filling a zone with nodes: the region generates them, the zone takes them
// in and hands copies to its neighbouring boundaries and 2D zones, so that
// a 2D zone's node list also holds the nodes on its edges and corners.
#include "lo/Zone.h"

#include "lo/Node.h"
#include "lo/Project.h"

#include "ult/CalculationPoint.h"

#include "shape/area/ConcaveHandler.h"
#include "clfbase/Exception.h"
#include "clfbase/InternalError.h"
#include "shape/NodeList.h"
#include "kernel/Settings.h"
#include "shape/Line.h"
#include "shape/Region.h"
#include "shape/scene/Shape.h"

#include <memory>
#include <utility>
#include <vector>

namespace lo {

namespace {

// Builds a new list on each call from the zone's adjacent bodies, in their order. Bodies that are
// not lo zones are left out, and a null container gives an empty list.
std::vector<Zone*> adjacentZones(const Zone& zone)
{
    std::vector<Zone*> list;
    if (const BaseContainer<clf::Part>* bodies = zone.adjacentBodies())
        for (int i = 0; i < bodies->count(); ++i)
            if (auto* other = dynamic_cast<Zone*>(bodies->at(i)))
                list.push_back(other);
    return list;
}

bool isAdjacentTo(const Zone& zone, const Zone* other)
{
    for (Zone* candidate : adjacentZones(zone))
        if (candidate == other)
            return true;
    return false;
}

} // namespace

// Must run before fill(), which reads the filled state set here. fill() only adds copies to its
// neighbours' node lists, so emptying the lists here keeps an earlier fill's copies from staying
// beside the new ones.
void Zone::classifyKind()
{
    releaseOwnedObjects();
    ult::Zone::classifyKind();
    if (nodes_)
        nodes_->clear();
    if (extraCalculationPoints_)
        extraCalculationPoints_->clear();
    if (auto* region = dynamic_cast<clf::Region*>(baseRegion()))
        region->updateConcaveHandlers();
    variableTables_[0].build(variableMask(false));
    variableTables_[1].build(variableMask(true));
    isFilled_ = needsFilling();
}

// The kind is passed in by needsNodes(), not read from the zone. Any number other than 1, 2 or 3
// counts as needing nodes.
bool Zone::needsFillingAs(int kind) const
{
    switch (kind) {
    case 1:
        return !isSurroundedByOpenings();
    case 2:
        if (allPhysicalDefinitionsAreMaterials() || isSurroundedByOpenings())
            return false;
        // A boundary without a definition of its own depends on its neighbours: one 2D zone whose
        // definitions are not all materials is enough for it to need nodes.
        if (hasNoPhysicalDefinition()) {
            for (Zone* other : adjacentZones(*this))
                if (other->kind() == 3 && !other->allPhysicalDefinitionsAreMaterials())
                    return true;
            return false;
        }
        return true;
    case 3:
        return !hasNoPhysicalDefinition() && !allPhysicalDefinitionsAreMaterials() && !isOpening();
    default:
        return true;
    }
}

// The first test that holds decides, so their order matters for a zone that passes several. A zone
// that passes none needs nodes.
bool Zone::needsNodes() const
{
    if (isVertex())
        return needsFillingAs(1);
    if (isBoundary())
        return needsFillingAs(2);
    if (isSolid())
        return needsFillingAs(3);
    if (is3D())
        return needsFillingAs(4);
    return true;
}

// Gives null without a source or a current project; fill() then skips that copy.
Node* Zone::createNodeCopy(const Node* source)
{
    Project* project = Project::current();
    if (!source || !project)
        return nullptr;
    Node* copy = project->createNode(const_cast<Node*>(source)->calculationPoint());
    copy->setMaskRecords(source->maskRecords());
    copy->setLoadingValue1(source->loadingValue1());
    copy->setLoadingValue2(source->loadingValue2());
    copy->setLoadingValue3(source->loadingValue3());
    copy->setFlag(true);
    copy->setNeedsExtraPoint(true);
    // The position is the zone being filled, not the one that receives the copy. The pairing of a
    // 2D zone's nodes relies on this: a copy from an edge or corner has a position of kind 2 or 1,
    // so it is not taken for an inside node and looks at all candidates.
    copy->setPosition(this);
    return copy;
}

// Takes the first match in adjacency order, and gives null when the boundary is null or has only
// openings beside it.
Zone* Zone::adjacentPolygon(const Zone* boundary) const
{
    if (!boundary)
        return nullptr;
    for (Zone* other : adjacentZones(*boundary))
        if (!other->isOpening())
            return other;
    return nullptr;
}

// A zone that needs no filling counts as success, a zone without a region as failure. Otherwise
// the region's own result is returned at the end, and the points it holds are taken in and copied
// whatever that result is.
bool Zone::fill()
{
    auto* region = dynamic_cast<clf::Region*>(baseRegion());
    if (!region) {
        CLF_INTERNAL_ERROR(QStringLiteral("This Zone %1 does not have a region, you need to set the Zone parent to "
                                          "create a region")
                               .arg(shortLabel()));
        return false;
    }
    if (isOpeningSolid() || !isFilled())
        return true;
    const bool result = customFilled_ ? region->createConcavePoints() : region->createInternalPoints(isEvolving());

    // Points that are not lo nodes are left out. The loops below run on this list, so they see the
    // nodes of this zone and not the copies made from them.
    std::vector<Node*> generated;
    if (clf::NodeList* points = region->points())
        for (clf::Node* point : *points)
            if (auto* node = dynamic_cast<Node*>(point))
                generated.push_back(node);
    // A node on a zone with neighbours is shared with them: the DLO layer
    // gives each 2D zone its own point there.
    const bool shared = adjacentBodies() && adjacentBodies()->count() > 0;
    for (Node* node : generated) {
        adoptNode(node);
        node->setNeedsExtraPoint(shared);
    }

    // Vertex corners: one copy per boundary that meets the vertex.
    std::vector<std::pair<Zone*, Node*>> boundaryCopies;
    for (Zone* boundary : adjacentZones(*this)) {
        if (boundary->kind() != 2)
            continue;
        // No node at all fails here as well, so front() below has an element to give.
        if (generated.size() != 1) {
            CLF_INTERNAL_ERROR(QStringLiteral("0D zone should have only 1 point"));
            throw clf::Exception("0D zone found with more than 1 point.", 0, 0);
        }
        Node* copy = createNodeCopy(generated.front());
        if (!copy)
            continue;
        boundary->nodes()->add(copy);
        boundary->ownNode(copy);
        if (isEvolving() && boundary->isEvolving() && !adjacentPolygon(boundary))
            throw clf::Exception("1D boundary should be adjacent to a polygon", 0, 0);
        boundaryCopies.emplace_back(boundary, copy);
    }

    // Counts this zone's own node and one for each 2D neighbour that is not an opening; copies
    // given to boundaries are not counted. A corner shared by two such zones is named "with 3
    // nodes".
    int counter = 1;
    for (Zone* neighbour : adjacentZones(*this)) {
        if (neighbour->kind() != 3 || neighbour->isOpening())
            continue;
        ++counter;
        clf::BaseRegion* neighbourRegion = neighbour->baseRegion();
        clf::ConcaveHandler* handler = neighbourRegion ? neighbourRegion->concaveHandler() : nullptr;
        if (kind() == 1) {
            if (generated.empty() || !handler || !handler->fillVertexZone(*generated.front()))
                CLF_INTERNAL_ERROR(QStringLiteral("No matching points"));
        } else if (kind() == 2) {
            // The neighbour's handler finds the edge by the two ends of this boundary's line. A
            // missing handler, a first shape that is not a line or a missing end leaves the edge
            // unmatched.
            const auto* line = region->numShapes() > 0 ? dynamic_cast<const clf::Line*>(region->shape(0)) : nullptr;
            bool matched = false;
            if (handler && line && line->firstPoint() && line->lastPoint()) {
                const clf::Node start(static_cast<const geometry::Point&>(*line->firstPoint()));
                const clf::Node end(static_cast<const geometry::Point&>(*line->lastPoint()));
                const std::vector<clf::Node*> nodes(generated.begin(), generated.end());
                matched = handler->fillLineZone(start, end, nodes);
            }
            if (!matched)
                CLF_INTERNAL_ERROR(QStringLiteral("No matching points"));
        } else {
            CLF_INTERNAL_ERROR(QStringLiteral("NOT IMPLEMENTED"));
        }
        for (Node* node : generated) {
            if (kind() == 1) {
                // A corner of a 2D zone lies on two of its edges, so exactly two boundaries with a
                // copy must touch the neighbour. Where two squares share an edge, three boundaries
                // meet at its end, but each square touches only two of them. The boundary loop
                // must therefore run first.
                int meeting = 0;
                for (const auto& entry : boundaryCopies)
                    meeting += isAdjacentTo(*entry.first, neighbour) ? 1 : 0;
                if (meeting != 2) {
                    CLF_INTERNAL_ERROR(QStringLiteral("Failed to find two matching 1D zones for a 0D node"));
                    throw clf::Exception("Boundaries to solid exceed expected number.", 0, 0);
                }
            }
            Node* copy = createNodeCopy(node);
            if (!copy)
                continue;
            neighbour->nodes()->add(copy);
            neighbour->ownNode(copy);
        }
    }

    // Each node a grey cylinder, its size a share of the project's diagonal.
    auto* settings = dynamic_cast<clf::Settings*>(clf::BaseSettings::instance());
    const double radius = settings ? settings->loadNodeDefaultRadius() : 0.05;
    const Project* project = Project::current();
    const double diagonal = project ? project->boundingBoxDiagonal() : 1.0;
    for (Node* node : generated)
        if (ult::CalculationPoint* point = node->calculationPoint()) {
            point->setName(clf::String(point->name().toQString() + QStringLiteral(" with %1 nodes").arg(counter)));
            point->setColor(clf::Color(85, 85, 85, 255), 1);
            // With a diagonal of 20 and a default radius of 0.05, the size passed is 20 * 0.5 *
            // 0.05 = 0.5.
            if (auto* scene = dynamic_cast<so::Shape*>(point->sceneObject()))
                scene->showAsNodeCylinder(diagonal * 0.5 * radius);
            point->showVisual();
        }
    return result;
}

} // namespace lo
