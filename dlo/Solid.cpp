/*
 * Keeps the outline of one rigid block together with the discontinuity segments on its boundary,
 * and turns those segments' results into forces per face. Segments are matched to faces by vertex
 * pointer, so anything that changes the outline must also rewrite the segment records, as the
 * vertex removal here does. Markers borrowed from the zone's shapes move with the outline and are
 * given back when the block is destroyed or its segment list goes. After that list goes, the block
 * has no zone and no segments, and its faces report zero forces.
 */
#include "dlo/Solid.h"

#include "dlo/Discontinuity.h"
#include "dlo/LineContact.h"
#include "dlo/LineContactList.h"
#include "dlo/Zone.h"

#include "eng/PhysicalDefinition.h"
#include "geometry/Coordinate.h"
#include "kernel/Settings.h"
#include "kernelObj/KernelHooks.h"
#include "clfbase/Numeric.h"
#include "shape/Point.h"
#include "shape/PointPosition.h"
#include "shape/StraightLine.h"
#include "shape/scene/Annotation.h"
#include "kernelObj/Product.h"

#include <QCoreApplication>

#include <cmath>

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(dlo::Solid, clf::Polygon)

namespace dlo {

namespace {

// Only informs the user: the caller goes on and still sums the mismatched segment.
void showAngleMismatch()
{
    const QString text =
        QCoreApplication::translate("dlo::Solid",
                                    "Warning: mismatch of solid edge angles detected when determining stresses on "
                                    "solids. Corresponding output may be corrupt. Please contact ")
        + clf::kernelHooks().supportAddress + QCoreApplication::translate("dlo::Solid", " for assistance.");
    clf::kernelHooks().messageBox(0, text);
}

// Whether the point lies on the edge between its ends (inclusive).
bool liesOn(const clf::StraightLine& edge, const geometry::Point& point)
{
    const geometry::Point* first = edge.firstPoint();
    const geometry::Point* last = edge.lastPoint();
    // An edge with a missing end or coincident ends has no direction to test against, so no point
    // counts as lying on it.
    if (!first || !last || *first == *last)
        return false;
    return geometry::StraightLine(first, last).contains(point);
}

// The zone whose region holds the shape.
eng::Zone* owningZone(clf::Shape* shape)
{
    return shape ? dynamic_cast<eng::Zone*>(shape->thisObject()) : nullptr;
}

} // namespace

Solid::Solid(Zone* zone)
{
    // The zone gives its colours here; the finder sets it as the solid's
    // zone only for a bounded face.
    if (zone)
        takeZoneColors(zone);
    // The check is repeated below because createSceneObject may leave the solid without a scene
    // object.
    if (!hasSceneObject())
        createSceneObject();
    if (so::Base* scene = hasSceneObject() ? sceneObject() : nullptr)
        scene->update();
}

Solid::Solid(clf::PrototypeTag tag)
    : clf::Polygon(tag)
{
}

Solid::~Solid()
{
    // Within the destructor this virtual call reaches this class's version, not an override in a
    // derived class.
    removeDiagrams();
    releaseMarkers();
    // The pointer is already null if the list went first, so a list that has told the solid it is
    // going is not called back.
    if (lineContactList_)
        lineContactList_->forgetSolid(this);
}

void Solid::takeZoneColors(Zone* zone)
{
    if (Container<eng::PhysicalDefinition>* definitions = zone->physicalDefinitions())
        for (int i = 0; i < definitions->count(); ++i)
            if (eng::PhysicalDefinition* definition = definitions->at(i))
                setColorAt(definition->color(), -1, 0);
    setColor(clf::Color(255, 255, 255, 255), 4);
    clf::Settings* settings = clf::Settings::instance();
    setColor(clf::Color(settings ? settings->selectColor() : 0xFA32FAFFu), 2);
}

QString Solid::faceName(int index)
{
    if (index < 0)
        return QString();
    // Letters repeat every 26 faces and the number counts the rounds: index 25 gives "Z", 26 gives
    // "A2", and 27 gives letter 27 % 26 = 1 with 27 / 26 + 1 = 2, so "B2". A negative index gives
    // an empty string.
    const QChar letter(QLatin1Char('A').unicode() + index % 26);
    if (index <= 25)
        return QString(letter);
    return QString(letter) + QString::number(index / 26 + 1);
}

// ---- boundary

void Solid::add(clf::LineContact* contact)
{
    // Made before the null check, so even a null contact turns contacts() from null into an empty
    // vector.
    if (!contacts_)
        contacts_ = std::make_unique<std::vector<SolidContact>>();
    if (!contact)
        return;
    SolidContact record;
    record.contact = contact;
    int a = -1;
    int b = -1;
    // Both indexes must lead to real vertices. The positions copied below freeze where the edge
    // stood at this moment, so that edgeStresses can later tell whether the solid has moved.
    if (contact->firstPoint() && contact->lastPoint()
        && findEdgeOfSegment(*contact->firstPoint(), *contact->lastPoint(), a, b) && point(a) && point(b)) {
        record.startVertex = point(a);
        record.endVertex = point(b);
        record.startPosition = geometry::Point(record.startVertex->x(), record.startVertex->y(),
                                               record.startVertex->z());
        record.endPosition = geometry::Point(record.endVertex->x(), record.endVertex->y(), record.endVertex->z());
    } else {
        CLF_INTERNAL_ERROR(QStringLiteral("This solid has broken geometry!"));
    }
    contacts_->push_back(record);
}

// Walks the recorded segments that lie between vertices i and j, gives each its share of the
// parent discontinuity's actions, and adds them up in the face's totals. The result is reset
// first, so nothing carries over from an earlier call. With a missing vertex it stays at its
// defaults; without segments it has the face's geometry but zero forces.
void Solid::edgeStresses(FaceStresses& result, int i, int j, bool absolute)
{
    result = FaceStresses();
    clf::Point* first = point(i);
    clf::Point* second = point(j);
    if (!first || !second)
        return;
    result.startPoint = geometry::Point(first->x(), first->y(), first->z());
    result.endPoint = geometry::Point(second->x(), second->y(), second->z());
    result.startX = first->x();
    result.startY = first->y();
    result.endX = second->x();
    result.endY = second->y();
    result.length = first->distance(*second);
    if (!contacts_)
        return;
    const bool reversedShear = clf::product().reversedEdgeShear;
    bool firstContact = true;
    for (const SolidContact& record : *contacts_) {
        // Either direction matches, so asking for the face from j to i finds the same segments as
        // from i to j.
        const bool onFace = (record.startVertex == first && record.endVertex == second)
            || (record.startVertex == second && record.endVertex == first);
        clf::LineContact* contact = record.contact;
        if (!onFace || !contact || !contact->firstPoint() || !contact->lastPoint())
            continue;
        auto* parent = dynamic_cast<LineContact*>(contact->sourceLine());
        const double length = contact->length();
        const double parentLength = parent ? parent->length() : 0.0;
        // A discontinuity of length 0 gives no share of anything.
        const double share = parentLength > 0.0 ? length / parentLength : 0.0;

        FaceSegment segment;
        const double d1 = first->distance(*contact->firstPoint());
        const double d2 = first->distance(*contact->lastPoint());
        // The end nearer to the face's first vertex becomes the start, and its distance is the map
        // key, which makes the segments iterate along the face.
        const double key = std::min(d1, d2);
        segment.segmentStart = d1 <= d2 ? *contact->firstPoint() : *contact->lastPoint();
        segment.segmentEnd = d1 <= d2 ? *contact->lastPoint() : *contact->firstPoint();
        auto angleOf = [](const geometry::Point& s, const geometry::Point& e) {
            // The sign is turned: a segment from (0,0) to (1,1) has an angle of -45. The sine
            // below is negated to match.
            return -std::atan2(e.y() - s.y(), e.x() - s.x()) * 180.0 / clf::pi;
        };
        segment.angle = angleOf(segment.segmentStart, segment.segmentEnd);
        // Brings a segment that runs opposite to the first one into line with it. With the face at
        // 30 and the segment at -150, the difference is 180, so the ends swap and the angle
        // becomes 30. The key keeps the smaller distance.
        if (!firstContact && std::fabs(std::fabs(result.angle - segment.angle) - 180.0) < 0.01) {
            std::swap(segment.segmentStart, segment.segmentEnd);
            segment.angle = angleOf(segment.segmentStart, segment.segmentEnd);
        }

        // A solid moved since the segment was added draws it on the moved face
        // at the same fractions.
        segment.drawnStart = segment.segmentStart;
        // Only the drawn ends follow the motion; angle, direction and actions are worked out from
        // the segment's own ends.
        segment.drawnEnd = segment.segmentEnd;
        if (record.startVertex && record.endVertex
            && (!(record.startPosition == *record.startVertex) || !(record.endPosition == *record.endVertex))) {
            const geometry::Point start(record.startVertex->x(), record.startVertex->y(), record.startVertex->z());
            const geometry::Point end(record.endVertex->x(), record.endVertex->y(), record.endVertex->z());
            clf::pointAtPercentage(
                start, end, segment.drawnStart,
                clf::percentageAlong(record.startPosition, record.endPosition, segment.segmentStart));
            clf::pointAtPercentage(
                start, end, segment.drawnEnd,
                clf::percentageAlong(record.startPosition, record.endPosition, segment.segmentEnd));
        }

        segment.startX = segment.segmentStart.x();
        segment.startY = segment.segmentStart.y();
        segment.endX = segment.segmentEnd.x();
        segment.endY = segment.segmentEnd.y();
        segment.midX = (segment.startX + segment.endX) / 2.0;
        segment.midY = (segment.startY + segment.endY) / 2.0;
        segment.length = length;
        // Guards the division; a segment without length keeps a cosine and sine of 0.
        if (length > 0.0) {
            segment.cos = (segment.endX - segment.startX) / length;
            segment.sin = -(segment.endY - segment.startY) / length;
        }

        // The first matching segment sets the face's direction, and later ones are checked against
        // it. Comparing cosine and sine instead of angles lets 180 and -180 agree.
        if (firstContact) {
            result.angle = segment.angle;
            result.cos = segment.cos;
            result.sin = segment.sin;
            firstContact = false;
        } else if (!clf::equalWithinTolerance(result.cos, segment.cos)
                   || !clf::equalWithinTolerance(result.sin, segment.sin)) {
            showAngleMismatch();
        }

        double shear = 0.0;
        double normal = 0.0;
        double moment = 0.0;
        // A missing action record counts as no action.
        if (const clf::Transformation* actions = parent ? parent->potentialTransformation() : nullptr) {
            shear = actions->x() * share;
            normal = -(actions->y() * share);
            moment = actions->rz() * share;
        }
        // Turned before the components are formed, so the horizontal and vertical terms follow the
        // product's shear sign too.
        if (reversedShear)
            shear = -shear;
        // Magnitudes go into these three sums only. The horizontal and vertical sums, and the
        // values kept on the segment, stay signed in both modes.
        result.shear += absolute ? std::fabs(shear) : shear;
        result.normal += absolute ? std::fabs(normal) : normal;
        result.moment += absolute ? std::fabs(moment) : moment;
        // Turns the force from the face's directions to the horizontal and vertical. For a segment
        // from (0,0) to (3,4) the cosine is 0.6 and the sine -0.8, so shear 10 and normal 5 give 6
        // - 4 = 2 horizontally and 3 + 8 = 11 vertically.
        double horizontal = shear * segment.cos + normal * segment.sin;
        double vertical = normal * segment.cos - shear * segment.sin;
        result.horizontal += horizontal;
        result.vertical += vertical;
        double normalPerLength = length > 0.0 ? normal / length : 0.0;
        double shearPerLength = length > 0.0 ? shear / length : 0.0;

        Discontinuity* discontinuity = parent ? parent->discontinuity() : nullptr;
        auto* zone = discontinuity ? dynamic_cast<Zone*>(discontinuity->zone()) : nullptr;
        if (zone) {
            // The zone can add its own values for this segment. The face sums are complete before
            // this call, and the segment's fields are filled after it.
            EdgeActionValues extra = zone->addEdgeActions(EdgeActionValues(0, {}), parent, normal, shear,
                                                          normalPerLength, shearPerLength, moment, horizontal,
                                                          vertical);
            segment.extraValues = std::move(extra.second);
        }
        segment.normal = normal;
        segment.shear = shear;
        segment.normalPerLength = normalPerLength;
        segment.shearPerLength = shearPerLength;
        segment.moment = moment;
        segment.horizontal = horizontal;
        segment.vertical = vertical;
        // A second segment at the same distance is summed but not kept.
        result.segments.emplace(key, std::move(segment));
    }
}

void Solid::removeOutlineVertex(int index)
{
    // A triangle cannot lose a corner and still enclose an area, so at least four vertices are
    // needed. The line count must match because the indexing below takes line k as running from
    // point k to point k + 1.
    const int n = numPoints();
    if (n < 4 || index < 0 || index >= n || numLines() != n)
        return;
    // Adding n - 1 wraps backwards without a negative index: with n = 5 and index 0 this is point
    // 4.
    clf::Point* before = point((index + n - 1) % n);
    clf::Point* removed = point(index);
    clf::Point* after = point((index + 1) % n);
    clf::Line* lineIn = line((index + n - 1) % n);
    clf::Line* lineOut = line(index);
    if (!before || !removed || !after)
        return;
    // Held, so that the point outlives the lines that go before the records
    // stop naming it.
    removed->hold();
    removeVertex(removed, lineOut);
    // A line that already joins the two neighbours is reused, so no second line is made between
    // the same points.
    clf::Line* merged = before->sharedLine(after);
    if (!merged)
        merged = new clf::StraightLine(before, after);
    // The outgoing line left with the vertex, so the merged line takes the incoming line's place
    // in the outline.
    replaceLine(lineIn, merged);
    if (lineIn)
        lineIn->deleteIfUnreferenced();
    // The comparison keeps the same line from being handled twice.
    if (lineOut && lineOut != lineIn)
        lineOut->deleteIfUnreferenced();
    if (contacts_)
        for (SolidContact& record : *contacts_) {
            if (record.startVertex != removed && record.endVertex != removed)
                continue;
            // The segment now lies on the merged edge from before to after.
            record.startVertex = before;
            record.endVertex = after;
            // Positions restart from the merged edge's present ends, so a later move is measured
            // from here and not from the edges that are gone.
            record.startPosition = geometry::Point(before->x(), before->y(), before->z());
            record.endPosition = geometry::Point(after->x(), after->y(), after->z());
        }
    if (pointIdentifierStart_ == removed)
        pointIdentifierStart_ = nullptr;
    if (pointIdentifierEnd_ == removed)
        pointIdentifierEnd_ = nullptr;
    // Comes last, once neither the records nor the identifiers point to the vertex, because the
    // next line may delete it.
    removed->release();
    removed->deleteIfUnreferenced();
}

void Solid::forgetLineContactList()
{
    // Cleared first of all, so the destructor will not call back into a list that no longer
    // exists.
    lineContactList_ = nullptr;
    axisFrame_ = nullptr;
    contacts_.reset();
    // The list goes with its zone or when the zone finds the solids anew.
    zone_ = nullptr;
    // The markers belong to the zone's shapes, which may go with the list.
    releaseMarkers();
}

double Solid::maximumHeight() const
{
    double largest = 0.0;
    for (int k = 0; k < numPoints(); ++k)
        if (const clf::Point* vertex = point(k))
            largest = std::max(largest, std::fabs(vertex->z() - planeHeight_));
    // Measured up or down from the plane: with the plane at 2 and corners at 2.5 and 1, the result
    // is 1. An outline without points gives 0.
    return largest;
}

void Solid::scaleHeights(double factor)
{
    // Scales the present deflection, so calls multiply: factors 2 and 3 together give 6. With the
    // plane at 2, a corner at 2.5 goes to 3.5 for factor 3. Factor 0 flattens the solid, and no
    // later factor brings the shape back.
    for (int k = 0; k < numPoints(); ++k)
        if (clf::Point* vertex = point(k))
            vertex->setZ(planeHeight_ + (vertex->z() - planeHeight_) * factor);
}

// ---- markers and motion

void Solid::collectMarkers()
{
    // Needs the zone to be set and the outline to be still in the place where it was cut, since
    // markers are found by comparing the solid's edges with the region's.
    Zone* zone = zone_;
    if (!zone)
        return;
    const std::vector<clf::Shape*> shapes = zone->regionShapes();
    auto* region = shapes.empty() ? nullptr : dynamic_cast<clf::Polygon*>(shapes.front());
    if (!region)
        return;
    const int n = numPoints();
    for (int e = 0; e < region->numLines(); ++e) {
        auto* edge = dynamic_cast<clf::StraightLine*>(region->line(e));
        eng::Zone* edgeZone = owningZone(edge);
        // An edge counts as loaded through the zone object that owns it, which is separate from
        // the zone the solid was cut from.
        if (!edge || !edgeZone || !edgeZone->hasNonZeroLoad())
            continue;
        for (int k = 0; k < n; ++k) {
            clf::Point* a = point(k);
            clf::Point* b = point((k + 1) % n);
            // Both ends must lie on the region's edge; a solid edge that merely touches it at one
            // corner runs through the interior and takes nothing.
            if (!a || !b || !liesOn(*edge, *a) || !liesOn(*edge, *b))
                continue;
            edge->takeMarkersBetween(*a, *b, markers_);
        }
    }
    if (zone->hasNonZeroLoad())
        region->collectProjectedInside(*this, markers_);
}

void Solid::releaseMarkers()
{
    // The flag marks a marker as taken, so clearing it lets another solid collect it. Emptying the
    // list afterwards makes a second call harmless.
    for (so::Annotation* marker : markers_)
        if (marker)
            marker->setCurrentLoadCaseFlag(false);
    markers_.clear();
}

void Solid::translateWithDiagrams(const geometry::Vector& vector)
{
    // Outline and markers get the same vector, which keeps each marker at its place on the solid.
    // Moving the solid by the plain shape calls would leave the markers behind.
    translate(vector.x(), vector.y(), vector.z());
    for (so::Annotation* marker : markers_)
        if (marker)
            marker->translate(vector.x(), vector.y(), vector.z());
}

void Solid::offsetWithDiagrams(const geometry::Vector& direction, double distance)
{
    offsetPoints(direction, distance);
    for (so::Annotation* marker : markers_)
        if (marker)
            marker->point().offsetPerpendicular(direction, distance);
}

void Solid::rotateWithDiagrams(const geometry::Point& centre, const geometry::Vector& axis, double angle)
{
    // The markers turn about the same centre and axis as the outline, not about their own points.
    rotatePoints(centre, axis, angle);
    for (so::Annotation* marker : markers_)
        if (marker)
            marker->point().rotateAbout(centre, axis, angle);
}

// ---- object

void Solid::update()
{
    // The outline is updated first because the positions below put the strips' corners back on its
    // faces. Null containers and null positions are passed over.
    clf::Polygon::update();
    for (Container<clf::PointPosition>* positions : diagramPointPositions_)
        for (int k = 0; positions && k < positions->count(); ++k)
            if (clf::PointPosition* position = positions->at(k))
                position->updatePercentagePoint();
}

} // namespace dlo
