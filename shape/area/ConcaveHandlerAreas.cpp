// Area preparation of the concave handler: the outline is cut by vertical
// lines into x-monotone subzones, each integrating the area under its upper
// chain and continuing its parent's integrals across the cut.
#include "clfbase/Exception.h"
#include "clfbase/Numeric.h"
#include "shape/area/AreaHandler.h"
#include "shape/area/ConcaveHandler.h"

#include <algorithm>
#include <cmath>

namespace clf {

namespace {

const char* const outOfBounds = "Out of bounds x-coordinate when computing area in concave solid.";

} // namespace

// Each vertex is a heap object of its own in subzoneVertices_, so the raw prev, next and partner
// pointers stay valid while that list grows. They end when buildSubzoneContour() clears it.
SubzoneVertex* ConcaveHandler::newSubzoneVertex()
{
    subzoneVertices_.push_back(std::make_unique<SubzoneVertex>());
    return subzoneVertices_.back().get();
}

// Counts the ring once round, the entry included. The cap ends the walk at one more than the
// number of subzone vertices if the ring does not lead back to its entry.
int ConcaveHandler::contourLength(const SubzoneVertex* entry) const
{
    int length = 0;
    const SubzoneVertex* v = entry;
    do {
        ++length;
        v = v->next;
    } while (v != entry && length <= static_cast<int>(subzoneVertices_.size()));
    return length;
}

// Each step reads what the one before it left: cutting needs the ring, linking the finished cuts,
// the handlers the parent links, and the edges the handlers. areasPrepared_ is set last, because
// from then on handlerValues() throws for an edge without a handler instead of answering default
// values.
void ConcaveHandler::prepareAreas(const std::vector<ZoneLoadingFunction*>& loadingFunctions)
{
    loadingFunctions_ = &loadingFunctions;
    buildSubzoneContour();
    splitSubzones();
    linkSubzones();
    createAreaHandlers();
    attachAreaHandlers();
    prepareUpperBoundary();
    areasPrepared_ = true;
}

void ConcaveHandler::buildSubzoneContour()
{
    subzones_.clear();
    subzoneVertices_.clear();
    SubzoneVertex* first = nullptr;
    SubzoneVertex* last = nullptr;
    ConcaveVertex* v = &vertices_.front();
    for (std::size_t i = 0; i < vertices_.size(); ++i, v = v->nextOutline) {
        SubzoneVertex* s = newSubzoneVertex();
        s->point = v->point;
        s->outlineVertex = v;
        // A reflex vertex that is also an extreme in x is where a vertical line beside it meets
        // the contour more than twice. Convex extremes are just the left and right ends of a zone
        // and need no cut.
        s->reflexXMaximum = v->reflex && v->xMaximum;
        s->reflexXMinimum = v->reflex && v->xMinimum;
        if (last) {
            last->next = s;
            s->prev = last;
        } else {
            first = s;
        }
        last = s;
    }
    last->next = first;
    first->prev = last;
    Subzone subzone;
    subzone.entry = first;
    subzones_.push_back(subzone);
}

void ConcaveHandler::splitSubzones()
{
    // Every cut clears one reflex extreme and makes none, so the passes end.
    bool cut = true;
    while (cut) {
        cut = false;
        // Walked by index because splitSubzoneAt() appends to subzones_, which would invalidate
        // iterators. An appended zone is still reached in the same pass.
        for (std::size_t i = 0; i < subzones_.size(); ++i) {
            SubzoneVertex* start = subzones_[i].entry;
            SubzoneVertex* p = start;
            int remaining = contourLength(start);
            while (remaining-- > 0) {
                if (p->reflexXMaximum || p->reflexXMinimum) {
                    double y = 0.0;
                    SubzoneVertex* a = nullptr;
                    SubzoneVertex* b = nullptr;
                    SubzoneVertex* met = nullptr;
                    if (!findBoundaryAbove(p, y, a, b, met))
                        throw Exception("Missing boundary in concave area splitting algorithm.", 1003, 0);
                    splitSubzoneAt(p, y, a, b, met, static_cast<int>(i));
                    cut = true;
                    // p stays in this subzone, but its ring has changed, so the count restarts
                    // from p less p itself: a ring now of 5 vertices leaves 4 to look at.
                    remaining = contourLength(p) - 1;
                }
                p = p->next;
            }
        }
    }
}

// Finds the nearest contour point straight above p; the two edges at p itself are left out. a and
// b come back as the vertices before and after the hit, and met as the vertex hit, or null when
// the hit lies within an edge.
bool ConcaveHandler::findBoundaryAbove(SubzoneVertex* p, double& bestY, SubzoneVertex*& a, SubzoneVertex*& b,
                                       SubzoneVertex*& met) const
{
    const double x = p->point.x();
    const double py = p->point.y();
    bestY = yMax_ + 1.0;
    bool found = false;
    const int length = contourLength(p);
    SubzoneVertex* r = p->next;
    for (int step = 0; r != p->prev && step < length; ++step, r = r->next) {
        const geometry::Point& from = r->point;
        const geometry::Point& to = r->next->point;
        if ((x - to.x()) * (x - from.x()) > 0.0)
            continue;
        double y = 0.0;
        bool atVertex = false;
        if (from.x() == to.x()) {
            y = from.y();
            atVertex = true;
        } else if (compareWithTolerance(from.x(), "==", to.x())) {
            const double low = std::min(from.y(), to.y());
            const double high = std::max(from.y(), to.y());
            // Interpolating over so small a width would be unstable. An edge spanning p's height
            // answers py itself and so fails the test y > py below; otherwise its lower end stands
            // for it.
            y = py >= low && py <= high ? py : low;
        } else if (x == from.x()) {
            y = from.y();
            atVertex = true;
        } else if (x == to.x()) {
            continue;
        } else {
            y = from.y() + (x - from.x()) / (to.x() - from.x()) * (to.y() - from.y());
        }
        if (bestY > y && y > py) {
            bestY = y;
            found = true;
            if (atVertex) {
                a = r->prev;
                b = r->next;
                met = r;
            } else {
                a = r;
                b = r->next;
                met = nullptr;
            }
        }
    }
    return found;
}

// Cuts the ring along the vertical from p to height y by doubling both ends. With the ring p, v1
// to v5 and a hit between v2 and v3, p keeps the ring p, v1, v2, k1, and its twin r gets r, k2,
// v3, v4, v5 as a new subzone.
void ConcaveHandler::splitSubzoneAt(SubzoneVertex* p, double y, SubzoneVertex* a, SubzoneVertex* b,
                                    SubzoneVertex* met, int subzone)
{
    const bool xMaximum = p->reflexXMaximum;
    // Cleared before r is copied from p, or the twin would carry the flag and be cut again.
    p->reflexXMaximum = p->reflexXMinimum = false;
    SubzoneVertex* r = newSubzoneVertex();
    *r = *p;
    r->partner = nullptr;

    SubzoneVertex* k1 = nullptr;
    SubzoneVertex* k2 = nullptr;
    if (met) {
        SubzoneVertex* c = newSubzoneVertex();
        *c = *met;
        c->partner = nullptr;
        c->reflexXMaximum = c->reflexXMinimum = false;
        // The copy c has no flags, so a vertex still waiting for its own cut waits in one ring:
        // r's when p is an x maximum, p's otherwise.
        k1 = xMaximum ? c : met;
        k2 = xMaximum ? met : c;
    } else {
        k2 = newSubzoneVertex();
        k2->point = geometry::Point(p->point.x(), y, 0.0);
        k1 = newSubzoneVertex();
        *k1 = *k2;
    }

    r->prev = p->prev;
    p->prev->next = r;
    p->prev = k1;
    k1->next = p;
    r->next = k2;
    k2->prev = r;
    k1->prev = a;
    a->next = k1;
    k2->next = b;
    b->prev = k2;
    r->partner = p;
    p->partner = r;

    // The old entry may now be in r's ring, which would leave both subzones describing the same
    // contour.
    subzones_[static_cast<std::size_t>(subzone)].entry = p;
    Subzone added;
    added.entry = r;
    subzones_.push_back(added);
}

// Walks from subzone 0 across the partner pairs and gives each zone it reaches its parent and the
// x of the cut between them. The vertices are numbered first, since a partner's subzoneIndex tells
// which zone lies across a cut.
void ConcaveHandler::linkSubzones()
{
    for (std::size_t i = 0; i < subzones_.size(); ++i) {
        Subzone& s = subzones_[i];
        s.visited = false;
        s.areaHandlerIndex = -1;
        SubzoneVertex* v = s.entry;
        for (int k = contourLength(s.entry); k > 0; --k, v = v->next)
            v->subzoneIndex = static_cast<int>(i);
    }
    std::vector<int> stack = {0};
    while (!stack.empty()) {
        const int d = stack.back();
        stack.pop_back();
        Subzone& current = subzones_[static_cast<std::size_t>(d)];
        const SubzoneVertex* v = current.entry;
        for (int k = contourLength(current.entry); k > 0; --k, v = v->next) {
            if (!v->partner || v->partner->subzoneIndex < 0)
                continue;
            Subzone& other = subzones_[static_cast<std::size_t>(v->partner->subzoneIndex)];
            if (other.visited || &other == &current)
                continue;
            other.parent = d;
            other.cutX = v->point.x();
            stack.push_back(v->partner->subzoneIndex);
        }
        current.visited = true;
    }
}

void ConcaveHandler::createAreaHandler(int subzone)
{
    Subzone& s = subzones_[static_cast<std::size_t>(subzone)];
    areaHandlers_.push_back(std::make_unique<AreaHandler>());
    s.areaHandlerIndex = static_cast<int>(areaHandlers_.size()) - 1;
    std::vector<geometry::Point> points;
    const SubzoneVertex* v = s.entry;
    for (int k = contourLength(s.entry); k > 0; --k, v = v->next)
        points.push_back(v->point);
    areaHandlers_.back()->setPolygon(points);
}

// Goes from parent to child, because a child starts from its parent's values at the cut, and these
// must already hold the parent's own offset. Subzone 0 is the root and gets none.
void ConcaveHandler::createAreaHandlers()
{
    createAreaHandler(0);
    std::vector<int> stack = {0};
    while (!stack.empty()) {
        const int c = stack.back();
        stack.pop_back();
        // Refers to the handler object, not to its slot in areaHandlers_, so it survives the
        // reallocation that createAreaHandler() may cause below.
        const AreaHandler& parent = *areaHandlers_[static_cast<std::size_t>(subzones_[static_cast<std::size_t>(c)]
                                                                              .areaHandlerIndex)];
        for (std::size_t j = 1; j < subzones_.size(); ++j) {
            if (subzones_[j].parent != c)
                continue;
            createAreaHandler(static_cast<int>(j));
            const double cutX = subzones_[j].cutX;
            const AreaValues values = parent.valuesAt(cutX);
            areaHandlers_.back()->addOffset(cutX, values.area, values.xMoment, values.yMoment);
            stack.push_back(static_cast<int>(j));
        }
    }
}

void ConcaveHandler::attachAreaHandlers()
{
    for (const Subzone& s : subzones_) {
        if (s.areaHandlerIndex < 0)
            continue;
        AreaHandler* handler = areaHandlers_[static_cast<std::size_t>(s.areaHandlerIndex)].get();
        const SubzoneVertex* v = s.entry;
        for (int k = contourLength(s.entry); k > 0; --k, v = v->next) {
            ConcaveVertex* o = v->outlineVertex;
            // Claims an outline edge for the vertex it starts at, when it lies whole in this ring.
            // An edge cut within its length has a new vertex in between, matches nowhere and is
            // left to prepareUpperBoundary().
            if (o && v->next->outlineVertex == o->nextOutline) {
                o->subzoneIndex = v->subzoneIndex;
                o->areaHandler = handler;
            }
        }
    }
}

void ConcaveHandler::prepareUpperBoundary()
{
    const auto first = std::find_if(vertices_.begin(), vertices_.end(),
                                     [](const ConcaveVertex& v) { return v.areaHandler != nullptr; });
    if (first == vertices_.end())
        throw Exception("Error in computing area on upper boundary of solid.", 1006, 0);
    ConcaveVertex* v = first->nextOutline;
    for (std::size_t i = 0; i < vertices_.size(); ++i, v = v->nextOutline) {
        if (v->subzoneIndex == -1) {
            // An edge no subzone claimed: a handler that answers zeros.
            areaHandlers_.push_back(std::make_unique<AreaHandler>());
            v->areaHandler = areaHandlers_.back().get();
        }
        if (v->areaHandler)
            v->areaHandler->checkLoadMoments();
    }
}

// Gives an edge's height at x under a half-open rule: its start counts, its end does not, so a
// contour passing through a vertex crosses once there.
bool ConcaveHandler::contourCrossing(double x, const SubzoneVertex* r, double queryY, double& y) const
{
    const geometry::Point& from = r->point;
    const geometry::Point& to = r->next->point;
    if ((x - to.x()) * (x - from.x()) > 0.0)
        return false;
    if (from.x() == to.x()) {
        y = from.y();
    } else if (compareWithTolerance(from.x(), "==", to.x())) {
        const double low = std::min(from.y(), to.y());
        const double high = std::max(from.y(), to.y());
        if (queryY >= low && queryY <= high)
            y = queryY;
        else
            y = std::fabs(queryY - low) < std::fabs(queryY - high) ? low : high;
    } else if (x == from.x()) {
        y = from.y();
    } else if (x == to.x()) {
        return false;
    } else {
        y = from.y() + (x - from.x()) / (to.x() - from.x()) * (to.y() - from.y());
    }
    return true;
}

// Returns the first subzone whose crossings at x enclose y, so a point on a cut shared by two
// zones goes to the lower index. The highest and lowest crossing suffice because a cut zone has
// one lower and one upper chain.
int ConcaveHandler::subzoneAt(double x, double y) const
{
    for (std::size_t i = 0; i < subzones_.size(); ++i) {
        int crossings = 0;
        double highest = yMin_;
        double lowest = yMax_;
        const SubzoneVertex* v = subzones_[i].entry;
        for (int k = contourLength(v); k > 0; --k, v = v->next) {
            double crossing = 0.0;
            if (!contourCrossing(x, v, y, crossing))
                continue;
            ++crossings;
            highest = std::max(highest, crossing);
            lowest = std::min(lowest, crossing);
        }
        // With crossings at 2 and 6, y = 3 gives (-3)(1) = -3 and is inside, while y = 7 gives 5
        // and is not.
        if (crossings >= 2 && compareWithTolerance((y - highest) * (y - lowest), "<=", 0.0))
            return static_cast<int>(i);
        if (crossings == 1 && compareWithTolerance(y, "==", highest))
            return static_cast<int>(i);
    }
    return -1;
}

AreaValues ConcaveHandler::areaValuesAt(double x, double y) const
{
    const int subzone = subzoneAt(x, y);
    // A zone that linkSubzones() did not reach still has the index -1 and is refused like a point
    // outside. Before prepareAreas() the list is empty, so the call throws for every point.
    const int handler = subzone < 0 ? -1 : subzones_[static_cast<std::size_t>(subzone)].areaHandlerIndex;
    if (handler < 0)
        throw Exception(outOfBounds, 1007, 0);
    return areaHandlers_[static_cast<std::size_t>(handler)]->valuesAt(x);
}

std::vector<LoadMoments> ConcaveHandler::areaSegmentsAt(double x, double y) const
{
    const int subzone = subzoneAt(x, y);
    const int handler = subzone < 0 ? -1 : subzones_[static_cast<std::size_t>(subzone)].areaHandlerIndex;
    if (handler < 0)
        throw Exception(outOfBounds, 1007, 0);
    return areaHandlers_[static_cast<std::size_t>(handler)]->loadMomentsAt(x);
}

} // namespace clf
