/*
 * Supplies the common part of model lines: end points that are both geometry and observed shapes,
 * queries that tolerate a missing end, and XML handling for this class level. The geometry base
 * stores the ends as plain geometric points, and modelPoint() casts them back when a shape is
 * needed. Distance and parallel overloads reduce their arguments to coordinates and pass them to
 * versions the concrete line supplies. Setting an end leaves observer lists alone, so a subclass
 * has to keep them in step, while replacePoint() changes both.
 */
#include "shape/Line.h"

#include "att/XmlAttrib.h"
#include "clfbase/Exception.h"
#include "kernelObj/KernelHooks.h"
#include "shape/Point.h"
#include "shape/PointMove.h"

#include <QTextStream>

namespace clf {

CLF_DEFINE_OBJECT_CLASS(Line, ::clf::Shape)

namespace {
const QString lineClassName = QStringLiteral("clf::Line");
const QString lineTag = QStringLiteral("clf_Line");
} // namespace

Line::Line() = default;

Line::Line(PrototypeTag tag) : clf::Shape(tag) {}

// The body runs before the base destructors, so the flag is already set when the geometry base is
// destroyed.
Line::~Line()
{
    // The end points belong to the model: the geometry line leaves them alone.
    sharesPoints_ = true;
}

void Line::declareAttributes()
{
    AttributeSets& sets = classRecord().attributes;
    // The getters call the virtual firstPoint() and lastPoint(), so the concrete line decides
    // which points stand under fP and lP.
    sets.xml.append(new XmlAttributePointer<Line, Point>(
        [](Line& line) { return line.firstPoint(); }, &Line::setFirstPointFromFile, QStringLiteral("fP")));
    sets.xml.append(new XmlAttributePointer<Line, Point>(
        [](Line& line) { return line.lastPoint(); }, &Line::setLastPointFromFile, QStringLiteral("lP")));
}

// setFirstPoint() throws on null, so a null is filtered out here and the present end stays.
void Line::setFirstPointFromFile(Point* point)
{
    if (point)
        setFirstPoint(point);
}

void Line::setLastPointFromFile(Point* point)
{
    if (point)
        setLastPoint(point);
}

// Gives null for a null end and for a point that is purely geometric, so callers must test the
// result.
Point* Line::modelPoint(geometry::Point* point)
{
    return dynamic_cast<Point*>(point);
}

const Point* Line::modelPoint(const geometry::Point* point)
{
    return dynamic_cast<const Point*>(point);
}

std::vector<clf::Shape*> Line::observedShapes() const
{
    std::vector<clf::Shape*> list;
    // Reads the stored ends because firstPoint() and lastPoint() are pure virtual here and cannot
    // be called once destruction has reached this class.
    for (geometry::Point* end : {firstPoint_, lastPoint_})
        if (Point* point = modelPoint(end))
            list.push_back(point);
    return list;
}

void Line::setFirstPoint(Point* point)
{
    if (!point)
        throw Exception(" NULL Input Point");
    // The qualified name is needed: an unqualified call would come back to this method without
    // end.
    geometry::Line::setFirstPoint(point);
}

void Line::setLastPoint(Point* point)
{
    if (!point)
        throw Exception(" NULL Input Point");
    geometry::Line::setLastPoint(point);
}

// The 0 for a missing end looks like a real coordinate; a caller that must tell them apart has to
// check firstPoint() itself.
double Line::x1() const
{
    const Point* point = firstPoint();
    return point ? point->x() : 0.0;
}

double Line::y1() const
{
    const Point* point = firstPoint();
    return point ? point->y() : 0.0;
}

double Line::z1() const
{
    const Point* point = firstPoint();
    return point ? point->z() : 0.0;
}

double Line::x2() const
{
    const Point* point = lastPoint();
    return point ? point->x() : 0.0;
}

double Line::y2() const
{
    const Point* point = lastPoint();
    return point ? point->y() : 0.0;
}

double Line::z2() const
{
    const Point* point = lastPoint();
    return point ? point->z() : 0.0;
}

double Line::distance(const Line& other) const
{
    const geometry::Point* first = other.firstPoint();
    const geometry::Point* last = other.lastPoint();
    return distance(first, last);
}

double Line::distance(const geometry::Point* a, const geometry::Point* b) const
{
    // A missing end gives 0, the same value as a true zero distance, so 0 alone does not prove
    // contact.
    if (!a || !b)
        return 0.0;
    return distance(a->x(), a->y(), a->z(), b->x(), b->y(), b->z());
}

double Line::distance(const geometry::Point& point) const
{
    return distance(point.x(), point.y(), point.z());
}

bool Line::parallel(const Line& other) const
{
    const geometry::Point* first = other.firstPoint();
    const geometry::Point* last = other.lastPoint();
    return parallel(first, last);
}

bool Line::parallel(const geometry::Point* a, const geometry::Point* b) const
{
    if (!a || !b)
        return false;
    return parallel(a->x(), a->y(), a->z(), b->x(), b->y(), b->z());
}

void Line::replacePoint(Point* oldPoint, Point* newPoint)
{
    if (!oldPoint || !newPoint || oldPoint == newPoint)
        return;
    // Written straight to the stored ends, so overrides of setFirstPoint() and setLastPoint() are
    // not run.
    if (firstPoint_ == oldPoint)
        firstPoint_ = newPoint;
    else if (lastPoint_ == oldPoint)
        lastPoint_ = newPoint;
    oldPoint->removeObserverShape(this);
    newPoint->addObserverShape(this);
}

void Line::print(QTextStream& stream) const
{
    clf::Shape::print(stream);
    stream << className() << "\n";
}

QDomElement Line::writeXml(QDomDocument& document, QDomElement element, bool useGivenElement)
{
    // A disabled class returns a null element before the base class is reached, so its levels are
    // not written either.
    if (!isClassEnabled())
        return QDomElement();
    if (!useGivenElement)
        element = document.createElement(lineTag);
    writeLevelAttributes(element, levelAttributes(lineClassName, *classXmlAttributes()));
    // Passing true hands the base class this same element, so the attributes of both levels can
    // share it.
    return clf::Shape::writeXml(document, element, true);
}

bool Line::readXml(const QDomElement& element, bool reportUnrecognised)
{
    levelAttributes(lineClassName, *classXmlAttributes());
    return clf::Shape::readXml(element, reportUnrecognised);
}

bool Line::readAttributes()
{
    // This level is applied before the base class, and the returned result is the base's alone.
    applyLevelAttributes(levelAttributes(lineClassName, *classXmlAttributes()));
    return clf::Shape::readAttributes();
}

void Line::applyPropertyOverrides()
{
    applyLevelOverrides(levelAttributes(lineClassName, *classXmlAttributes()));
    clf::Shape::applyPropertyOverrides();
}

void Line::observeEnds()
{
    if (Point* point = firstPoint())
        point->addObserverShape(this);
    if (Point* point = lastPoint())
        point->addObserverShape(this);
}

// Must run while the old ends are still set: after a change it would reach the new points and
// leave this line in the old ones' lists.
void Line::leaveEnds()
{
    if (Point* point = firstPoint())
        point->removeObserverShape(this);
    if (Point* point = lastPoint())
        point->removeObserverShape(this);
}

// Gives up to two rows, the first end before the last. They are created afresh on each call and
// the line keeps no pointer to them.
QList<PointMove*> Line::endRows() const
{
    QList<PointMove*> rows;
    if (const Point* point = firstPoint())
        rows << new PointMove(point);
    if (const Point* point = lastPoint())
        rows << new PointMove(point);
    return rows;
}

} // namespace clf
