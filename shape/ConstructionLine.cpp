/*
 * Maintains an auxiliary line through two points whose ends are moved so that the drawn segment
 * crosses the enlarged project box. A drawn line passes through its constructor in a fixed order:
 * number, ends, fitting, observers, then the kernel hooks. A line meant for reading starts without
 * ends and registers with them at the close of readAttributes. Numbering rests on one count shared
 * by the whole program, which the destructor can lower.
 */
#include "shape/ConstructionLine.h"

#include "att/PEAttrib.h"
#include "att/XmlAttrib.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/scene/Base.h"
#include "shape/Point.h"
#include "shape/PointMove.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace clf {

CLF_DEFINE_OBJECT_CLASS(ConstructionLine, ::clf::Line)
CLF_DEFINE_LEVEL_WRITE(ConstructionLine, ::clf::Line)
CLF_DEFINE_SHAPE_LEVEL_READ(ConstructionLine, ::clf::Line)
CLF_DEFINE_LEVEL_APPLY_OVERRIDES(ConstructionLine, ::clf::Line)

namespace {

const QString constructionClassName = QStringLiteral("clf::ConstructionLine");

int& lineCount()
{
    // Being local to the function, the count is initialised at its first use and does not depend
    // on the order in which static objects are built.
    static int count = 0;
    return count;
}

} // namespace

int ConstructionLine::count()
{
    return lineCount();
}

ConstructionLine::ConstructionLine()
{
    defined_ = true;
}

ConstructionLine::ConstructionLine(const geometry::Point& a, const geometry::Point& b, bool infiniteView)
    : infiniteView_(infiniteView)
{
    number_ = static_cast<std::uint32_t>(++lineCount());
    setFirstPoint(new Point(a));
    setLastPoint(new Point(b));
    // Has to follow the two setters, since fitToView returns at once while an end is missing.
    fitToView();
    defined_ = true;
    addObserver();
    kernelHooks().addConstructionLine(this);
    setColor(Color(200, 200, 200, 255), 1);
}

ConstructionLine::ConstructionLine(PrototypeTag tag) : Line(tag) {}

ConstructionLine::~ConstructionLine()
{
    // Lines read from a file were never counted: the count stays at 0 or above.
    if (keyField() != -2 && lineCount() > 0)
        --lineCount();
    // Runs while both end pointers are still set; after that they are cleared, so the base
    // destructor finds a line without ends.
    detachFromObserved();
    firstPoint_ = nullptr;
    lastPoint_ = nullptr;
}

void ConstructionLine::declareAttributes()
{
    AttributeSets& sets = classRecord().attributes;
    sets.pe.append(new PEAttributeReadOnly<ConstructionLine, String>(&ConstructionLine::longName,
                                                                     QStringLiteral("Object ID"),
                                                                     QStringLiteral("001_longName"),
                                                                     QStringLiteral("A unique identifier.")));
    sets.xml.append(new XmlAttributeDirect<ConstructionLine, unsigned int>(&ConstructionLine::number_,
                                                                           QStringLiteral("number")));
    sets.xml.append(new XmlAttributeDirect<ConstructionLine, bool>(&ConstructionLine::infiniteView_,
                                                                   QStringLiteral("infinitView")));
}

String ConstructionLine::longName() const
{
    return QStringLiteral("Construction Line CL%1").arg(number_);
}

String ConstructionLine::shortName() const
{
    return QStringLiteral("CL%1").arg(number_);
}

// Cuts the infinite line with a rectangle made of the project box, widened to take in both ends
// and then by a margin of a tenth of the box's size. A box 100 wide therefore gains 10 on the left
// and 10 on the right. The ends move along the line in x and y, and their z stays.
void ConstructionLine::fitToView()
{
    Point* first = firstPoint();
    Point* last = lastPoint();
    if (!first || !last)
        return;
    KernelHooks& hooks = kernelHooks();
    BoundingBox box = hooks.boundingBox();
    // An empty box may just be out of date, so it is recalculated once before the fallback further
    // down is used.
    if (box.isEmpty()) {
        hooks.updateBoundingBox();
        box = hooks.boundingBox();
    }
    double mx = 0.1 * (box.maxX() - box.minX());
    double my = 0.1 * (box.maxY() - box.minY());
    // With nothing in the project, a square from -10 to 10 stands in. The margins have to be
    // replaced too, because those above were taken from an empty box; the limits become -11 to 11
    // before the ends widen them.
    if (box.isEmpty()) {
        box = BoundingBox(-10, -10, 0, 10, 10, 0);
        mx = 1.0;
        my = 1.0;
    }
    const double minX = std::min({box.minX(), first->x(), last->x()}) - mx;
    const double maxX = std::max({box.maxX(), first->x(), last->x()}) + mx;
    const double minY = std::min({box.minY(), first->y(), last->y()}) - my;
    const double maxY = std::max({box.maxY(), first->y(), last->y()}) + my;
    const double x1 = first->x();
    const double y1 = first->y();
    const double x2 = last->x();
    const double y2 = last->y();
    // A vertical line has no finite slope, so it is handled before the division by x2 - x1. The
    // first end goes to the bottom and the last to the top, whichever was higher before.
    if (std::fabs(x1 - x2) < 1e-10) {
        first->setY(minY);
        last->setY(maxY);
        return;
    }
    // A horizontal line would make m zero, and the crossings with the upper and lower limits
    // divide by m.
    if (std::fabs(y1 - y2) < 1e-10) {
        first->setX(minX);
        last->setX(maxX);
        return;
    }
    // Example: ends (0, 0) and (10, 20) with the fallback box give limits x -11 to 11 and y -11 to
    // 21, and m = 2, c = 0. The line meets the left limit at y = -22, below the rectangle, so the
    // first end goes to the bottom at (-5.5, -11). It meets the right limit at y = 22, above it,
    // so the last end goes to the top at (10.5, 21).
    const double m = (y2 - y1) / (x2 - x1);
    const double c = y1 - m * x1;
    const double yAtMinX = m * minX + c;
    const double yAtMaxX = m * maxX + c;
    const double xAtMinY = (minY - c) / m;
    const double xAtMaxY = (maxY - c) / m;
    auto place = [](Point* point, double x, double y) {
        point->setY(y);
        point->setX(x);
    };
    // The first end takes the exit on the left: the bottom limit if the line is below the
    // rectangle there, the left limit if it is within, and otherwise the top.
    if (minY > yAtMinX)
        place(first, xAtMinY, minY);
    else if (minX > xAtMinY || yAtMinX <= maxY)
        place(first, minX, yAtMinX);
    else
        place(first, xAtMaxY, maxY);
    // The last end takes the exit on the right by the same scheme, so the first end finishes with
    // the smaller x even if the points were given the other way round.
    if (yAtMaxX > maxY)
        place(last, xAtMaxY, maxY);
    else if (xAtMaxY > maxX || yAtMaxX >= minY)
        place(last, maxX, yAtMaxX);
    else
        place(last, xAtMinY, minY);
}

geometry::Vector ConstructionLine::tangent(const int& index) const
{
    if (!isDefined())
        return geometry::zeroVector;
    // The vector has the length of the current segment, not 1. Index 1 points from the last end to
    // the first; other indices give the opposite direction.
    return index == 1 ? *firstPoint_ - *lastPoint_ : *lastPoint_ - *firstPoint_;
}

void ConstructionLine::addObserver()
{
    observeEnds();
}

void ConstructionLine::eraseObserver()
{
    leaveEnds();
}

geometry::Point ConstructionLine::centroid() const
{
    if (!isDefined())
        return geometry::origin;
    return *firstPoint_ + (*lastPoint_ - *firstPoint_) / 2.0;
}

void ConstructionLine::transform(double dx, double dy, double dz, double sx, double sy, double sz, double rx,
                                 double ry, double rz)
{
    if (firstPoint_)
        firstPoint_->transform(dx, dy, dz, sx, sy, sz, rx, ry, rz);
    // When both ends are the same point it must be transformed once, not twice.
    if (lastPoint_ && lastPoint_ != firstPoint_)
        lastPoint_->transform(dx, dy, dz, sx, sy, sz, rx, ry, rz);
    update();
}

QList<PointMove*> ConstructionLine::geometryData() const
{
    return endRows();
}

void ConstructionLine::highlight()
{
    kernelHooks().addToSelection(this);
    Object::highlight();
}

// ---- element input and output

bool ConstructionLine::readAttributes()
{
    // Neither attribute has a default: a missing one leaves the value, one
    // read empty is applied all the same.
    for (XmlAttrib* descriptor : levelAttributes(constructionClassName, classAttributes().xml)) {
        const auto text = level_.texts().constFind(descriptor->name().toQString());
        if (text != level_.texts().constEnd())
            descriptor->setXmlVal(this, Variant(text.value()), false);
    }
    const bool result = Line::readAttributes();
    level_.readAttributesOfChildren();
    // Registration waits until the base attributes and the children have been read, because the
    // constructor for reading leaves no ends to observe.
    addObserver();
    return result;
}

bool ConstructionLine::prepareWriteAll()
{
    prepareWrite();
    level_.prepareWriteAllOfChildren();
    return true;
}

void ConstructionLine::initAfterRead()
{
    if (so::Base* scene = sceneObject())
        scene->update();
    // The constructor for reading sets no colour, so the line gets the grey of a drawn one here.
    setColor(Color(200, 200, 200, 255), 1);
}

void ConstructionLine::prepareReadAll()
{
    level_.prepareReadOfChildren();
}

} // namespace clf
