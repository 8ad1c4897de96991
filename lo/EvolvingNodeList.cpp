/*
 * Gathers the movements that connections ask for into one record per node position. A connection's
 * two end vectors are checked, dropped when both are tiny, scaled, and filed as one edge at each
 * end.
 */
#include "lo/EvolvingNodeList.h"

#include "lo/Connection.h"
#include "lo/EvolvingVertices.h"

#include "ult/CalculationPoint.h"

#include "clfbase/Exception.h"

#include <QCoreApplication>
#include <QString>

#include <cmath>

namespace lo {

namespace {

// One bad component discards the whole vector: (NaN, 1, 0) becomes zero, not (0, 1, 0).
geometry::Vector finiteOrZero(const geometry::Vector& vector)
{
    if (std::isfinite(vector.x()) && std::isfinite(vector.y()) && std::isfinite(vector.z()))
        return vector;
    return geometry::Vector();
}

} // namespace

void EvolvingNodeList::addConnectionMovement(Connection* connection, const clf::StraightLine* line,
                                             double stepFactor)
{
    Q_UNUSED(line)
    if (!connection)
        return;
    geometry::Vector whole;
    geometry::Vector start;
    geometry::Vector end;
    connection->reservedHook(whole, start, end);
    start = finiteOrZero(start);
    end = finiteOrZero(end);
    // Tested before scaling, and only when both ends are short: lengths of 0.0005 and 0.2 still
    // record two edges.
    if (start.length() < movementTolerance && end.length() < movementTolerance)
        return;
    const ult::CalculationPoint* a = connection->startPoint();
    const ult::CalculationPoint* b = connection->endPoint();
    if (!a || !b)
        return;
    const geometry::Point first(a->x(), a->y(), a->z());
    const geometry::Point second(b->x(), b->y(), b->z());
    addEdge(first, second, start * stepFactor);
    addEdge(second, first, end * stepFactor);
}

EvolvingNodeList::Record& EvolvingNodeList::recordAt(const geometry::Point& position)
{
    // Positions match when neither sorts before the other.
    for (Record& record : records_)
        if (!lessByPosition(record.position, position) && !lessByPosition(position, record.position))
            return record;
    records_.push_back(Record{position, {}});
    // The reference holds only until the next new record, as growing the vector may move its
    // elements.
    return records_.back();
}

void EvolvingNodeList::addEdge(const geometry::Point& position, const geometry::Point& other,
                               const geometry::Vector& movement)
{
    Record& record = recordAt(position);
    // Checked before the edge is added, so the full record keeps its two edges when this throws.
    if (record.edges.size() >= 2) {
        const QString text =
            QCoreApplication::translate("lo::EvolvingNodeList",
                                        "This node (%1, %2) has already two edges and cannot add a third one!")
                .arg(drawingXText(position.x()), drawingYText(position.y()));
        throw clf::Exception(text.toUtf8().constData());
    }
    record.edges.push_back(Edge{other, movement});
}

} // namespace lo
