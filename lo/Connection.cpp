/*
 * Gives connections between two nodes their shared geometry, their way to the programme variables,
 * and the display and export of a solved result. Geometry is read afresh from the end points
 * through the virtual startPoint and endPoint, so it follows a node that moves, and a missing end
 * gives a fallback answer rather than a failure. Variables are found through the table of the
 * parent zone. Derived classes supply addToProblem, which resetCoefficients and replaceNode run
 * again to change the programme, and isActive, which decides between the active and inactive
 * display and whether the exports write anything.
 */
#include "lo/Connection.h"

#include "lo/Intersection.h"
#include "lo/Node.h"
#include "lo/PotentialConnection.h"
#include "lo/Zone.h"

#include "ult/CalculationPoint.h"

#include "att/PEAttrib.h"
#include "att/PEAttributePointer.h"
#include "clfbase/FileWriter.h"
#include "geometry/StraightLine.h"
#include "kernel/ViewerInterface.h"
#include "mpl/CoefficientResetter.h"
#include "shape/BaseRegion.h"
#include "shape/Facet.h"
#include "shape/Shape.h"

#include <QCoreApplication>

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(lo::Connection, eng::Connection)

namespace lo {

namespace {

// The context must stay the same as in the translation files, or the texts fall back to the source
// wording.
QString tr(const char* text) { return QCoreApplication::translate("lo::Connection", text); }

} // namespace

Connection::Connection(Node* start, Node* end)
    : start_(start)
    , end_(end)
{
}

// A null potential gives a connection without ends, which the geometry methods accept.
Connection::Connection(PotentialConnection* potential)
    : start_(potential ? potential->startNode() : nullptr)
    , end_(potential ? potential->endNode() : nullptr)
{
}

// The ends keep their null defaults, so a prototype answers length 0 and has no end points.
Connection::Connection(clf::PrototypeTag tag)
    : eng::Connection(tag)
{
}

Connection::~Connection()
{
    // The viewer holds the line under a number that only this object keeps, so it must go before
    // the number is lost.
    removeLine();
    // The shape is only forgotten here, not deleted.
    resultShape_ = nullptr;
}

Connection::Color& Connection::color()
{
    // One value shared by all connections and handed out by reference: a change made through it
    // holds for every later caller.
    static Color value;
    return value;
}

void Connection::declareAttributes()
{
    clf::AttributeSets& sets = classAttributes();
    sets.pe.append(new clf::PEAttributePointerReadOnly<Connection, Node>(
        [](Connection& connection) { return connection.start_; }, QStringLiteral("Start Node"),
        QStringLiteral("A00"), QString()));
    sets.pe.append(new clf::PEAttributePointerReadOnly<Connection, Node>(
        [](Connection& connection) { return connection.end_; }, QStringLiteral("End Node"), QStringLiteral("A01"),
        QString()));
    // Read through length(), so the value shown follows the nodes and any override in a derived
    // class.
    sets.pe.append(new clf::PEAttributeReadOnly<Connection, double>(
        [](Connection& connection) { return connection.length(); }, tr("Length (#L)"), QStringLiteral("A02"),
        tr("Straight-line distance between Start Node and End Node."), -1));
}

// The four accessors turn a missing node into a null point. A node may also answer null itself, so
// callers test the point and not the node.
ult::CalculationPoint* Connection::startPoint() { return start_ ? start_->calculationPoint() : nullptr; }
const ult::CalculationPoint* Connection::startPoint() const { return start_ ? start_->calculationPoint() : nullptr; }
ult::CalculationPoint* Connection::endPoint() { return end_ ? end_->calculationPoint() : nullptr; }
const ult::CalculationPoint* Connection::endPoint() const { return end_ ? end_->calculationPoint() : nullptr; }

double Connection::length() const
{
    const ult::CalculationPoint* start = startPoint();
    const ult::CalculationPoint* end = endPoint();
    // A missing end gives 0.0, the same answer as two ends at one place, so 0.0 alone does not
    // prove that both ends exist.
    return start && end ? start->distance(*end) : 0.0;
}

// Needs room for six doubles. When the array or an end is missing nothing is written, so the
// caller's old values stay.
void Connection::endCoordinates(double* coordinates) const
{
    const ult::CalculationPoint* start = startPoint();
    const ult::CalculationPoint* end = endPoint();
    if (!coordinates || !start || !end)
        return;
    coordinates[0] = start->x();
    coordinates[1] = start->y();
    coordinates[2] = start->z();
    coordinates[3] = end->x();
    coordinates[4] = end->y();
    coordinates[5] = end->z();
}

// Runs from start to end and is not normalised: from (1, 1, 0) to (4, 5, 0) it is (3, 4, 0).
// Callers that need only the direction take unit() of it, as runsAlongBoundary does.
geometry::Vector Connection::direction() const
{
    const ult::CalculationPoint* start = startPoint();
    const ult::CalculationPoint* end = endPoint();
    if (!start || !end)
        return geometry::Vector();
    return geometry::Vector(end->x() - start->x(), end->y() - start->y(), end->z() - start->z());
}

// The mean of the two ends: (0, 0, 0) and (4, 2, 0) give (2, 1, 0). Without both ends the answer
// is a default point, which the caller cannot tell from a real one.
geometry::Point Connection::midPoint() const
{
    const ult::CalculationPoint* start = startPoint();
    const ult::CalculationPoint* end = endPoint();
    if (!start || !end)
        return geometry::Point();
    return geometry::Point((start->x() + end->x()) * 0.5, (start->y() + end->y()) * 0.5,
                           (start->z() + end->z()) * 0.5);
}

// Null when there is no parent or the parent is not a Zone; variableTable relies on this.
Zone* Connection::zone() { return dynamic_cast<Zone*>(parent()); }

const Zone* Connection::zone() const { return dynamic_cast<const Zone*>(parent()); }

const ConnectionVariableTable* Connection::variableTable() const
{
    const Zone* own = zone();
    // The zone keeps separate tables for connections without (0) and with (1) a common zone. The
    // same type may have another index in each, so hasCommonZone must answer the same when
    // variables are created and when they are looked up.
    return own ? &own->connectionVariableTable(hasCommonZone() ? 1 : 0) : nullptr;
}

mpl::Variable* Connection::variable(int type) const
{
    const ConnectionVariableTable* table = variableTable();
    return table ? variables_.variable(*table, type) : nullptr;
}

mpl::Constraint* Connection::constraint(int type) const
{
    const ConnectionVariableTable* table = variableTable();
    return table ? variables_.constraint(*table, type) : nullptr;
}

void Connection::removeVariables()
{
    // Without a zone there is no table to count the columns by, and nothing is marked.
    if (const ConnectionVariableTable* table = variableTable())
        variables_.markForRemoval(*table, ConnectionVariables::MarkVariables);
}

// Finds an edge of the solid's outline that holds both ends, then compares directions. The test
// depends on the order of start and end: swapping them turns the sign of the dot product and so
// can turn the answer.
bool Connection::runsAlongBoundary()
{
    if (!start_ || !end_)
        return false;
    // Taken from the start node, not from this connection's parent.
    Zone* own = start_->zone();
    if (!own || own->kind() != 3)
        return false;
    const Zone* common = own->commonZone(start_, end_);
    if (!common || (common->kind() != 2 && common->kind() != 1))
        return false;
    const bool solidAbove = own->isSolidAbove();
    const clf::BaseRegion* region = own->baseRegion();
    if (!region || region->numShapes() == 0)
        return false;
    // Only the last shape of the region is tested, and it must be a Facet; otherwise the answer is
    // false.
    const auto* polygon = dynamic_cast<const clf::Facet*>(region->shape(region->numShapes() - 1));
    const ult::CalculationPoint* start = startPoint();
    const ult::CalculationPoint* end = endPoint();
    if (!polygon || !start || !end)
        return false;
    const geometry::Vector along = direction().unit();
    const int count = polygon->numPoints();
    for (int index = 0; index < count; ++index) {
        // Edge 0 closes the outline, joining the last point to the first. With 4 points the edges
        // are 3-0, 0-1, 1-2 and 2-3.
        const clf::Point* from = polygon->point(index == 0 ? count - 1 : index - 1);
        const clf::Point* to = polygon->point(index);
        if (!from || !to)
            continue;
        // Both ends must lie on this same edge; a connection that spans two edges in one line does
        // not match.
        if (!start->isOnSegment(*from, *to, false) || !end->isOnSegment(*from, *to, false))
            continue;
        // For an edge from (0, 0) to (4, 0) and a connection from (3, 0) to (1, 0) the unit
        // vectors give -1: true when the solid is not above, false when it is. An edge that fails
        // the sign does not end the search.
        const double dot = geometry::Vector(*from, *to).unit().dot(along);
        if ((dot < 0.0 && !solidAbove) || (dot > 0.0 && solidAbove))
            return true;
    }
    return false;
}

void Connection::updateResultDisplay()
{
    // The argument false keeps a common zone from counting as activity by itself. The exports
    // below ask in the same way, so display and files agree.
    if (isActive(false))
        showActive();
    else
        showInactive();
}

QTextStream& Connection::writeGeometry(QTextStream& stream)
{
    writeLineBlock(stream);
    return stream;
}

void Connection::drawMechanism(clf::FileWriter* writer)
{
    const ult::CalculationPoint* start = startPoint();
    const ult::CalculationPoint* end = endPoint();
    if (writer && start && end && isActive(false))
        writer->drawLine(*start, *end, 0.0, 0.0);
}

void Connection::exportLPVariables(QTextStream& stream) { stream << "lo::Connection::exportLPVariables\n"; }

// Intersects the two lines, then accepts the point only if it lies within both connections. The
// answer is a new object even when there is no crossing; its flag tells the cases apart.
Intersection* Connection::intersect(const Connection* other) const
{
    // Also the point reported when an end or the other connection is missing.
    geometry::Point result(0.0, 0.0, 0.0);
    const ult::CalculationPoint* a1 = startPoint();
    const ult::CalculationPoint* a2 = endPoint();
    const ult::CalculationPoint* b1 = other ? other->startPoint() : nullptr;
    const ult::CalculationPoint* b2 = other ? other->endPoint() : nullptr;
    if (!a1 || !a2 || !b1 || !b2)
        return new Intersection(result, false);
    const geometry::StraightLine own(static_cast<const geometry::Point&>(*a1), static_cast<const geometry::Point&>(*a2));
    const geometry::StraightLine theirs(static_cast<const geometry::Point&>(*b1),
                                        static_cast<const geometry::Point&>(*b2));
    const bool crosses = own.intersect(theirs, result);
    // The lines may meet beyond an end: for a connection from (0, 0, 0) to (1, 0, 0), a meeting
    // point at (2, 0, 0) is outside its box, and the flag becomes false.
    const bool onOwn = result.isInBoxTolerant(*a1, *a2);
    const bool onTheirs = result.isInBoxTolerant(*b1, *b2);
    return new Intersection(result, crosses && onOwn && onTheirs);
}

void Connection::resetCoefficients()
{
    // Must be a named local: it has to live until addToProblem has returned, since the zero
    // coefficients hold only during its lifetime.
    const mpl::CoefficientResetter resetter;
    addToProblem();
}

bool Connection::replaceNode(Node* oldNode, Node* newNode)
{
    if (!oldNode || (oldNode != start_ && oldNode != end_))
        return false;
    // Must come before the ends change, because addToProblem finds the rows through the current
    // nodes. Done later, the old node's rows would keep their terms.
    resetCoefficients();
    if (start_ == oldNode)
        start_ = newNode;
    else
        end_ = newNode;
    // Runs with the new end in place and the resetter gone, so the real coefficients are written.
    addToProblem();
    return true;
}

void Connection::showLine()
{
    const ult::CalculationPoint* start = startPoint();
    const ult::CalculationPoint* end = endPoint();
    clf::ViewerInterface* viewer = clf::ViewerInterface::current();
    // A line already shown is kept as it is, since a second one would overwrite the only number by
    // which the first can be removed. To follow moved nodes, call removeLine first.
    if (sceneLine_ || !start || !end || !viewer)
        return;
    // Just above the slab, whatever the points' heights, so it is never hidden.
    sceneLine_ = viewer->addSceneLine(start->x(), start->y(), 0.01, end->x(), end->y(), 0.01);
}

void Connection::removeLine()
{
    if (!sceneLine_)
        return;
    if (clf::ViewerInterface* viewer = clf::ViewerInterface::current())
        viewer->removeSceneLine(sceneLine_);
    // Cleared even without a viewer, so a second call does nothing and showLine can draw again.
    sceneLine_ = 0;
}

void Connection::writeBarRow(QTextStream& stream)
{
    const ult::CalculationPoint* start = startPoint();
    const ult::CalculationPoint* end = endPoint();
    if (!start || !end || !isActive(false))
        return;
    // Fields are separated by tabs, and the ends are named by the keys of the calculation points,
    // not of the nodes.
    stream << "EL_BAR\t" << key() << '\t' << key() << "\t1\t" << start->key() << '\t' << end->key() << "\t0\t0.000000\n";
}

void Connection::writeLineBlock(QTextStream& stream)
{
    const ult::CalculationPoint* start = startPoint();
    const ult::CalculationPoint* end = endPoint();
    if (!start || !end || !isActive(false))
        return;
    stream << "line\n";
    stream << start->x() << ',' << start->y() << ',' << start->z() << '\n';
    stream << end->x() << ',' << end->y() << ',' << end->z() << '\n';
    // The blank line ends the block, so several connections can write to one stream in turn.
    stream << '\n';
}

// Works on the shapes in shapes_; resultShape_ is a separate pointer and is reached by showVisual
// and hideVisual instead.
void Connection::highlight()
{
    for (int index = 0; index < shapes_.count(); ++index)
        if (clf::Shape* shape = shapes_.at(index))
            shape->highlight();
}

void Connection::unhighlight()
{
    for (int index = 0; index < shapes_.count(); ++index)
        if (clf::Shape* shape = shapes_.at(index))
            shape->unhighlight();
}

void Connection::showVisual()
{
    if (resultShape_)
        resultShape_->showVisual();
}

void Connection::hideVisual()
{
    if (resultShape_)
        resultShape_->hideVisual();
}

} // namespace lo
