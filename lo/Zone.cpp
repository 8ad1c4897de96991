/*
 * Builds, edits, draws and releases the ground structure of one zone. The constructor makes the
 * potential-connection list and the containers; derived zones supply the factories that put
 * connections between nodes. The list may still be filling on worker threads, so code that reads
 * it waits for the fill and code that tears it down ends the fill first. Release then runs from
 * the dependent objects to what they refer to: connections, potential connections, nodes,
 * calculation points.
 */
#include "lo/Zone.h"

#include "lo/Connection.h"
#include "lo/Node.h"
#include "lo/PCL.h"
#include "lo/PhysicalDefinition.h"
#include "lo/PotentialConnection.h"

#include "ult/CalculationPoint.h"

#include "eng/Project.h"

#include "att/PEAttribList.h"
#include "att/XmlAttrib.h"
#include "clfbase/InternalError.h"
#include "kernel/ObjectFunction.h"
#include "shape/BaseRegion.h"
#include "shape/Facet.h"
#include "shape/Line.h"
#include "shape/StraightLine.h"

#include <algorithm>

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(lo::Zone, ult::Zone)

namespace lo {

namespace {

// A function-local static, so the hook exists whenever it is first asked for, whatever the order
// of static initialisation. It is empty until one is set.
Zone::EditDefinitionsHook& editDefinitionsHook()
{
    static Zone::EditDefinitionsHook hook;
    return hook;
}

bool hasEvolvingSupport(const clf::Object* object)
{
    const auto* zone = dynamic_cast<const eng::Zone*>(object);
    // Support type index 6 is the one counted as evolving. A null object, or one that is not a
    // zone, gives false.
    return zone && zone->support() && zone->supportTypeIndex() == 6;
}

} // namespace

Zone::Zone(eng::PhysicalDefinition* definition)
    : ult::Zone(definition)
    , pcl_(new PCL(this))
    , nodes_(new Container<Node>(this, clf::String(QStringLiteral("nodes")), false))
    , extraCalculationPoints_(
          new Container<ult::CalculationPoint>(this, clf::String(QStringLiteral("extraCalculationPoints")), false))
    , connections_(new Container<Connection>(this, clf::String(QStringLiteral("connection")), false))
{
    // Runs last because it reads the physical definitions, which the base constructor has received
    // by then.
    updateAdjacentDistanceLocalMultiplier();
}

// The list and the containers stay null here, hence the null tests in the release code and the
// counting methods.
Zone::Zone(clf::PrototypeTag tag)
    : ult::Zone(tag)
{
}

Zone::~Zone()
{
    // A fill still running uses the list and the nodes, so it has to end before either is deleted.
    settleGroundStructure();
    // Must come before the containers are deleted, since it takes the owned nodes and points out
    // of them.
    releaseOwnedObjects();
    delete connections_;
    delete nodes_;
    delete extraCalculationPoints_;
    delete pcl_;
}

void Zone::declareAttributes()
{
    clf::AttributeSets& sets = classAttributes();
    auto* length = new clf::XmlAttribute<Zone, double>(&Zone::maxConnectionLength, &Zone::setMaxConnectionLength,
                                                       QStringLiteral("maxConnectionLength"));
    sets.xml.append(length);
    auto* multiplier = new clf::XmlAttribute<Zone, double>(&Zone::adjacentDistanceLocalMultiplier,
                                                           &Zone::setAdjacentDistanceLocalMultiplier,
                                                           QStringLiteral("adjacentDistanceLocalMultiplier"));
    sets.xml.append(multiplier);
    auto* custom = new clf::XmlAttribute<Zone, bool>(&Zone::customFilled, &Zone::setCustomFilled,
                                                     QStringLiteral("customFilled"));
    custom->setDefaultGetter([](Zone&) { return false; });
    sets.xml.append(custom);

    // The engine's definitions row gets the layer's editing button.
    using DefinitionList = clf::PEAttribList<eng::Zone, eng::PhysicalDefinition>;
    // The row belongs to the engine class's attribute sets, not to this class's. A function
    // already on it is kept, so a repeated call does not replace it.
    for (clf::PEAttrib* row : eng::Zone::classAttributes().dynamicPe) {
        if (auto* definitions = dynamic_cast<DefinitionList*>(row)) {
            if (!definitions->objectFunction())
                definitions->setObjectFunction(new clf::ObjectFunction<Zone>(
                    QStringLiteral("Change..."), QString(), &Zone::editDefaultPhysicalDefinition));
            break;
        }
    }
}

void Zone::setEditDefinitionsHook(EditDefinitionsHook hook) { editDefinitionsHook() = std::move(hook); }

// ---- ownership

void Zone::ownNode(Node* node)
{
    // A node entered twice would be deleted twice in releaseOwnedObjects, so null and known nodes
    // are ignored.
    if (node && std::find(ownedNodes_.begin(), ownedNodes_.end(), node) == ownedNodes_.end())
        ownedNodes_.push_back(node);
}

void Zone::ownCalculationPoint(ult::CalculationPoint* point)
{
    if (point && std::find(ownedPoints_.begin(), ownedPoints_.end(), point) == ownedPoints_.end())
        ownedPoints_.push_back(point);
}

void Zone::clearGroundStructure()
{
    settleGroundStructure();
    if (connections_)
        connections_->deleteAll();
    if (pcl_)
        pcl_->clear();
}

void Zone::releaseOwnedObjects()
{
    clearGroundStructure();
    // Nodes first: a copy refers to a point it does not own.
    std::vector<Node*> nodes;
    // The swap leaves ownedNodes_ empty before the first delete, so no later release can meet a
    // pointer that was already deleted.
    nodes.swap(ownedNodes_);
    for (Node* node : nodes) {
        // Removal is repeated until the container reports nothing more to remove, so a node
        // entered several times leaves no dangling entry behind.
        if (nodes_)
            while (nodes_->remove(node)) {
            }
        delete node;
    }
    std::vector<ult::CalculationPoint*> points;
    points.swap(ownedPoints_);
    for (ult::CalculationPoint* point : points) {
        if (extraCalculationPoints_)
            while (extraCalculationPoints_->remove(point)) {
            }
        delete point;
    }
}

ConnectionVariableTable& Zone::connectionVariableTable(int loadCase)
{
    // Every index other than 0 selects the second table, so no value reaches outside the array.
    return variableTables_[loadCase == 0 ? 0 : 1];
}

const ConnectionVariableTable& Zone::connectionVariableTable(int loadCase) const
{
    return variableTables_[loadCase == 0 ? 0 : 1];
}

// ---- the layer's operations

void Zone::updateAdjacentDistanceLocalMultiplier()
{
    // Starting at 1 gives the lower bound: multipliers 0.5 and 0.8 yield 1, while 0.5 and 2.5
    // yield 2.5. Definitions of other classes are skipped, and a value set earlier through the
    // setter is overwritten.
    double largest = 1.0;
    if (const Container<eng::PhysicalDefinition>* definitions = physicalDefinitionsConst())
        for (int index = 0; index < definitions->count(); ++index)
            if (const auto* definition = dynamic_cast<const PhysicalDefinition*>(definitions->at(index)))
                largest = std::max(largest, definition->adjacentDistanceMultiplier());
    adjacentDistanceLocalMultiplier_ = largest;
}

void Zone::editPhysicalDefinitions(const clf::Type& type, double value, bool flag)
{
    if (!editDefinitionsHook())
        return;
    // The zones among what the property editor shows. A list that does not
    // hold this zone is not the one its button was pressed in: this zone alone.
    // Entries are only compared with the project's live zones, never
    // followed: the list may name an object deleted since.
    QList<Zone*> zones;
    eng::Project* project = eng::Project::current();
    const QList<clf::Object*>* edited = project ? project->editedObjects() : nullptr;
    if (edited && edited->contains(this) && project->parts()) {
        // Keyed by the clf::Object address, the type the edited list holds, so that the lookup
        // compares like with like without touching the listed object.
        QHash<const clf::Object*, Zone*> live;
        for (clf::Part* part : *project->parts())
            if (auto* zone = dynamic_cast<Zone*>(part))
                live.insert(static_cast<const clf::Object*>(zone), zone);
        // An entry that is no live zone looks up as null and is dropped; the rest keep the order
        // of the edited list.
        for (const clf::Object* object : *edited)
            if (Zone* zone = live.value(object))
                zones.append(zone);
    }
    // Also reached when this zone is in the edited list but no entry matches a zone among the
    // project's parts. The hook therefore always gets at least one zone.
    if (zones.isEmpty())
        zones.append(this);
    editDefinitionsHook()(zones, type, value, flag);
}

void Zone::editDefaultPhysicalDefinition()
{
    editPhysicalDefinitions(PhysicalDefinition::buildId(), 0.0, false);
}

void Zone::dump(QTextStream& stream)
{
    stream << "--------------------------------------------\n";
    stream << "Zone:" << fullLabel() << "\n";
    if (connections_)
        for (int index = 0; index < connections_->count(); ++index)
            connections_->at(index)->exportLPVariables(stream);
}

// A vertex counts as evolving through its neighbours: one adjacent body with an evolving support
// is enough, and its own support is not looked at.
bool Zone::isEvolvingVertex() const
{
    if (BaseContainer<clf::Part>* bodies = adjacentBodies())
        for (int index = 0; index < bodies->count(); ++index)
            if (hasEvolvingSupport(bodies->at(index)))
                return true;
    return false;
}

bool Zone::isEvolvingBoundary() const { return hasEvolvingSupport(this); }

bool Zone::isEvolvingSolid() const
{
    const clf::BaseRegion* region = baseRegion();
    if (!region || region->numShapes() == 0)
        return false;
    // Only the region's first shape is examined, and it must be a facet. The support is looked for
    // on the parent of each of its lines, the boundary zone when there is one.
    const auto* facet = dynamic_cast<const clf::Facet*>(region->shape(0));
    if (!facet)
        return false;
    for (const clf::Line* line : facet->lines())
        if (line && hasEvolvingSupport(line->parent()))
            return true;
    return false;
}

// The base class has no connection type to make. This and the two factories below report the error
// and return null, so derived zones must override those they use.
Connection* Zone::createConnection(PotentialConnection*)
{
    CLF_INTERNAL_ERROR(QStringLiteral("You have constructed an lo::Zone object - use a derived Zone class instead!"));
    return nullptr;
}

Connection* Zone::createConnection(Node*, Node*)
{
    CLF_INTERNAL_ERROR(QStringLiteral("You have constructed an lo::Zone object - use a derived Zone class instead!"));
    return nullptr;
}

PotentialConnection* Zone::createPotentialConnection(Node*, Node*)
{
    CLF_INTERNAL_ERROR(QStringLiteral("You have constructed an lo::Zone object - use a derived Zone class instead!"));
    return nullptr;
}

void Zone::initCalculationPoint(ult::CalculationPoint* point)
{
    if (!point)
        return;
    // The terms are set before the rebuild because the point builds its rows from them.
    point->setXTerms(3);
    point->rebuildConstraints();
}

std::vector<clf::LoadMoments> Zone::areaSegmentsAt(double, double) const { return {}; }

Zone::AreaValues Zone::areaValuesAt(double, double) const { return {0.0, 0.0, 0.0}; }

void Zone::writeDrawing(clf::FileWriter* writer, bool mechanism)
{
    if (!writer)
        return;
    // A boundary's support symbol is drawn with or without the mechanism; connections and nodes
    // follow only when the mechanism is asked for.
    if (isBoundary()) {
        const clf::BaseRegion* region = baseRegion();
        if (region && region->numShapes() > 0)
            if (auto* line = dynamic_cast<clf::StraightLine*>(region->shape(0)))
                drawSupportSymbol(line, writer);
    }
    if (!mechanism)
        return;
    for (int index = 0; index < connections_->count(); ++index)
        connections_->at(index)->drawMechanism(writer);
    for (int index = 0; index < nodes_->count(); ++index)
        nodes_->at(index)->drawPoint(writer);
}

// ---- engine zone

bool Zone::isEvolving() const
{
    if (isVertex())
        return isEvolvingVertex();
    if (isBoundary())
        return isEvolvingBoundary();
    if (isSolid())
        return isEvolvingSolid();
    return false;
}

void Zone::copyFrom(eng::Zone* source)
{
    ult::Zone::copyFrom(source);
    // A source that is not a zone of this layer gives only the base data. Nodes and connections
    // are not copied, as each solve rebuilds them.
    if (const auto* other = dynamic_cast<const Zone*>(source))
        customFilled_ = other->customFilled_;
}

int Zone::numberOfConnections() const { return connections_ ? connections_->count() : 0; }

int Zone::numberOfPotentialConnections() const
{
    // Without the wait, the size could be read while workers are still adding entries. The call
    // can therefore block, and an error thrown by the fill can surface here.
    awaitGroundStructure();
    return pcl_ ? pcl_->size() : 0;
}

int Zone::numberOfRegionPoints() const
{
    const clf::BaseRegion* region = baseRegion();
    return region ? region->numPoints() : 0;
}

void Zone::exportGsa(QTextStream& stream)
{
    // Rows follow the container's order, one call for each connection, whether or not it is
    // active.
    for (int index = 0; index < connections_->count(); ++index)
        connections_->at(index)->writeBarRow(stream);
}

void Zone::exportScriptLine(QTextStream& stream)
{
    for (int index = 0; index < connections_->count(); ++index)
        connections_->at(index)->writeLineBlock(stream);
}

// ---- object

} // namespace lo
