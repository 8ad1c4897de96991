/*
 * Builds a closed outline from points and lines, measures it, compares and merges it with other
 * outlines, and carries it through XML reading and writing. An outline grows through addVertex,
 * which has appendLine find or make the edges, and close joins its ends, registers the observers
 * and updates. Reading runs in stages: readXml gathers attribute texts in levelTexts_,
 * readAttributes hands them to the descriptors set up in declareAttributes, and initAfterRead
 * makes the edges when the file listed none. Points and lines may be shared with other shapes, so
 * writing and releasing look at observers first.
 */
#include "shape/Polygon.h"

#include "att/XmlAttrib.h"
#include "clfbase/InternalError.h"
#include "clfbase/Numeric.h"
#include "geometry/Matrix.h"
#include "kernelObj/ElementTags.h"
#include "kernelObj/Prototype.h"
#include "shape/AreaMemo.h"
#include "shape/Line.h"
#include "shape/Part.h"
#include "shape/Point.h"
#include "shape/PointMove.h"
#include "shape/StraightLine.h"
#include "shape/scene/Annotation.h"

#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <memory>

namespace clf {

CLF_DEFINE_OBJECT_CLASS(Polygon, Facet)
CLF_DEFINE_LEVEL_WRITE(Polygon, Facet)

namespace {

const QString polygonClassName = QStringLiteral("clf::Polygon");
// Tried by readXml when no element with the class tag is found, so both tags lead to the same
// reading code.
const QString quadrilateralTag = QStringLiteral("clf_Quadrilateral");

geometry::Vector positionOf(const geometry::Point& p)
{
    return geometry::Vector(p.x(), p.y(), p.z());
}

// Whether another shape's element already writes the object.
bool writtenByOther(Shape* object, const Shape* self)
{
    if (!object->hasObservers())
        return false;
    const BaseContainer<Shape>* observers = object->observers();
    for (int i = 0; i < observers->count(); ++i) {
        Shape* observer = observers->at(i);
        if (!observer || observer == self)
            continue;
        if (XmlIOList* children = observer->xmlChildren())
            if (std::find(children->begin(), children->end(), static_cast<XmlIO*>(object)) != children->end())
                return true;
    }
    return false;
}

// Every vertex at the first one's height.
bool isLevel(const std::vector<geometry::Point*>& v)
{
    for (const geometry::Point* p : v)
        if (!compareWithTolerance(p->z(), "==", v.front()->z()))
            return false;
    return true;
}

} // namespace

Polygon::Polygon() = default;

Polygon::Polygon(PrototypeTag tag) : Facet(tag) {}

Polygon::~Polygon() = default;

void Polygon::declareAttributes()
{
    // The descriptors belong to the class record, not to one polygon, so their functions receive
    // the polygon as an argument. Both adders ignore the index and append, which makes the order
    // of the keys the order of the vertices and edges.
    AttributeSets& sets = classRecord().attributes;
    sets.xml.append(new XmlAttribList<Polygon, Point>([](Polygon& p, int i) { return p.point(i); },
                                                      &Polygon::addPointFromFile,
                                                      [](Polygon& p) { return p.numPoints(); },
                                                      QStringLiteral("points")));
    sets.xml.append(new XmlAttribList<Polygon, Line>([](Polygon& p, int i) { return p.line(i); },
                                                     &Polygon::addLineFromFile,
                                                     [](Polygon& p) { return p.numLines(); },
                                                     QStringLiteral("lines")));
}

void Polygon::addPointFromFile(Point* point, int)
{
    // An unresolved key leaves no gap: the vertices after it move up one place, so an index in
    // this polygon can differ from the position in the key list.
    if (!point) {
        CLF_INTERNAL_ERROR(QStringLiteral("A key of \"points\" of %1 names no point").arg(name().toQString()));
        return;
    }
    addPoint(point);
}

void Polygon::addLineFromFile(Line* line, int)
{
    if (!line) {
        CLF_INTERNAL_ERROR(QStringLiteral("A key of \"lines\" of %1 names no line").arg(name().toQString()));
        return;
    }
    addLine(line);
}

// ---- building

void Polygon::addVertex(Point* vertex)
{
    // Taken before the point is appended, so it names the old last vertex; it is -1 for the first
    // vertex, which gets no edge.
    const int previous = numPoints() - 1;
    addPoint(vertex);
    // Observed at once, not only once closed: an open polygon's entries must
    // not go while it lists them (an edge found by another shape's
    // sharedLine would otherwise leave with that shape).
    if (vertex)
        vertex->addObserverShape(this);
    if (previous >= 0)
        appendLine(vertex, previous);
}

Point* Polygon::addVertex(const geometry::Point& position)
{
    // The new point is observed by this polygon before it is returned, and from the second vertex
    // on it also has its edge.
    auto* vertex = new Point(position);
    addVertex(vertex);
    return vertex;
}

void Polygon::appendLine(Point* point, int index)
{
    Point* from = points().at(static_cast<std::size_t>(index));
    if (!from || !point)
        return;
    // A line that already joins the two points is reused, so neighbouring outlines built on the
    // same points share one edge object rather than holding two on top of each other.
    Line* line = from->sharedLine(point);
    if (!line)
        line = new StraightLine(from, point);
    addLine(line);
    line->addObserverShape(this);
}

void Polygon::close()
{
    // With fewer than three vertices nothing happens at all: no closing edge, no observer
    // registration and no update.
    if (numPoints() < 3)
        return;
    // Putting the closing edge last keeps line i between vertex i and vertex i + 1. For four
    // vertices the lines join 0-1, 1-2, 2-3 and finally 0-3; a newly made closing line starts at
    // vertex 0, against the direction of the outline.
    appendLine(points().back(), 0);
    addObserver();
    update();
}

// Appends to whatever the polygon already holds and takes the edges as given: none is looked up,
// made or checked against the vertices. The caller has to pass them in matching order, edge i
// leading from vertex i to the next. Unlike close, it registers and updates for fewer than three
// vertices too.
void Polygon::setVerticesAndEdges(const std::vector<Point*>& vertices, const std::vector<Line*>& edges)
{
    for (Point* vertex : vertices)
        addPoint(vertex);
    for (Line* edge : edges)
        addLine(edge);
    addObserver();
    update();
}

// ---- measures

double Polygon::area() const
{
    // A kept value short-circuits the whole calculation. It is stored with its sign, and the zero
    // for a polygon without vertices is returned without being kept.
    if (const double* known = AreaMemo::find(this))
        return *known;
    const std::vector<geometry::Point*> v = vertexPoints();
    const int n = static_cast<int>(v.size());
    if (n == 0)
        return 0.0;
    // A level polygon is a slab's plan at its height: its sign is its
    // orientation about z there too, or every raised outline turns anticlockwise.
    geometry::Vector reference = geometry::unitZ;
    if (!isInXYPlane() && !isLevel(v))
        normal(reference);
    // Measured from the first vertex: from the origin, the products of the
    // coordinates of an outline far away cancel to the area's last digits (a
    // 15 m^2 slab near (4e6, 2.5e6) was off by 1e-3 m^2), and the node
    // spacing drawn from it, so the ground structure, moved with the slab.
    geometry::Vector sum;
    const geometry::Vector first = positionOf(*v[0]);
    // Sums the cross products of successive vertices and projects half the sum on the reference
    // direction. For (0,0), (2,0), (2,2), (0,2) the products along z are 0, 4, 4 and 0, giving 0.5
    // * 8 = 4; the same corners listed clockwise give -4. The modulo brings in the edge from the
    // last vertex to the first.
    for (int i = 0; i < n; ++i)
        sum += geometry::Vector::cross(positionOf(*v[i]) - first, positionOf(*v[(i + 1) % n]) - first);
    const double value = 0.5 * reference.dot(sum);
    AreaMemo::keep(this, value);
    return value;
}

bool Polygon::is2d() const
{
    CLF_INTERNAL_ERROR(QStringLiteral("This function does not work yet"));
    return true;
}

// Turns the vertices into coordinates on axes lying in the polygon's plane, applies the
// area-weighted centroid formula there and turns the result back. Fewer than three vertices, or an
// area that is zero within tolerance, give the plain mean of the vertices, since the formula
// divides by the area.
geometry::Point Polygon::centroid() const
{
    const std::vector<geometry::Point*> v = vertexPoints();
    const int n = static_cast<int>(v.size());
    if (n == 0)
        return geometry::Point(1e30, 1e30, 1e30);
    auto mean = [&] {
        double x = 0, y = 0, z = 0;
        for (const geometry::Point* p : v) {
            x += p->x();
            y += p->y();
            z += p->z();
        }
        return geometry::Point(x / n, y / n, z / n);
    };
    if (n < 3)
        return mean();
    geometry::Vector u = *v[1] - *v[0];
    geometry::Vector c = *v[n - 1] - *v[0];
    // The first edge and the direction to the last vertex span the plane only if they are not
    // parallel. When the last vertex lies in line with the first edge, earlier vertices are tried
    // in turn, down to index 2.
    for (int k = n - 2; k >= 2 && c.isNearlyParallel(u); --k)
        c = *v[k] - *v[0];
    geometry::Vector w = geometry::Vector::cross(u, c);
    geometry::Vector vAxis = geometry::Vector::cross(w, u);
    u.normalize();
    vAxis.normalize();
    w.normalize();
    std::vector<geometry::Vector> q;
    for (const geometry::Point* p : v) {
        const geometry::Vector r = positionOf(*p);
        q.emplace_back(u.dot(r), vAxis.dot(r), w.dot(r));
    }
    double a = 0.0;
    double cx = 0.0;
    double cy = 0.0;
    for (int i = 0; i < n; ++i) {
        const geometry::Vector& s = q[i];
        const geometry::Vector& t = q[(i + 1) % n];
        // Twice the signed area of the triangle from the local origin to this edge. A clockwise
        // outline makes these terms negative in the sums and in the area alike, so the sign
        // cancels in the division and the direction of the outline does not matter.
        const double cross = s.x() * t.y() - t.x() * s.y();
        a += cross;
        cx += (s.x() + t.x()) * cross;
        cy += (s.y() + t.y()) * cross;
    }
    a *= 0.5;
    if (compareWithTolerance(a, "==", 0.0))
        return mean();
    const double f = 1.0 / (6.0 * a);
    // The third local coordinate is the plane's distance from the origin along w. It is taken from
    // the first vertex, which presumes that the vertices lie in one plane.
    const geometry::Vector local(f * cx, f * cy, q[0].z());
    const geometry::Vector global = u * local.x() + vAxis * local.y() + w * local.z();
    return geometry::Point(global.x(), global.y(), global.z());
}

// ---- queries and operations

void Polygon::add(Line*)
{
    CLF_INTERNAL_ERROR(QStringLiteral("Only implemented in derived class!"));
}

bool Polygon::setSelectable(bool selectable)
{
    // The answer is the new state, not whether the state changed.
    selectable_ = selectable;
    return selectable_;
}

// Direction counts: in an outline A, B, C the edge A-B is found but B-A is not. The first place of
// p is tried first, and the scan of later places runs only if points may repeat.
bool Polygon::hasDirectedEdge(const Point* p, const Point* q) const
{
    const int first = indexOfPoint(p);
    if (first < 0)
        return false;
    if (point(first + 1) == q)
        return true;
    if (!pointsMayRepeat())
        return false;
    // A vertex listed twice (an outline touching itself) has later places.
    const int n = numPoints();
    for (int i = first + 1; i < n; ++i)
        if (point(i) == p && point(i + 1) == q)
            return true;
    return false;
}

void Polygon::coincidentVertices(const Polygon& other, std::vector<CoincidentVertex>& out) const
{
    // The pairs come out in rising order of this polygon's index, and the point handed out is this
    // polygon's own. Positions are compared, not pointers, so two separate point objects at one
    // place form a pair. A vertex listed twice yields a pair for each of its places.
    for (int i = 0; i < numPoints(); ++i)
        for (int j = 0; j < other.numPoints(); ++j) {
            Point* mine = points()[i];
            const Point* theirs = other.points()[j];
            if (mine && theirs
                && static_cast<const geometry::Point&>(*mine) == static_cast<const geometry::Point&>(*theirs))
                out.push_back({i, j, mine});
        }
}

bool Polygon::coincidesWith(const Polygon& other) const
{
    // Areas are compared without sign, so outlines running in opposite directions can still
    // coincide.
    if (!compareWithTolerance(std::fabs(area()), "==", std::fabs(other.area())))
        return false;
    std::vector<CoincidentVertex> shared;
    coincidentVertices(other, shared);
    const int n = static_cast<int>(shared.size());
    // One full match is enough. A square with four vertices and the same square with a fifth along
    // an edge have equal areas and four pairs, which equals the smaller count.
    return n == numPoints() || n == other.numPoints();
}

int Polygon::containmentRelation(Polygon& other)
{
    std::vector<FacetCrossing> crossings;
    crossingsWithFacet(other, crossings);
    // The count is taken first because the crossing points are given up right after; from here on
    // only the number is used, not the points.
    const std::size_t count = crossings.size();
    for (const FacetCrossing& c : crossings)
        c.point->deleteIfUnreferenced();
    auto inside = [](const Facet& facet, const Point* p) { return p && facet.isInternal(*p); };
    // With a single crossing the first vertex may itself be the point of contact and so tell
    // nothing about inside or outside, hence the second vertex is asked as well. Without crossings
    // one vertex decides for the whole outline. Two or more crossings fall through to 0.
    if (count == 1) {
        if (inside(*this, other.point(0)) || inside(*this, other.point(1)))
            return 2;
        if (inside(other, point(0)) || inside(other, point(1)))
            return 1;
        return 0;
    }
    if (count == 0) {
        if (inside(*this, other.point(0)))
            return 2;
        if (inside(other, point(0)))
            return 1;
    }
    return 0;
}

bool Polygon::mergeAcrossEdge(Polygon& other, Polygon*& merged, Line& shared)
{
    merged = nullptr;
    std::vector<CoincidentVertex> pairs;
    coincidentVertices(other, pairs);
    const int n = numPoints();
    const int m = other.numPoints();
    // Exactly two coincident pairs are required, and they must be neighbours in both outlines.
    // Polygons that also touch at a third vertex are refused, and merged stays null.
    if (pairs.size() != 2 || n < 3 || m < 3)
        return false;
    const CoincidentVertex& p1 = pairs[0];
    const CoincidentVertex& p2 = pairs[1];
    const bool neighboursHere = p2.index == (p1.index + 1) % n || p1.index == (p2.index + 1) % n;
    const bool neighboursThere
        = p2.otherIndex == (p1.otherIndex + 1) % m || p1.otherIndex == (p2.otherIndex + 1) % m;
    if (!neighboursHere || !neighboursThere)
        return false;
    // The shared edge runs from vertex e to vertex s = e + 1 of this polygon.
    const bool firstIsE = p2.index == (p1.index + 1) % n;
    const CoincidentVertex& e = firstIsE ? p1 : p2;
    const CoincidentVertex& s = firstIsE ? p2 : p1;
    auto* result = new Polygon;
    // Walks this outline from s the long way round and stops before e; the second walk starts at e
    // in the other outline and stops before s. Each end of the shared edge thus enters once, s
    // from this polygon and e from the other. Two quadrilaterals give 3 + 3 = 6 vertices.
    for (int i = s.index; i != e.index; i = (i + 1) % n)
        result->addVertex(points()[i]);
    // If the other outline also runs from e to s, going forwards would cross the shared edge at
    // once and miss the remaining vertices, so it is walked backwards.
    const bool backwards = s.otherIndex == (e.otherIndex + 1) % m;
    for (int j = e.otherIndex; j != s.otherIndex; j = backwards ? (j + m - 1) % m : (j + 1) % m)
        result->addVertex(other.points()[j]);
    if (result->numPoints() > 2)
        result->close();
    merged = result;
    shared.setFirstPoint(p1.point);
    shared.setLastPoint(p2.point);
    if (so::Base* scene = result->sceneObject())
        scene->update();
    return true;
}

bool Polygon::overlaps(Facet& other)
{
    auto* polygon = dynamic_cast<Polygon*>(&other);
    if (!polygon)
        return Facet::overlaps(other);
    const BoundingBox a = boundingBox();
    const BoundingBox b = other.boundingBox();
    // A quick refusal in plan; heights are not compared. Boxes that merely touch pass on to the
    // full test.
    if (a.maxX() < b.minX() || a.minX() > b.maxX() || a.maxY() < b.minY() || a.minY() > b.maxY())
        return false;
    RecordList listA;
    RecordList listB;
    std::vector<FacetCrossing> crossings;
    // Owns the records to which both lists hold bare pointers, so it has to outlive the tracing
    // below.
    RecordPool made;
    const bool crossing = buildOverlapLists(*polygon, listA, listB, crossings, made);
    bool result = false;
    if (crossing) {
        std::vector<Polygon*> traced;
        // The fragments serve only as proof of an overlap and are released at once. If the
        // outlines do not cross, one may still lie within the other, which containmentRelation
        // decides.
        result = tracePass(listA, listB, EN, traced) && !traced.empty();
        for (Polygon* fragment : traced)
            releasePolygon(fragment);
    } else {
        result = containmentRelation(*polygon) != 0;
    }
    // Crossing points made for the test and used by nobody go again.
    for (const FacetCrossing& c : crossings)
        c.point->release();
    for (const FacetCrossing& c : crossings)
        c.point->deleteIfUnreferenced();
    return result;
}

// Drops each unflagged annotation at right angles onto the facet's plane and keeps those landing
// inside. The flag set on a collected annotation makes later calls pass over it, so it is handed
// out once even if several facets are tried; the flag is not cleared here.
void Polygon::collectProjectedInside(Facet& facet, std::vector<so::Annotation*>& out)
{
    const std::vector<so::Annotation*>* list = markers();
    if (!list || facet.numPoints() < 3 || !facet.point(0) || !facet.point(1))
        return;
    const geometry::Point origin = *facet.point(0);
    geometry::Vector u = *facet.point(1) - origin;
    geometry::Vector c = *facet.point(facet.numPoints() - 1) - origin;
    for (int k = facet.numPoints() - 2; k >= 2 && c.isNearlyParallel(u) && facet.point(k); --k)
        c = *facet.point(k) - origin;
    geometry::Vector w = geometry::Vector::cross(u, c);
    w.normalize();
    for (so::Annotation* annotation : *list) {
        if (!annotation || annotation->currentLoadCaseFlag())
            continue;
        const geometry::Point& p = annotation->point();
        const double h = w.dot(p - origin);
        // The signed distance h is taken back along the unit normal. With the plane at z = 3,
        // normal (0, 0, 1) and an annotation at z = 5, h is 2 and the projection lies at z = 3.
        const geometry::Point projected = p - w * h;
        if (facet.isInternal(projected)) {
            out.push_back(annotation);
            annotation->setCurrentLoadCaseFlag(true);
        }
    }
}

// ---- geometry data

QList<PointMove*> Polygon::geometryData() const
{
    QList<PointMove*> rows;
    for (const Point* vertex : points())
        if (vertex)
            rows.append(new PointMove(vertex));
    return rows;
}

// Takes edited coordinates in one of three ways. As many rows as vertices move the existing points
// in x and y, keeping their heights and edges. An empty polygon is built from the rows. A
// different count, say five rows for four vertices, replaces the vertices and edges with new ones
// at height 0.
void Polygon::setGeometryData(const QList<PointMove*>& rows)
{
    if (rows.size() < 2)
        return;
    // Checked before anything changes, so a missing row leaves the polygon as it was.
    for (const PointMove* row : rows)
        if (!row)
            return;
    const int n = numPoints();
    if (rows.size() == n) {
        for (int i = 0; i < n; ++i)
            if (Point* vertex = points()[i]) {
                vertex->setX(rows[i]->newX());
                vertex->setY(rows[i]->newY());
            }
    } else if (n == 0) {
        // A polygon being drawn takes its first vertices from the rows.
        for (const PointMove* row : rows)
            addVertex(geometry::Point(row->newX(), row->newY(), 0.0));
        if (numPoints() > 2)
            close();
    } else if (n >= 1) {
        if (numLines() < n)
            close();
        eraseObserver();
        std::vector<Point*> vertices;
        // Repeated vertices are gathered once, because each entry is held, released and deleted
        // once below.
        for (Point* vertex : points())
            if (vertex && std::find(vertices.begin(), vertices.end(), vertex) == vertices.end())
                vertices.push_back(vertex);
        std::vector<Line*> edges;
        for (Line* edge : lines())
            if (edge && std::find(edges.begin(), edges.end(), edge) == edges.end())
                edges.push_back(edge);
        // The local lists keep the pointers while the polygon's own lists are emptied; removal
        // from the back leaves the remaining indices unchanged.
        while (numLines() > 0)
            Facet::removeLine(lines().back());
        while (numPoints() > 0)
            Facet::removePoint(points().back());
        // Edges first, so that this polygon's own edges do not keep the
        // vertices alive; shared ones refuse while others observe them. The
        // vertices are held meanwhile: an edge going takes no vertex with it.
        for (Point* vertex : vertices)
            vertex->hold();
        for (Line* edge : edges)
            edge->deleteObject();
        for (Point* vertex : vertices)
            vertex->release();
        for (Point* vertex : vertices)
            vertex->deleteObject();
        for (const PointMove* row : rows)
            addVertex(geometry::Point(row->newX(), row->newY(), 0.0));
        if (numPoints() > 2)
            close();
    } else {
        return;
    }
    // Updates are suspended around the whole round, points first, then edges, then the polygon,
    // which depends on both.
    suspendUpdates();
    const bool two = numPoints() == 2;
    for (Point* vertex : points())
        if (vertex)
            vertex->update();
    for (int i = 0; i < (two ? std::min(1, numLines()) : numLines()); ++i)
        if (Line* edge = lines()[i])
            edge->update();
    update();
    resumeUpdates();
}

// ---- Object and interfaces

void Polygon::print(QTextStream& stream) const
{
    Facet::print(stream);
    stream << polygonClassName << "\n";
}

bool Polygon::readXml(const QDomElement& start, bool)
{
    prepareReadAll();
    QDomElement element = findElement(classTag(), start);
    if (element.isNull())
        element = findElement(quadrilateralTag, start);
    if (element.isNull())
        return false;
    // Texts from an earlier read must not mix with this element's, above all because merged
    // attributes append to what is there.
    levelTexts_.clear();
    // The DOM keeps no attribute order: by name, "p1" to "p4" merge in order.
    QList<QDomAttr> attributes;
    const QDomNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.count(); ++i)
        attributes.append(map.item(i).toAttr());
    std::sort(attributes.begin(), attributes.end(),
              [](const QDomAttr& a, const QDomAttr& b) { return a.name() < b.name(); });
    for (const QDomAttr& attribute : attributes) {
        QString name = attribute.name();
        const AttributeRename* rename = findAttributeRename(classTag(), name);
        // In this mode several old attributes feed one new name: with "p1" holding a and "p2"
        // holding b, the new entry becomes "a,b". Other renames just store the value under the new
        // name.
        if (rename && rename->mode() == 1) {
            const QString earlier = levelTexts_.value(rename->newName());
            levelTexts_[rename->newName()]
                = earlier.isEmpty() ? attribute.value() : earlier + QLatin1Char(',') + attribute.value();
            continue;
        }
        if (rename)
            name = rename->newName();
        levelTexts_[name] = attribute.value();
    }
    bool wasListed = false;
    const XmlAttributes own = levelAttributes(polygonClassName, *classXmlAttributes(), &wasListed);
    if (!wasListed)
        for (auto it = levelTexts_.cbegin(); it != levelTexts_.cend(); ++it)
            if (!own.find(it.key()))
                recordUnrecognizedProperty(polygonClassName, it.key(), it.value());

    const bool result = Facet::readXml(element.firstChildElement(), true);
    level_.readChildren(element);
    return result;
}

bool Polygon::readAttributes()
{
    for (XmlAttrib* descriptor : *classXmlAttributes()) {
        const QString text = levelTexts_.value(descriptor->name().toQString());
        // A missing attribute and an empty one look the same here; both give the descriptor's
        // default.
        if (!text.isEmpty())
            descriptor->setXmlVal(this, Variant(text), false);
        else
            descriptor->setXmlDefaultVal(this, false);
    }
    // The children first: the key lists may name points written inside this element.
    const bool result = Facet::readAttributes();
    level_.readAttributesOfChildren();
    addObserver();
    return result;
}

void Polygon::applyPropertyOverrides()
{
    applyLevelOverrides(levelAttributes(polygonClassName, *classXmlAttributes()));
    Facet::applyPropertyOverrides();
    level_.applyPropertyOverridesOfChildren();
}

bool Polygon::prepareWrite()
{
    // Points go before lines, so the points that are added precede the lines in the element.
    std::vector<Shape*> objects(points().begin(), points().end());
    objects.insert(objects.end(), lines().begin(), lines().end());
    for (Shape* object : objects) {
        if (!object || dynamic_cast<Part*>(object->parent()) || writtenByOther(object, this))
            continue;
        auto* io = static_cast<XmlIO*>(object);
        // Removing before appending keeps one entry per object when writing is prepared repeatedly
        // or a vertex is listed twice.
        level_.xmlChildren().removeAll(io);
        level_.xmlChildren().append(io);
    }
    return true;
}

bool Polygon::prepareWriteAll()
{
    // Must come first: it puts the points and lines into the child list that the next call goes
    // through.
    prepareWrite();
    level_.prepareWriteAllOfChildren();
    return true;
}

void Polygon::initAfterRead()
{
    // Edges read from the file are kept as they are. Otherwise they are made from the vertex order
    // as in addVertex and close: two vertices give one edge, and three or more also get the
    // closing one.
    if (numLines() > 0)
        return;
    const int n = numPoints();
    for (int i = 1; i < n; ++i)
        appendLine(points()[i], i - 1);
    if (n >= 3)
        appendLine(points()[n - 1], 0);
    addObserver();
    update();
}

void Polygon::prepareReadAll()
{
    level_.prepareReadOfChildren();
}

void releasePolygon(Polygon* polygon)
{
    if (!polygon)
        return;
    // A polygon that has a parent, is observed or is held stays alive. The caller cannot tell
    // which happened and should treat its pointer as given up.
    if (polygon->parent() || polygon->hasObservers() || polygon->holdCount() != 0)
        return;
    delete polygon;
}

} // namespace clf
