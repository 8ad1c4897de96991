// The edit operations of the geometry manager: merging points, splitting
// lines and polygons, checking new polygons and resolving overlaps, and
// deleting shapes with the repairs that keep the polygons closed. A refused
// edit returns false and changes nothing; every change is logged.
#include "obj/GeometryManager.h"

#include "clfbase/BoundingBox.h"
#include "clfbase/InternalError.h"
#include "clfbase/Numeric.h"
#include "kernel/FormInterface.h"
#include "kernel/Selection.h"
#include "kernel/ViewerInterface.h"
#include "obj/GeometryValidator.h"
#include "obj/StructuralHooks.h"
#include "shape/ConstructionLine.h"
#include "shape/Facet.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "shape/StraightLine.h"

#include <algorithm>
#include <cstdlib>

namespace clf {

namespace {

const char* overlapError = "Error in overlap checking, two or more solids exist in the same space.";

void clearSelection()
{
    if (Selection* selection = Selection::instance())
        selection->clear();
}

FormInterface* form()
{
    return FormInterface::existing();
}

std::vector<Facet*> facetsUsing(Shape* shape)
{
    std::vector<Facet*> facets;
    if (!shape || !shape->observers())
        return facets;
    for (int i = 0; i < shape->observers()->count(); ++i)
        if (auto* facet = dynamic_cast<Facet*>(shape->observers()->at(i)))
            facets.push_back(facet);
    return facets;
}

Point* otherEnd(Line* line, const Point* end)
{
    return line->firstPoint() == end ? line->lastPoint() : line->firstPoint();
}

// A polygon of one's own over model points; released without trace.
struct TemporaryPolygon {
    explicit TemporaryPolygon(const std::vector<Point*>& points) : polygon(new Polygon)
    {
        for (Point* point : points)
            polygon->addVertex(point);
        polygon->close();
    }
    ~TemporaryPolygon() { releasePolygon(polygon); }
    TemporaryPolygon(const TemporaryPolygon&) = delete;
    TemporaryPolygon& operator=(const TemporaryPolygon&) = delete;
    Polygon* polygon;
};

// Leaves out, released, each piece that is a solid already there besides
// the pair: the pair overlapped that solid too, and what they had in common
// with it is that solid. Made again, the two would coincide, and no later
// pass would see them, for coinciding outlines only touch.
void keepOnce(std::vector<Polygon*>& pieces, const std::vector<Facet*>& facets, const Polygon* first,
              const Polygon* second)
{
    const auto there = [&](const Polygon* piece) {
        return std::any_of(facets.begin(), facets.end(), [&](Facet* facet) {
            const auto* other = dynamic_cast<const Polygon*>(facet);
            return other && other != first && other != second && piece->coincidesWith(*other);
        });
    };
    const auto kept
        = std::stable_partition(pieces.begin(), pieces.end(), [&](const Polygon* piece) { return !there(piece); });
    std::for_each(kept, pieces.end(), releasePolygon);
    pieces.erase(kept, pieces.end());
}

} // namespace

// ---- points and lines

bool GeometryManager::mergePoints(Point* keep, Point* remove)
{
    if (!keep || !remove || keep == remove)
        return false;
    if (keep->z() != remove->z())
        return false;
    std::vector<Shape*> redundant;
    if (!keep->merge(remove, redundant))
        return false;
    onPointsMerged(keep, remove, redundant);
    log(mergedMessage(remove, keep));
    if (FormInterface* window = form())
        window->disconnectPropertyEditor();
    putPending(remove);
    for (Shape* line : redundant) {
        log(deletedMessage(line));
        line->clearMarkers();
        putPending(line);
    }
    if (FormInterface* window = form())
        window->connectPropertyEditor();
    return true;
}

void GeometryManager::mergeCoincidentPoints(Point* point, bool& changed)
{
    if (!point)
        return;
    std::vector<Point*> points;
    collectPoints(points);
    for (Point* other : points) {
        if (other == point)
            continue;
        if (static_cast<const geometry::Point&>(*other) == static_cast<const geometry::Point&>(*point)) {
            if (mergePoints(point, other))
                changed = true;
            // An equal point never splits a line, merged or not.
            return;
        }
    }
    std::vector<Line*> lines;
    collectLines(lines);
    for (Line* line : lines) {
        auto* straight = dynamic_cast<StraightLine*>(line);
        if (!straight || straight->firstPoint() == point || straight->lastPoint() == point)
            continue;
        if (!straight->firstPoint() || !straight->lastPoint())
            continue;
        if (point->isOnSegment(*straight->firstPoint(), *straight->lastPoint(), false)) {
            if (splitLine(straight, point))
                changed = true;
            return;
        }
    }
}

void GeometryManager::mergeLinePoints(Line* line, bool& changed)
{
    if (!line)
        return;
    mergeCoincidentPoints(line->firstPoint(), changed);
    mergeCoincidentPoints(line->lastPoint(), changed);
}

bool GeometryManager::splitLine(StraightLine* line, Point* point)
{
    StraightLine* newLine = nullptr;
    StraightLine* redundantAtEnd = nullptr;
    StraightLine* redundantAtStart = nullptr;
    if (!line || !point || !line->splitAt(point, newLine, redundantAtEnd, redundantAtStart)) {
        if (!structuralHooks().isProjectEvolving())
            log(QStringLiteral("Could not split"));
        return false;
    }
    splitHistory_.emplace_back(track(line), track(newLine));
    if (ViewerInterface* viewer = ViewerInterface::current())
        viewer->updateObjectDisplay(newLine);
    line->update();
    newLine->update();
    onLineSplit(line, point, newLine, redundantAtEnd);
    log(lineSplitMessage(line, newLine, point));
    for (StraightLine* redundant : {redundantAtEnd, redundantAtStart}) {
        if (!redundant)
            continue;
        clearSelection();
        log(deletedMessage(redundant));
        redundant->clearMarkers();
        redundant->deleteObject();
    }
    return true;
}

// ---- polygons

bool GeometryManager::splitPolygonByLine(Facet* facet, ConstructionLine* line)
{
    auto* polygon = dynamic_cast<Polygon*>(facet);
    if (!polygon || !line)
        return false;
    std::vector<Polygon*> pieces;
    if (!polygon->splitByLine(*line, pieces) || pieces.empty())
        return false;
    addPolygons(facet, line, pieces);
    return true;
}

bool GeometryManager::splitPolygonByLine(Facet* facet, Line* line)
{
    auto* polygon = dynamic_cast<Polygon*>(facet);
    if (!polygon || !line || !line->firstPoint() || !line->lastPoint())
        return false;
    std::vector<Polygon*> pieces;
    if (!polygon->splitByPoints(line->firstPoint(), line->lastPoint(), pieces) || pieces.empty())
        return false;
    addPolygons(facet, line, pieces);
    return true;
}

bool GeometryManager::findOverlappingPair(Facet*& first, Facet*& second)
{
    std::vector<Facet*> facets;
    collectFacets(facets);
    for (std::size_t i = 0; i < facets.size(); ++i)
        for (std::size_t j = i + 1; j < facets.size(); ++j)
            if (facets[i]->overlaps(*facets[j])) {
                first = facets[i];
                second = facets[j];
                return true;
            }
    return false;
}

void GeometryManager::clearOverlapLoop()
{
    loopGroups_.clear();
    nestedCopies_.clear();
    nestingLevels_.clear();
    levelsCounted_ = false;
}

void GeometryManager::countNestingLevels()
{
    levelsCounted_ = true;
    std::vector<Facet*> facets;
    collectFacets(facets);
    for (Facet* facet : facets) {
        auto* inner = dynamic_cast<Polygon*>(facet);
        if (!inner)
            continue;
        const BoundingBox box = inner->boundingBox();
        int level = 0;
        for (Facet* other : facets) {
            auto* outer = dynamic_cast<Polygon*>(other);
            if (!outer || outer == inner)
                continue;
            // Only a box around the inner one's box can hold it.
            const BoundingBox around = outer->boundingBox();
            const double slack = comparisonTolerance;
            if (box.minX() < around.minX() - slack || box.maxX() > around.maxX() + slack
                || box.minY() < around.minY() - slack || box.maxY() > around.maxY() + slack)
                continue;
            if (outer->containmentRelation(*inner) == 2)
                ++level;
        }
        if (level > 0)
            nestingLevels_[inner] = level;
    }
}

int GeometryManager::nestingLevel(const Facet* facet) const
{
    const auto found = nestingLevels_.find(dynamic_cast<const Polygon*>(facet));
    return found == nestingLevels_.end() ? 0 : found->second;
}

// Nested polygons are resolved level by level, the outermost first, and a
// polygon first meets those at most two levels inside it: the cuts of its
// nested steps then come from the two levels inside it, as with three
// polygons nested, however deep the nesting goes. A pair further apart is
// left to the end, where any overlapping pair is taken.
bool GeometryManager::nextPairToResolve(Facet*& first, Facet*& second)
{
    if (!levelsCounted_) {
        if (!findOverlappingPair(first, second))
            return false;
        countNestingLevels();
    }
    std::vector<Facet*> facets;
    collectFacets(facets);
    std::vector<int> levels;
    for (const Facet* facet : facets)
        levels.push_back(nestingLevel(facet));
    const int deepest = levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end());
    bool apart = false;
    const auto found = [&](std::size_t i, std::size_t j) {
        if (!facets[i]->overlaps(*facets[j]))
            return false;
        first = facets[i];
        second = facets[j];
        return true;
    };
    for (int outer = 0; outer <= deepest; ++outer)
        for (std::size_t i = 0; i < facets.size(); ++i)
            for (std::size_t j = i + 1; j < facets.size(); ++j) {
                if (std::min(levels[i], levels[j]) != outer)
                    continue;
                if (std::abs(levels[i] - levels[j]) > 2)
                    apart = true;
                else if (found(i, j))
                    return true;
            }
    for (std::size_t i = 0; apart && i < facets.size(); ++i)
        for (std::size_t j = i + 1; j < facets.size(); ++j)
            if (std::abs(levels[i] - levels[j]) > 2 && found(i, j))
                return true;
    return false;
}

bool GeometryManager::isDistinctPolygon(Polygon* polygon)
{
    if (!polygon)
        return true;
    std::vector<Facet*> facets;
    collectFacets(facets);
    for (Facet* facet : facets) {
        auto* other = dynamic_cast<Polygon*>(facet);
        if (!other || other == polygon || other->numPoints() != polygon->numPoints())
            continue;
        std::vector<Polygon::CoincidentVertex> shared;
        polygon->coincidentVertices(*other, shared);
        if (static_cast<int>(shared.size()) == polygon->numPoints())
            return false;
    }
    return true;
}

// One decomposition of an overlapping pair. It fails when the polygons do
// not decompose, and also when both belong to one earlier decomposition of
// this loop (its two polygons and its pieces): that overlap came back, and
// the loop would never end. A polygon inside the other is decomposed in two
// steps: the outer one is cut along the inner one's first edge, and the
// piece that still holds the inner one meets it in a later pass. So the
// inner one's copy is left out of that first group, unless the inner one is
// itself such a copy: cut again, it would be cut without end.
void GeometryManager::decompose(Polygon* first, Polygon* second, const char* function, bool& failed,
                                bool& changed)
{
    const bool repeated = std::any_of(loopGroups_.begin(), loopGroups_.end(), [&](const auto& group) {
        return std::find(group.begin(), group.end(), first) != group.end()
            && std::find(group.begin(), group.end(), second) != group.end();
    });
    std::vector<Polygon*> common;
    std::vector<Polygon*> firstOnly;
    std::vector<Polygon*> secondOnly;
    std::vector<Polygon::FacetCrossing> crossings;
    if (repeated || !first || !second || !first->resolveOverlap(*second, common, firstOnly, secondOnly, crossings)) {
        failed = true;
        log(QString::fromLatin1(overlapError));
        internalError(QStringLiteral("the overlap could not be resolved"), function, __LINE__, __FILE__);
        return;
    }
    // Fewer than two crossings: the pair was nested, and the outer one's
    // pieces are the ones it has alone (see resolveOverlap).
    const Polygon* inner = firstOnly.empty() ? first : second;
    const bool twoSteps = crossings.size() < 2
                       && std::find(nestedCopies_.begin(), nestedCopies_.end(), inner) == nestedCopies_.end();
    std::vector<Facet*> facets;
    collectFacets(facets);
    for (std::vector<Polygon*>* list : {&common, &firstOnly, &secondOnly})
        keepOnce(*list, facets, first, second);
    // A piece is as deep as the polygon it is part of; what the two share, as the deeper one.
    const int firstLevel = nestingLevel(first);
    const int secondLevel = nestingLevel(second);
    const auto setLevel = [this](const Polygon* piece, int level) {
        if (level > 0)
            nestingLevels_[piece] = level;
        else
            nestingLevels_.erase(piece);
    };
    for (const Polygon* piece : common)
        setLevel(piece, std::max(firstLevel, secondLevel));
    for (const Polygon* piece : firstOnly)
        setLevel(piece, firstLevel);
    for (const Polygon* piece : secondOnly)
        setLevel(piece, secondLevel);
    std::vector<Polygon*> group{first, second};
    for (const std::vector<Polygon*>* list : {&common, &firstOnly, &secondOnly})
        if (!twoSteps || list != &common)
            group.insert(group.end(), list->begin(), list->end());
    loopGroups_.push_back(group);
    if (twoSteps)
        nestedCopies_.insert(nestedCopies_.end(), common.begin(), common.end());
    changed = true;
    bool deleteOriginals = true;
    afterPolygonSplit(first, second, common, firstOnly, secondOnly, deleteOriginals);
    // Deleted, the two may give their addresses to polygons made later,
    // which no group may claim.
    if (!deleteOriginals)
        return;
    const auto gone = [&](const Polygon* polygon) { return polygon == first || polygon == second; };
    for (std::vector<Polygon*>& earlier : loopGroups_)
        earlier.erase(std::remove_if(earlier.begin(), earlier.end(), gone), earlier.end());
    nestedCopies_.erase(std::remove_if(nestedCopies_.begin(), nestedCopies_.end(), gone), nestedCopies_.end());
    nestingLevels_.erase(first);
    nestingLevels_.erase(second);
}

bool GeometryManager::checkOverlapping(bool resolve, bool& changed)
{
    Facet* first = nullptr;
    Facet* second = nullptr;
    if (findOverlappingPair(first, second) && !resolveOverlaps)
        return false;
    if (!resolve)
        return true;
    clearOverlapLoop();
    while (nextPairToResolve(first, second)) {
        bool failed = false;
        decompose(dynamic_cast<Polygon*>(first), dynamic_cast<Polygon*>(second),
                  "clf::GeometryManager::checkOverlapping", failed, changed);
        // The overlap is still there.
        if (failed) {
            clearOverlapLoop();
            return false;
        }
    }
    clearOverlapLoop();
    return true;
}

void GeometryManager::afterPolygonSplit(Polygon* first, Polygon* second, std::vector<Polygon*> common,
                                        std::vector<Polygon*> firstOnly, std::vector<Polygon*> secondOnly,
                                        bool& deleteOriginals)
{
    for (Polygon* polygon : common) {
        for (Point* vertex : polygon->points()) {
            if (ViewerInterface* viewer = ViewerInterface::current())
                viewer->updateObjectDisplay(vertex);
            vertex->showVisual();
            addPoint(vertex);
        }
        addPolygon(polygon);
    }
    for (const std::vector<Polygon*>* list : {&firstOnly, &secondOnly})
        for (Polygon* polygon : *list)
            addPolygon(polygon);
    for (const std::vector<Polygon*>* list : {&firstOnly, &secondOnly})
        for (Polygon* polygon : *list) {
            for (Line* edge : polygon->lines())
                edge->showVisual();
            for (Point* vertex : polygon->points())
                vertex->showVisual();
        }
    if (deleteOriginals) {
        clearSelection();
        deleteShape(first);
        deleteShape(second);
    }
}

bool GeometryManager::checkPolygon(Polygon* polygon, bool& changed)
{
    if (!polygon)
        return false;
    Facet* first = nullptr;
    Facet* second = nullptr;
    QString refusal;
    if (!polygon->isValidPolygon())
        refusal = QStringLiteral("Illegal action: attempt to create invalid solid");
    else if (!isDistinctPolygon(polygon))
        refusal = QStringLiteral("You cannot create solids that coincide entirely with existing solids. Note that "
                                 "you may apply multiple material properties to a single object.");
    else if (!resolveOverlaps && findOverlappingPair(first, second))
        refusal = QStringLiteral("Illegal action: attempt to overlap solids");
    if (!refusal.isEmpty()) {
        log(refusal);
        deleteShape(polygon);
        return false;
    }
    onPolygonCreated(polygon);
    clearOverlapLoop();
    while (nextPairToResolve(first, second)) {
        bool failed = false;
        clearSelection();
        decompose(dynamic_cast<Polygon*>(first), dynamic_cast<Polygon*>(second), "clf::GeometryManager::checkPolygon",
                  failed, changed);
        if (failed)
            break;
    }
    clearOverlapLoop();
    for (bool again = true; again;) {
        again = false;
        std::vector<Point*> points;
        collectPoints(points);
        for (Point* point : points) {
            bool merged = false;
            mergeCoincidentPoints(point, merged);
            if (merged) {
                changed = true;
                again = true;
                break;
            }
        }
    }
    return true;
}

bool GeometryManager::addPolygonChecked(std::vector<Point*> points, bool& unchanged)
{
    GeometryValidator validator;
    bool ignored = false;
    if (!validator.checkSolids(*this) || !checkOverlapping(false, ignored))
        return false;
    bool merged = false;
    for (Point* point : points)
        mergeCoincidentPoints(point, merged);
    bool split = false;
    checkOverlapping(true, split);
    unchanged = !merged && !split;
    return true;
}

bool GeometryManager::mergeAcrossLine(Polygon* first, Polygon* second, Line* line)
{
    if (!first || !second)
        return false;
    Polygon* merged = nullptr;
    StraightLine shared{PrototypeTag{}};
    if (!first->mergeAcrossEdge(*second, merged, shared) || !merged)
        return false;
    mergePolygons(first, second, line, merged);
    return true;
}

void GeometryManager::mergePolygons(Polygon* first, Polygon* second, Line* line, Polygon* merged)
{
    addPolygon(merged);
    putPending(first);
    putPending(second);
    updateAdjacency(first);
    updateAdjacency(second);
    log(polygonsMergedMessage(first, second, line, merged));
}

// ---- deleting

namespace {

// Whether merging remove into keep would be refused after the first merge
// of a one-facet line deletion (keep B into A) has left facet without B: the
// z test and the point merge's refusals on the line that will join them.
bool secondMergeRefused(Polygon* facet, Point* a, Point* b, Point*& next)
{
    std::vector<Point*> left;
    for (Point* vertex : facet->points())
        if (vertex != b)
            left.push_back(vertex);
    const auto at = std::find(left.begin(), left.end(), a);
    if (at == left.end() || left.size() < 2)
        return true;
    next = *(at + 1 == left.end() ? left.begin() : at + 1);
    if (next->z() != a->z() || left.size() < 4)
        return true;
    // The joining line: b's line to next when b lay between them, else a's own.
    const int ia = facet->indexOfPoint(a);
    const int ib = facet->indexOfPoint(b);
    const int n = facet->numPoints();
    StraightLine* joining = (ib == (ia + 1) % n) ? b->sharedLine(next) : a->sharedLine(next);
    if (!joining)
        return false;
    for (Facet* user : facetsUsing(joining))
        if (user != facet && user->numPoints() < 4)
            return true;
    return false;
}

} // namespace

bool GeometryManager::deleteShape(Shape* shape)
{
    if (!shape)
        return false;
    if (auto* point = dynamic_cast<Point*>(shape)) {
        const std::vector<Line*> lines = connectedShapes(point);
        if (lines.size() > 2)
            return false;
        if (lines.size() < 2) {
            // Only a point nothing is built on goes; it leaves no gap.
            if (point->hasObservers())
                return false;
            updateAdjacency(point);
            point->deleteObject();
            return true;
        }
        Point* a = otherEnd(lines.front(), point);
        Point* b = otherEnd(lines.back(), point);
        if (!a || !b)
            return false;
        {
            TemporaryPolygon triangle({point, a, b});
            if (triangle.polygon->isValidPolygon()) {
                std::vector<Point*> points;
                collectPoints(points);
                for (Point* other : points) {
                    if (other == point || other == a || other == b)
                        continue;
                    int edge = -1;
                    double t = 0.0;
                    const bool onEdge = triangle.polygon->isOnBoundary(*other, edge, t)
                        && compareWithTolerance(t, ">", 0.0) && compareWithTolerance(t, "<", 1.0);
                    if (triangle.polygon->isInternal(*other) || onEdge)
                        return false;
                }
            }
        }
        return mergePoints(a, point);
    }
    if (auto* construction = dynamic_cast<ConstructionLine*>(shape)) {
        structuralHooks().removeConstructionLine(construction);
        construction->deleteObject();
        return true;
    }
    if (auto* line = dynamic_cast<StraightLine*>(shape)) {
        const std::vector<Facet*> facets = facetsUsing(line);
        if (facets.empty()) {
            updateAdjacency(line);
            line->deleteObject();
            return true;
        }
        Point* a = line->firstPoint();
        Point* b = line->lastPoint();
        if (facets.size() == 1) {
            auto* facet = dynamic_cast<Polygon*>(facets.front());
            if (!facet || !a || !b)
                return false;
            std::vector<Point*> rest;
            for (Point* vertex : facet->points())
                if (vertex != a && vertex != b)
                    rest.push_back(vertex);
            bool valid = false;
            {
                TemporaryPolygon remainder(rest);
                valid = remainder.polygon->isValidPolygon();
            }
            Point* next = nullptr;
            // Judged before the first merge, so that a refusal changes nothing.
            if (!valid || secondMergeRefused(facet, a, b, next))
                return false;
            if (!mergePoints(a, b))
                return false;
            return mergePoints(next, a);
        }
        if (facets.size() == 2) {
            auto* first = dynamic_cast<Polygon*>(facets[0]);
            auto* second = dynamic_cast<Polygon*>(facets[1]);
            if (!first || !second)
                return false;
            for (int i = 0; i < first->numPoints(); ++i) {
                Point* vertex = first->points()[static_cast<std::size_t>(i)];
                if (vertex != a && vertex != b && second->indexOfPoint(vertex) != -1)
                    return false;
                Line* edge = first->line(i);
                if (edge != line && second->indexOfLine(edge) != -1)
                    return false;
            }
            return mergeAcrossLine(first, second, line);
        }
        return false;
    }
    if (auto* facet = dynamic_cast<Facet*>(shape)) {
        updateAdjacency(facet);
        facet->deleteObject();
        return true;
    }
    return false;
}

} // namespace clf
