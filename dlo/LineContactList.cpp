/*
 * Turns the active discontinuities of a zone into rigid solids and moves them for display. The
 * constructor makes a planar graph in which each segment left after pruning has a record at both
 * ends; tracing gives each record the face on its left, and assignSolids passes those faces on to
 * the segments. Placing then works across segments from solids already known, so the calls must
 * come in the order findPolygonAntiClockWise, assignSolids, fixOuterSolids, propagateDisplacements
 * and, last, displayDeformation. The frames built while placing are the ones the display moves
 * later.
 */
#include "dlo/LineContactList.h"

#include "dlo/LineContact.h"
#include "dlo/Solid.h"
#include "dlo/Zone.h"

#include "clfbase/Exception.h"
#include "clfbase/InternalError.h"
#include "clfbase/Numeric.h"
#include "geometry/Coordinate.h"
#include "geometry/Transformation.h"
#include "kernelObj/scene/Base.h"
#include "shape/Point.h"
#include "ult/LoadCase.h"
#include "ult/Project.h"

#include <algorithm>
#include <cmath>

namespace dlo {

namespace {

constexpr double twoPi = 2.0 * clf::pi;
// Bounds one outline trace, so that a walk which never comes back to its start ends with an error
// instead of running for ever.
constexpr int traceStepLimit = 1000000;

// Null both for a null polygon and for one that is not a Solid, so callers need a single check.
Solid* solidOf(clf::Polygon* polygon)
{
    return dynamic_cast<Solid*>(polygon);
}

// The current load case of the current limit-analysis project, or none.
ult::LoadCase* currentLoadCase()
{
    ult::Project* project = ult::Project::current();
    if (!project || project->numLoadCases() == 0)
        return nullptr;
    // Load cases are numbered from 1: with three of them, 1 to 3 are accepted, while 0 or 4 gives
    // none.
    const int index = project->currentLoadCaseNumber();
    return index >= 1 && index <= project->numLoadCases() ? project->loadCase(index) : nullptr;
}

// Matches the segment by address among the solid's contacts; a null solid or one without a contact
// list owns nothing.
bool ownsRecordOf(const Solid* solid, const clf::LineContact* segment)
{
    if (!solid || !solid->contacts())
        return false;
    for (const Solid::SolidContact& record : *solid->contacts())
        if (record.contact == segment)
            return true;
    return false;
}

clf::Transformation orZero(const clf::Transformation* transformation)
{
    return transformation ? *transformation : clf::Transformation();
}

} // namespace

// The order of the steps matters. Ends are listed before crossings so that a crossing on an end
// reuses its point, segments need the crossings, records need the segments, and pruning needs the
// records. The index comes last because pruning erases from vertices_ and shifts the positions it
// stores.
LineContactList::LineContactList(std::vector<LineContact*> lineContacts)
    : lineContacts_(std::move(lineContacts))
{
    collectVertices();
    insertCrossings();
    buildSegments();
    attachPairs();
    pruneDanglingSegments();
    computeAngles();
    sortPairs();
    for (std::size_t k = 0; k < vertices_.size(); ++k)
        vertexIndex_.emplace(vertices_[k].point, k);
}

// Solids are told first, while the segments and contacts they refer to still exist. Only
// crossings_ holds points made here; the discontinuities' own end points are left alone. Records
// and frames go afterwards with their member vectors.
LineContactList::~LineContactList()
{
    // Solids still alive keep their outlines but lose what they borrowed.
    for (Solid* solid : polygons_)
        if (solid)
            solid->forgetLineContactList();
    for (clf::LineContact* segment : segments_)
        delete segment;
    for (geometry::Point* crossing : crossings_)
        delete crossing;
    for (LineContact* contact : lineContacts_)
        delete contact;
}

std::vector<geometry::Point*> LineContactList::vertices() const
{
    std::vector<geometry::Point*> points;
    points.reserve(vertices_.size());
    for (const Vertex& vertex : vertices_)
        points.push_back(vertex.point);
    return points;
}

// Compares addresses, not coordinates: a point that merely coincides with a listed vertex gets an
// empty result.
std::vector<LineContactList::SolidPair*> LineContactList::recordsAt(const geometry::Point* point) const
{
    for (const Vertex& vertex : vertices_)
        if (vertex.point == point)
            return vertex.records;
    return {};
}

// Compares by coordinates, so coincident ends of different discontinuities resolve to the one
// point listed first.
LineContactList::Vertex* LineContactList::findVertex(const geometry::Point& point)
{
    for (Vertex& vertex : vertices_)
        if (*vertex.point == point)
            return &vertex;
    return nullptr;
}

// Tries the index, then the address, then the coordinates. The index is empty while the
// constructor runs, so the scans do the work then; later they serve points that coincide with a
// vertex without being its listed point. The result points into vertices_ and is lost when that
// vector grows or shrinks.
LineContactList::Vertex* LineContactList::vertexOf(const geometry::Point* point)
{
    if (!point)
        return nullptr;
    const auto indexed = vertexIndex_.find(point);
    if (indexed != vertexIndex_.end())
        return &vertices_[indexed->second];
    for (Vertex& vertex : vertices_)
        if (vertex.point == point)
            return &vertex;
    return findVertex(*point);
}

// ---- topology

void LineContactList::collectVertices()
{
    for (LineContact* contact : lineContacts_) {
        if (!contact)
            continue;
        for (geometry::Point* end : {contact->firstPoint(), contact->lastPoint()})
            if (end && !findVertex(*end))
                vertices_.push_back(Vertex{end, {}});
    }
}

// Tests each pair of lines once, since j starts after i: four lines give six tests. Crossing
// points go to the lines as inner points, which buildSegments later cuts at.
void LineContactList::insertCrossings()
{
    const std::size_t n = lineContacts_.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            LineContact* a = lineContacts_[i];
            LineContact* b = lineContacts_[j];
            if (!a || !b || a->length() <= 0.0 || b->length() <= 0.0)
                continue;
            geometry::Point crossing;
            int result = 0;
            try {
                result = b->check(*a, crossing);
            } catch (const clf::Exception&) {
                // A pair whose test throws counts as not crossing, and the remaining pairs are
                // still tested.
                continue;
            }
            if (result != 8)
                continue;
            geometry::Point* point = nullptr;
            if (Vertex* existing = findVertex(crossing)) {
                // Three lines through one place must share one vertex, or the faces around it
                // would not connect. A reused point is not added to crossings_, because it may be
                // a calculation point the list does not own.
                point = existing->point;
            } else {
                point = new geometry::Point(crossing);
                vertices_.push_back(Vertex{point, {}});
                crossings_.push_back(point);
            }
            // A line takes only points strictly inside it: a T splits only
            // the line that is crossed.
            a->addInnerPoint(point);
            b->addInnerPoint(point);
        }
}

void LineContactList::buildSegments()
{
    for (LineContact* contact : lineContacts_) {
        // A discontinuity of length 0 bounds nothing.
        if (!contact || contact->length() <= 0.0)
            continue;
        // Segments run between the listed vertices, so that coincident ends
        // of different discontinuities meet in one vertex.
        geometry::Point* start = vertexOf(contact->firstPoint())->point;
        geometry::Point* end = vertexOf(contact->lastPoint())->point;
        // Neighbouring inner points become segments below, so they must be in order along the line
        // before they are read.
        contact->sortInnerPoints();
        std::vector<geometry::Point*> inner;
        if (const std::vector<geometry::Point*>* points = contact->innerPoints())
            inner = *points;
        auto addSegment = [&](geometry::Point* from, geometry::Point* to) {
            auto* segment = new clf::LineContact(from, to);
            // The link back to the discontinuity is how calculateDisplacement later finds the
            // motions for this piece.
            segment->setSourceLine(contact);
            segments_.push_back(segment);
        };
        if (inner.empty()) {
            addSegment(start, end);
            continue;
        }
        addSegment(start, inner.front());
        for (std::size_t k = 0; k + 1 < inner.size(); ++k)
            addSegment(inner[k], inner[k + 1]);
        // The last piece runs backwards, from the end to the last inner point: inner points p and
        // q on a line from A to B give A-p, p-q and B-q. Tracing does not depend on the direction,
        // because it asks otherEnd for the far point.
        addSegment(end, inner.back());
    }
}

// Makes two records for each segment, one at either end, and each stands for one side of it.
// pairs_ owns them while the vertices hold plain pointers, which stay valid as pairs_ grows
// because every record is allocated on its own.
void LineContactList::attachPairs()
{
    for (Vertex& vertex : vertices_)
        vertex.records.clear();
    for (clf::LineContact* segment : segments_)
        for (geometry::Point* end : {segment->firstPoint(), segment->lastPoint()})
            if (Vertex* vertex = vertexOf(end)) {
                pairs_.push_back(std::make_unique<SolidPair>());
                pairs_.back()->line = segment;
                vertex->records.push_back(pairs_.back().get());
            }
}

// The given point must be an end of the segment: anything that is not the first point yields the
// first point.
geometry::Point* LineContactList::otherEnd(clf::LineContact* segment, const geometry::Point& from)
{
    return *segment->firstPoint() == from ? segment->lastPoint() : segment->firstPoint();
}

// Removes branches that bound no face, working inwards from their free ends. With a chain A-B-C
// hanging on a triangle at A and listed in that order, the first pass clears C and leaves B with
// one record; the second clears B and leaves A with the triangle's two. The segments themselves
// stay in segments_, only without records.
void LineContactList::pruneDanglingSegments()
{
    auto hasLonelyVertex = [this] {
        return std::any_of(vertices_.begin(), vertices_.end(),
                           [](const Vertex& vertex) { return vertex.records.size() == 1; });
    };
    // A pass that can take nothing away ends the pruning: its lonely
    // vertices were reported and would be met again for ever.
    bool changed = true;
    while (changed && hasLonelyVertex()) {
        changed = false;
        for (Vertex& vertex : vertices_) {
            if (vertex.records.size() != 1)
                continue;
            clf::LineContact* segment = vertex.records.front()->line;
            Vertex* other = vertexOf(otherEnd(segment, *vertex.point));
            auto found = other ? std::find_if(other->records.begin(), other->records.end(),
                                              [segment](const SolidPair* pair) { return pair->line == segment; })
                               : std::vector<SolidPair*>::iterator();
            // The null test must come first: without another vertex, found is only an empty
            // iterator that may not be compared.
            if (!other || found == other->records.end()) {
                CLF_INTERNAL_ERROR(QStringLiteral("Error in removing lonely node!"));
                continue;
            }
            // Both records of the segment go together; one left behind would lead a trace to a
            // vertex that no longer knows the segment.
            vertex.records.clear();
            other->records.erase(found);
            changed = true;
        }
    }
    auto hasIsolatedVertex = [this] {
        return std::any_of(vertices_.begin(), vertices_.end(),
                           [](const Vertex& vertex) { return vertex.records.empty(); });
    };
    while (hasIsolatedVertex()) {
        for (auto it = vertices_.rbegin(); it != vertices_.rend(); ++it)
            if (it->records.size() < 2) {
                // The erase position is the forward iterator to the element the reverse iterator
                // shows. Erasing invalidates the iterators, so the search starts again after each
                // removal.
                vertices_.erase(std::next(it).base());
                break;
            }
    }
}

// Gives each record its direction away from the vertex as an angle from 0 to a full turn. A
// segment going straight down has atan2 of -pi/2, which becomes 3pi/2, so sorting by angle runs
// once anticlockwise around the vertex.
void LineContactList::computeAngles()
{
    for (Vertex& vertex : vertices_)
        for (SolidPair* pair : vertex.records) {
            const geometry::Point* other = otherEnd(pair->line, *vertex.point);
            double angle = std::atan2(other->y() - vertex.point->y(), other->x() - vertex.point->x());
            if (angle < 0.0)
                angle += twoPi;
            pair->angle = angle;
        }
}

// Tracing and assignSolids both read the neighbour in this order as the next face around the
// vertex. The stable sort keeps records of equal angle in segment order, so results are
// repeatable.
void LineContactList::sortPairs()
{
    for (Vertex& vertex : vertices_)
        std::stable_sort(vertex.records.begin(), vertex.records.end(),
                         [](const SolidPair* a, const SolidPair* b) { return a->angle < b->angle; });
}

// ---- faces

Solid* LineContactList::createSolid(Zone* zone, Container<clf::Shape>* solidsContainer)
{
    auto* solid = new Solid(zone);
    solid->setLineContactList(this);
    polygons_.push_back(solid);
    if (solidsContainer)
        solidsContainer->add(solid);
    return solid;
}

// Starts a trace from each record no earlier trace has claimed, so a face is not traced again from
// its other vertices. A single triangle has three vertices with two records each: three records go
// to the inner face and three to the outer one.
void LineContactList::findPolygonAntiClockWise(Zone* zone, Container<clf::Shape>* solidsContainer)
{
    for (std::size_t v = 0; v < vertices_.size(); ++v) {
        // Read by index: tracing never adds vertices, but keep no reference.
        for (std::size_t r = 0; r < vertices_[v].records.size(); ++r) {
            if (vertices_[v].records.size() < 2) {
                CLF_INTERNAL_ERROR(QStringLiteral("CAN NOT HAVE CONNECTION TO A POINT LESS THAN TWO"));
                continue;
            }
            SolidPair* record = vertices_[v].records[r];
            if (record->solid)
                continue;
            Solid* solid = createSolid(zone, solidsContainer);
            createSolid(solid, vertices_[v].point, record);
            solid->close();
            if (solid->hasSceneObject())
                solid->sceneObject()->update();
            // Positive area means the outline runs anticlockwise and encloses its interior. Other
            // faces stay in polygons_, where fixOuterSolids looks for them.
            if (solid->area() > 0.0) {
                solid->setZone(zone);
                solid->collectMarkers();
            } else if (solid->hasSceneObject()) {
                // A ground face.
                solid->sceneObject()->hide();
            }
        }
    }
}

// Walks from vertex to vertex and claims each record it leaves by. In a triangle A(0,0), B(1,0),
// C(0,1), leaving A towards B arrives where the records are C at 135 and A at 180 degrees; the one
// before A is C, and from C the walk returns to A. The outline A, B, C has area 0.5. Leaving A
// towards C gives A, C, B with area -0.5, the outer face.
void LineContactList::createSolid(Solid* face, geometry::Point* startVertex, SolidPair* startRecord)
{
    if (!face || !startVertex || !startRecord)
        return;
    startRecord->solid = face;
    geometry::Point* at = otherEnd(startRecord->line, *startVertex);
    clf::LineContact* walked = startRecord->line;
    // On the slab's plane, where the lines' frames turn it: a slab at a
    // height is the slab at 0 raised.
    const double height = startVertex->z();
    face->setPlaneHeight(height);
    face->addVertex(geometry::Point(startVertex->x(), startVertex->y(), height));
    for (int step = 0;; ++step) {
        Vertex* vertex = vertexOf(at);
        if (!vertex || vertex->records.empty()) {
            CLF_INTERNAL_ERROR(QStringLiteral("Error identified in ActiveDiscontinuityList"));
            return;
        }
        auto incoming = std::find_if(vertex->records.begin(), vertex->records.end(),
                                     [walked](const SolidPair* pair) { return pair->line == walked; });
        if (incoming == vertex->records.end()) {
            CLF_INTERNAL_ERROR(QStringLiteral("Error identified in ActiveDiscontinuityList"));
            return;
        }
        // The record before the incoming one in angle order: the next
        // segment clockwise from the way back, keeping the face on the left.
        SolidPair* next = incoming == vertex->records.begin() ? vertex->records.back() : *std::prev(incoming);
        next->solid = face;
        face->addVertex(geometry::Point(at->x(), at->y(), height));
        walked = next->line;
        at = otherEnd(next->line, *vertex->point);
        // The start point was added before the loop; returning here keeps it from being listed
        // twice.
        if (*at == *startVertex)
            return;
        if (step >= traceStepLimit) {
            CLF_INTERNAL_ERROR(QStringLiteral("Problem probably too big"));
            return;
        }
    }
}

// Leaving a vertex, a segment has its own record's face on the left and the previous record's face
// on the right. With two records, k = 0 takes its right face from index (0 + 2 - 1) % 2 = 1. The
// vertex visited first fixes which side is first and which is second; at the other end the sides
// are already set and are kept.
void LineContactList::assignSolids()
{
    for (Vertex& vertex : vertices_) {
        const std::size_t count = vertex.records.size();
        for (std::size_t k = 0; k < count; ++k) {
            SolidPair* record = vertex.records[k];
            Solid* solid = record->solid;
            if (solid)
                solid->add(record->line);
            if (!record->line->firstSolid())
                record->line->setFirstSolid(solid);
            Solid* before = vertex.records[(k + count - 1) % count]->solid;
            if (!record->line->secondSolid())
                record->line->setSecondSolid(before);
        }
    }
}

// Has meaning only after assignSolids has set the sides.
void LineContactList::verifyLineContactSolids()
{
    for (clf::LineContact* segment : segments_)
        if (!segment->firstSolid() || !segment->secondSolid())
            CLF_INTERNAL_ERROR(QStringLiteral("LINE CONTACT MUST CONTAIN TWO SOLIDS"));
}

// Clockwise faces become ground with zero motion. They are the known solids that placing starts
// from, and their reversed flag later selects the extra discontinuity motion, so this must come
// before propagateDisplacements.
void LineContactList::fixOuterSolids()
{
    for (Solid* solid : polygons_)
        if (solid && solid->area() < 0.0) {
            solid->setReversed(true);
            solid->setTransformationKnown(true);
            solid->setTransformation(clf::Transformation());
        }
}

// Drops outline vertices that lie on a straight edge, but never goes below three vertices. Ground
// faces are left as traced.
void LineContactList::removeCollinearVertices()
{
    for (Solid* solid : polygons_) {
        if (!solid || solid->area() <= 0.0)
            continue;
        int i = 0;
        while (i < solid->numPoints() && solid->numPoints() > 3) {
            const int n = solid->numPoints();
            const clf::Point* a = solid->point((i + n - 1) % n);
            const clf::Point* b = solid->point(i);
            const clf::Point* c = solid->point((i + 1) % n);
            // Twice the signed area of the triangle a, b, c. For a(0,0), b(1,0), c(2,0) it is 0
            // and b goes; with b at (1,1) it is 2 and b stays.
            const double cross = (b->y() - a->y()) * (c->x() - b->x()) - (c->y() - b->y()) * (b->x() - a->x());
            if (std::fabs(cross) <= 1e-8)
                solid->removeOutlineVertex(i);
            // A vertex the outline cannot give up (an edge missing) stays.
            if (solid->numPoints() == n)
                ++i;
        }
    }
}

// Compares the pointer and never follows it, so it can be called for a solid that is being
// destroyed.
void LineContactList::forgetSolid(Solid* solid)
{
    polygons_.erase(std::remove(polygons_.begin(), polygons_.end(), solid), polygons_.end());
    for (clf::LineContact* segment : segments_) {
        if (segment->firstSolid() == solid)
            segment->setFirstSolid(nullptr);
        if (segment->secondSolid() == solid)
            segment->setSecondSolid(nullptr);
    }
    for (const std::unique_ptr<SolidPair>& pair : pairs_)
        if (pair->solid == solid)
            pair->solid = nullptr;
}

// ---- placing

bool LineContactList::hasUnplacedSolid() const
{
    return std::any_of(polygons_.begin(), polygons_.end(),
                       [](const Solid* solid) { return solid && !solid->transformationKnown(); });
}

// Places each unknown solid that shares a segment with a known one. A solid placed early in the
// pass can be the reference for a later segment: with ground-S1 listed before S1-S2 one pass
// places both, in the other order it takes two.
bool LineContactList::placingPass(bool display, double scale)
{
    bool placedAny = false;
    auto place = [&](clf::LineContact* segment, Solid* moved, Solid* reference) {
        if (display) {
            computeTransformations(segment, moved, reference, scale);
        } else {
            // Must come before buildFrames, which takes its axis from the two outline vertices
            // chosen here.
            findStartPoint(segment, moved);
            try {
                buildFrames(segment, moved, reference);
            } catch (const clf::Exception& error) {
                // No frames for this solid: the deformed view leaves it unmoved.
                CLF_INTERNAL_ERROR(QString::fromUtf8(error.message()));
            }
            calculateDisplacement(segment, moved, reference);
        }
        // Set even when no frames could be built; otherwise the same solid would be tried again in
        // each pass.
        moved->setTransformationKnown(true);
        placedAny = true;
    };
    for (std::size_t k = 0; k < segments_.size(); ++k) {
        clf::LineContact* segment = segments_[k];
        Solid* first = solidOf(segment->firstSolid());
        Solid* second = solidOf(segment->secondSolid());
        // A pruned segment has no solids and is passed over here.
        if (!first || !second)
            continue;
        if (first->transformationKnown() && !second->transformationKnown())
            place(segment, second, first);
        if (!first->transformationKnown() && second->transformationKnown())
            place(segment, first, second);
    }
    return placedAny;
}

void LineContactList::placeUnreachable()
{
    for (Solid* solid : polygons_)
        if (solid && !solid->transformationKnown()) {
            CLF_INTERNAL_ERROR(QStringLiteral("Solid not joined to a placed solid; it stays unmoved"));
            solid->setTransformationKnown(true);
        }
}

void LineContactList::propagateDisplacements()
{
    // Passes stop once one places nothing: a solid no segment joins to a
    // placed one would otherwise keep them going for ever.
    while (hasUnplacedSolid())
        if (!placingPass(false, 0.0)) {
            placeUnreachable();
            break;
        }
}

// Picks the outline edge lying on the segment, with its start before its end in outline order.
void LineContactList::findStartPoint(clf::LineContact* segment, Solid* solid)
{
    const int n = solid->numPoints();
    auto onSegment = [segment](const clf::Point* vertex) {
        return vertex && (*vertex == *segment->firstPoint() || *vertex == *segment->lastPoint());
    };
    int b = -1;
    for (int k = 0; k < n && b < 0; ++k)
        if (onSegment(solid->point(k)))
            b = k;
    if (b < 0) {
        CLF_INTERNAL_ERROR(QStringLiteral("pointIdentifierStart or pointIdentifierEnd not set!"));
        return;
    }
    int a = (b + 1) % n;
    // The edge may close the outline. If the segment's ends are vertices 3 and 0 of four, the
    // search stops at 0 and would pair it with 1; the edge wanted is 3 to 0.
    if (b == 0 && n > 1 && onSegment(solid->point(n - 1))) {
        b = n - 1;
        a = 0;
    }
    solid->setPointIdentifierStart(solid->point(b));
    solid->setPointIdentifierEnd(solid->point(a));
}

// frames_ owns each frame until the list goes; segments and solids only borrow the pointers.
geometry::Coordinate* LineContactList::newFrame()
{
    frames_.push_back(std::make_unique<geometry::Coordinate>());
    return frames_.back().get();
}

geometry::Coordinate* LineContactList::newFrame(const geometry::Coordinate& copy)
{
    frames_.push_back(std::make_unique<geometry::Coordinate>(copy));
    return frames_.back().get();
}

// Puts a frame at the middle of the shared edge: second axis along the edge, third upwards, first
// across it. For an edge along +x the first axis is (1,0,0) x (0,0,1) = (0,-1,0), which points out
// of an anticlockwise solid towards its reference.
void LineContactList::buildFrames(clf::LineContact* segment, Solid* moved, Solid* reference)
{
    // Throws " NULL Input Point" without the two vertices.
    const geometry::StraightLine axis(static_cast<geometry::Point*>(moved->pointIdentifierStart()),
                                      static_cast<geometry::Point*>(moved->pointIdentifierEnd()));
    const geometry::Point origin = axis.midPoint();
    geometry::Vector second(origin, *moved->pointIdentifierEnd());
    second.normalize();
    const geometry::Vector third(0.0, 0.0, 1.0);
    const geometry::Vector first = geometry::Vector::cross(second, third);
    geometry::Coordinate* frame = newFrame();
    frame->setOrigin(origin);
    frame->setAxes(first, second, third);
    if (reference->isReversed()) {
        segment->setFrame(frame);
    } else if (ownsRecordOf(reference, segment)) {
        segment->setFrame(frame);
        // Marks a frame that lies on a placed solid, so that computeTransformations carries it
        // along when that solid moves. Frames on the ground are not marked here and stay put.
        segment->setFrameShared(1);
    }
    // A copy, because the solid's own frame moves with it while the segment's frame remains as the
    // place to return to.
    moved->setAxisFrame(newFrame(*frame));
}

// The motions belong to the whole discontinuity, so a segment without one leaves the solid's
// motion as it was.
void LineContactList::calculateDisplacement(clf::LineContact* segment, Solid* moved, Solid* reference)
{
    auto* main = dynamic_cast<LineContact*>(segment->sourceLine());
    if (!main) {
        CLF_INTERNAL_ERROR(QStringLiteral("NO MAINLINE CONTACT IS FOUND"));
        return;
    }
    applyTransformation(main, moved, reference);
}

// Stores the motion relative to the reference, with x and y exchanged and the rotations negated.
// For x 0.1, y 0.2, rz 0.03 the result is x 0.2, y 0.1, rz -0.03. Against the ground the
// discontinuity's own motion is added first: with x 0.01, y 0.02, rz 0.01 the result is x 0.22, y
// 0.11, rz -0.04.
void LineContactList::applyTransformation(LineContact* main, Solid* moved, Solid* reference)
{
    // The layer's own discontinuities give no motions: a missing one counts as zero.
    const clf::Transformation t = orZero(main->transformation());
    clf::Transformation result(t.y(), t.x(), t.z(), -t.rx(), -t.ry(), -t.rz());
    if (reference->isReversed()) {
        const clf::Transformation d = orZero(main->discontinuityTransformation());
        result = clf::Transformation(t.y() + d.y(), t.x() + d.x(), t.z() + d.z(), -t.rx() - d.rx(),
                                     -t.ry() - d.ry(), -t.rz() - d.rz());
    }
    moved->setTransformation(result);
    if (ult::LoadCase* loadCase = currentLoadCase())
        loadCase->setDeformationScaleMax(3.0);
}

// ---- the deformed view

void LineContactList::displayDeformation(double scale)
{
    for (Solid* solid : polygons_)
        if (solid && solid->area() > 0.0)
            solid->setTransformationKnown(false);
    while (hasUnplacedSolid())
        if (!placingPass(true, scale)) {
            placeUnreachable();
            break;
        }
}

// First brings the solid back to the segment's frame, which its reference may have carried away,
// then applies its own scaled motion there. Because it starts from that frame each time, repeated
// displays do not add up. If the reference is neither ground nor holder of the segment, the solid
// does not move.
void LineContactList::computeTransformations(clf::LineContact* segment, Solid* moved, Solid* reference,
                                             double scale)
{
    ult::LoadCase* loadCase = currentLoadCase();
    const double factor = loadCase ? loadCase->mechanismScale() : 1.0;
    const clf::Transformation motion = moved->transformation() * factor * scale;

    // Frames of the solid's other faces, on which further solids were placed. They get the same
    // moves as the solid, so those solids later line up with its moved position.
    std::vector<geometry::Coordinate*> riding;
    if (moved->contacts())
        for (const Solid::SolidContact& record : *moved->contacts())
            if (record.contact && record.contact != segment && record.contact->frameShared() && record.contact->frame())
                riding.push_back(record.contact->frame());

    auto realignAndMove = [&](geometry::Coordinate* frame) {
        if (!frame)
            return;
        if (frame != moved->axisFrame() && moved->axisFrame()) {
            clf::Transformation back;
            frame->transformationTo(back, *moved->axisFrame());
            moveSolid(frame, moved, back, 0.0);
            moveShape(frame, moved->axisFrame(), back, 0.0);
            for (geometry::Coordinate* face : riding)
                moveShape(frame, face, back, 0.0);
        }
        moveSolid(frame, moved, motion, 1.0);
        moveShape(frame, moved->axisFrame(), motion, 1.0);
        for (geometry::Coordinate* face : riding)
            moveShape(frame, face, motion, 1.0);
    };

    if (reference->isReversed()) {
        realignAndMove(segment->frame());
        return;
    }
    if (ownsRecordOf(reference, segment))
        realignAndMove(segment->frame());
}

// Origin and axes are read once, so all the turns use the same centre and directions.
void LineContactList::moveSolid(geometry::Coordinate* frame, Solid* solid, const clf::Transformation& t,
                                double mode)
{
    if (!frame || !solid)
        return;
    const geometry::Point origin = frame->origin();
    const geometry::Vector a1 = frame->xAxis();
    const geometry::Vector a2 = frame->yAxis();
    const geometry::Vector a3 = frame->zAxis();
    if (mode == 0.0) {
        solid->translateWithDiagrams(geometry::Vector(t.x(), t.y(), t.z()));
        solid->rotateWithDiagrams(origin, a1, t.rx());
        solid->rotateWithDiagrams(origin, a3, t.rz());
        solid->rotateWithDiagrams(origin, a2, t.ry());
        return;
    }
    solid->rotateWithDiagrams(origin, a1, t.rx());
    solid->rotateWithDiagrams(origin, a2, t.ry());
    solid->rotateWithDiagrams(origin, a3, t.rz());
    // Here x runs along the edge and y across it, matching the exchange in applyTransformation; z
    // is not used in this mode.
    solid->offsetWithDiagrams(a2, t.x());
    solid->offsetWithDiagrams(a1, t.y());
}

void LineContactList::moveShape(geometry::Coordinate* frame, geometry::Coordinate* coordinate,
                                const clf::Transformation& t, double mode)
{
    if (!frame || !coordinate)
        return;
    // These are copies, so the turns keep their centre and axes even if both arguments are the
    // same frame.
    const geometry::Point origin = frame->origin();
    const geometry::Vector a1 = frame->xAxis();
    const geometry::Vector a2 = frame->yAxis();
    const geometry::Vector a3 = frame->zAxis();
    if (mode == 0.0)
        coordinate->translate(geometry::Vector(t.x(), t.y(), t.z()));
    coordinate->rotate(origin, a1, t.rx());
    coordinate->rotate(origin, a2, t.ry());
    coordinate->rotate(origin, a3, t.rz());
    if (mode != 0.0) {
        coordinate->offsetOrigin(a2, t.x());
        coordinate->offsetOrigin(a1, t.y());
    }
}

} // namespace dlo
