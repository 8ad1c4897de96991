/*
 * Implements a model point that is at once a shape with observers and a geometric point with
 * coordinates. The largest step is merge, which turns the lines and facets observing one point
 * over to another and hands the lines left redundant to the caller. The transform method changes
 * the coordinates before it runs update, and translate goes through it. The two displacement
 * methods share a vector that is made on first use. The XML methods handle the point's own level
 * of attributes first, then call the Shape method of the same name.
 */
#include "shape/Point.h"

#include "att/PEAttrib.h"
#include "att/XmlAttrib.h"
#include "clfbase/InternalError.h"
#include "clfbase/Numeric.h"
#include "kernelObj/UnitTable.h"
#include "shape/Facet.h"
#include "shape/NodeList.h"
#include "shape/PointMove.h"
#include "shape/StraightLine.h"

#include <QTextStream>

#include <algorithm>
#include <ostream>

namespace clf {

CLF_DEFINE_OBJECT_CLASS(Point, ::clf::Shape)

namespace {

// Key of the point's own attribute level; the XML methods below must all pass the same key to
// reach the same level.
const QString pointClassName = QStringLiteral("clf::Point");

// Copies the observers, so that merge can loop over them while replacePoint and replaceLine change
// who observes what.
std::vector<clf::Shape*> observerList(clf::Shape* shape)
{
    std::vector<clf::Shape*> list;
    const BaseContainer<clf::Shape>* observers = shape->observers();
    for (int i = 0; i < observers->count(); ++i)
        list.push_back(observers->at(i));
    return list;
}

bool listed(const std::vector<clf::Shape*>& list, const clf::Shape* shape)
{
    return std::find(list.begin(), list.end(), shape) != list.end();
}

Line* asLine(clf::Shape* shape)
{
    return shape && shape->isLine() ? dynamic_cast<Line*>(shape) : nullptr;
}

Facet* asFacet(clf::Shape* shape)
{
    return shape && shape->isFacet() ? dynamic_cast<Facet*>(shape) : nullptr;
}

// One line has the other's first or last point as its first or last point.
bool joined(const Line* a, const Line* b)
{
    const Point* ends[] = {a->firstPoint(), a->lastPoint()};
    // A missing end is skipped, so two lines that both lack an end do not count as joined.
    for (const Point* end : ends)
        if (end && (end == b->firstPoint() || end == b->lastPoint()))
            return true;
    return false;
}

} // namespace

Point::Point() = default;

Point::Point(double x, double y, double z) : geometry::Point(x, y, z) {}

Point::Point(const geometry::Point& point) : geometry::Point(point) {}

// The Shape base is default-constructed, not copied: the lines and facets observing the other
// point do not observe the copy.
Point::Point(const Point& other) : clf::Shape(), geometry::Point(static_cast<const geometry::Point&>(other)) {}

Point::Point(PrototypeTag tag) : clf::Shape(tag) {}

Point::~Point() = default;

void Point::declareAttributes()
{
    AttributeSets& sets = classRecord().attributes;
    for (const char* axis : {"x", "y"}) {
        QString caption = QStringLiteral("<i>%1</i> (#L)").arg(QLatin1String(axis));
        // Taken before the placeholder is replaced, so the sort key does not vary with the chosen
        // length unit.
        const QString sortKey = caption;
        UnitTable::replacePlaceholders(caption);
        auto* row = new PEAttributeReadOnly<Point, double>(
            axis[0] == 'x' ? &Point::xValue : &Point::yField, caption, sortKey,
            QStringLiteral("<i>%1</i> coordinate of this point.").arg(QLatin1String(axis)), 2);
        // A pointer to a virtual member dispatches on the object, so a derived class's override
        // decides for its own points.
        row->setReadOnlyFunction(&Point::isCalculationPoint);
        sets.pe.append(row);
    }
    auto* x = new XmlAttribute<Point, double>(&Point::xValue, &Point::setXValue, QStringLiteral("x"));
    x->setDefaultVariant(Variant(0.0));
    sets.xml.append(x);
    auto* y = new XmlAttribute<Point, double>(&Point::yField, &Point::setYField, QStringLiteral("y"));
    y->setDefaultVariant(Variant(0.0));
    sets.xml.append(y);
    auto* z = new XmlAttributeDirect<Point, double>(&Point::z_, QStringLiteral("z"));
    z->setDefaultGetter([](Point&) { return 0.0; });
    sets.xml.append(z);
}

// ---- the point's own operations

geometry::Vector Point::displacement()
{
    // Asking for the displacement of a point that has none stores a zero vector; the caller gets a
    // copy, so changing it does not move the point.
    std::unique_ptr<geometry::Vector>& d = displacementVector();
    if (!d)
        d = std::make_unique<geometry::Vector>();
    return *d;
}

void Point::setDisplacement(const geometry::Vector& vector)
{
    // The old displacement is undone before the new one is applied, so repeated calls do not add
    // up: with x = 10 undisplaced, 1 and then 3 gives 11, back to 10, then 13.
    std::unique_ptr<geometry::Vector>& d = displacementVector();
    if (d)
        clf::Shape::translate(-d->x(), -d->y(), -d->z());
    else
        d = std::make_unique<geometry::Vector>();
    *d = vector;
    clf::Shape::translate(d->x(), d->y(), d->z());
}

// Every refusal comes before the first change, so false means that nothing was touched. On success
// this point keeps its coordinates, and other is left for the caller to deal with.
bool Point::merge(Point* other, std::vector<clf::Shape*>& redundant)
{
    if (!other || other == this)
        return false;
    Point* a = this;
    Point* b = other;
    // A straight line observing both points shrinks to nothing in the merge and needs the first of
    // the two procedures below.
    StraightLine* s = nullptr;
    for (clf::Shape* observer : observerList(a)) {
        auto* line = dynamic_cast<StraightLine*>(observer);
        if (line && b->observers()->indexOf(line) >= 0) {
            s = line;
            break;
        }
    }
    const std::vector<clf::Shape*> observersOfA = observerList(a);
    const std::vector<clf::Shape*> observersOfB = observerList(b);

    if (s) {
        // Each facet on the line loses a vertex: four points become three, but a triangle would be
        // left with two, so the merge is refused.
        for (clf::Shape* user : observerList(s))
            if (user && user->numPoints() < 4)
                return false;
        if (observersOfA.size() == 1 && observersOfB.size() == 1)
            return false;
        redundant.push_back(s);
        // Two further lines that meet become the same line: with g from a to c and h from b to c,
        // both would run from a to c. The facets of h then take g.
        Line* g = nullptr;
        Line* h = nullptr;
        for (clf::Shape* oa : observersOfA) {
            Line* la = asLine(oa);
            if (!la || la == s)
                continue;
            for (clf::Shape* ob : observersOfB) {
                Line* lb = asLine(ob);
                if (!lb || lb == s || lb == la)
                    continue;
                if (joined(la, lb)) {
                    g = la;
                    h = lb;
                }
            }
        }
        for (clf::Shape* o : observersOfB) {
            if (Line* line = asLine(o); line && line != s && line != h) {
                line->replacePoint(b, a);
                line->update();
            } else if (Facet* facet = asFacet(o)) {
                // A facet without the shrinking line swaps b for a. One that has it as an edge
                // already contains a, so it drops b together with that edge: a, b, c, d becomes a,
                // c, d.
                if (s->observers()->indexOf(facet) < 0)
                    facet->replacePoint(b, a);
                else
                    facet->removeVertex(b, s);
                facet->update();
            }
        }
        if (g && h) {
            for (clf::Shape* o : observerList(h))
                if (Facet* facet = asFacet(o)) {
                    facet->replaceLine(h, g);
                    facet->update();
                }
            // Listed once only, as the caller deletes what it finds here.
            if (!listed(redundant, h))
                redundant.push_back(h);
        }
        return true;
    }

    // With no line between the points, a facet using both would end up with the same vertex twice.
    for (clf::Shape* o : observersOfA)
        if (asFacet(o) && listed(observersOfB, o))
            return false;
    // Collected before any point is replaced, because joined compares end points: afterwards,
    // every line moved from b to a would seem joined to the lines at a.
    std::vector<std::pair<Line*, Line*>> pairs;
    for (clf::Shape* oa : observersOfA) {
        Line* p = asLine(oa);
        if (!p)
            continue;
        for (clf::Shape* ob : observersOfB) {
            Line* q = asLine(ob);
            if (q && q != p && joined(p, q))
                pairs.emplace_back(p, q);
        }
    }
    for (clf::Shape* o : observersOfB) {
        // Such a line stays on b, since its partner at a takes its place in the facets below.
        const bool duplicate = dynamic_cast<StraightLine*>(o)
            && std::any_of(pairs.begin(), pairs.end(), [o](const auto& pair) { return pair.second == o; });
        if (duplicate)
            continue;
        o->replacePoint(b, a);
        o->update();
    }
    for (const auto& [p, q] : pairs) {
        for (clf::Shape* o : observerList(q))
            if (Facet* facet = asFacet(o)) {
                facet->replaceLine(q, p);
                facet->update();
            }
        if (!listed(redundant, q))
            redundant.push_back(q);
    }
    return true;
}

// ---- shape operations

BoundingBox Point::boundingBox() const
{
    BoundingBox box;
    box.extend(static_cast<const geometry::Point&>(*this));
    return box;
}

int Point::positionToSegment(const geometry::Point* a, const geometry::Point* b) const
{
    if (!a || !b)
        return 0;
    return positionOnSegment(*a, *b);
}

int Point::positionToPoint(const geometry::Point& point) const
{
    return positionToPoint(point.x(), point.y(), point.z());
}

int Point::positionToPoint(const double& x, const double& y, const double& z) const
{
    // The qualified name is essential: an unqualified call would find this same method and recurse
    // without end.
    return geometry::Point::positionToPoint(x, y, z);
}

void Point::transform(double dx, double dy, double dz, double sx, double sy, double sz, double rx, double ry,
                      double rz)
{
    // The coordinates change first, so that update works from the new position.
    geometry::Point::transform(dx, dy, dz, sx, sy, sz, rx, ry, rz);
    update();
}

void Point::translate(const geometry::Vector& vector)
{
    transform(vector.x(), vector.y(), vector.z(), 1, 1, 1, 0, 0, 0);
}

bool Point::isInternal(const geometry::Point& point) const
{
    // A point has no extent, so only an equal point counts as inside it.
    return static_cast<const geometry::Point&>(*this) == point;
}

void Point::createInternalPoints(NodeList& nodes, const geometry::Vector&, bool flag)
{
    // The spacing plays no part: a point contributes exactly one node, at its own position.
    nodes.addNodeAt(x(), y(), z(), flag);
}

void Point::createAllInternalPoints(NodeList& nodes, const geometry::Vector& spacing)
{
    createInternalPoints(nodes, spacing, false);
}

bool Point::potentialPoints(std::vector<geometry::Point>& list, const geometry::Vector&)
{
    list.emplace_back(x(), y(), z());
    return true;
}

void Point::setGeometryData(const QList<PointMove*>& rows)
{
    // More than one row is reported as an error, while an empty list or a null row is passed over
    // silently; in each case the point stays put. A valid row sets x and y and leaves z alone.
    if (rows.size() > 1) {
        CLF_INTERNAL_ERROR(QStringLiteral("Zone geometry data must be one row of data"));
        return;
    }
    if (rows.isEmpty() || !rows.first())
        return;
    setX(rows.first()->newX());
    setY(rows.first()->newY());
    update();
}

QList<PointMove*> Point::geometryData() const
{
    // Each call allocates a new row, and the point keeps no pointer to it here.
    return {new PointMove(this)};
}

// ---- Object and interfaces

void Point::print(QTextStream& stream) const
{
    clf::Shape::print(stream);
    stream << className() << "\n";
}

QDomElement Point::writeXml(QDomDocument& document, QDomElement element, bool useGivenElement)
{
    // A disabled class yields a null element, and nothing is written.
    if (!isClassEnabled())
        return QDomElement();
    if (!useGivenElement)
        element = document.createElement(QStringLiteral("clf_Point"));
    writeLevelAttributes(element, levelAttributes(pointClassName, *classXmlAttributes()));
    // Passing true makes Shape add to this same element instead of creating its own; a derived
    // class can pass its element in here likewise.
    return clf::Shape::writeXml(document, element, true);
}

bool Point::readXml(const QDomElement& element, bool reportUnrecognised)
{
    levelAttributes(pointClassName, *classXmlAttributes());
    return clf::Shape::readXml(element, reportUnrecognised);
}

bool Point::readAttributes()
{
    applyLevelAttributes(levelAttributes(pointClassName, *classXmlAttributes()));
    return clf::Shape::readAttributes();
}

void Point::applyPropertyOverrides()
{
    applyLevelOverrides(levelAttributes(pointClassName, *classXmlAttributes()));
    clf::Shape::applyPropertyOverrides();
}

int indexOfShape(const BaseContainer<clf::Shape>& container, const clf::Shape* shape)
{
    return container.indexOf(shape);
}

std::ostream& operator<<(std::ostream& stream, const Point& point)
{
    stream << " X " << Number(point.x()) << " Y " << Number(point.y()) << " Z "
           << Number(point.z());
    return stream;
}

} // namespace clf
