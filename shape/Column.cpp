/*
 * Keeps a four-cornered facet in shape from one input corner: update derives the other three from
 * it, the base point and the height, then hands over to the quadrilateral's update. The setters
 * store their value and start that chain outside file reading. While updates are disabled, update
 * just queues itself and moves no corner.
 */
#include "shape/Column.h"

#include "att/PEAttrib.h"
#include "att/PEAttributePointer.h"
#include "kernelObj/KernelHooks.h"
#include "shape/Point.h"

namespace clf {

CLF_DEFINE_OBJECT_CLASS(Column, Quadrilateral)
CLF_DEFINE_LEVEL_WRITE(Column, Quadrilateral)
CLF_DEFINE_SHAPE_LEVEL_READ(Column, Quadrilateral)
CLF_DEFINE_LEVEL_READ_ATTRIBUTES(Column, Quadrilateral)
CLF_DEFINE_LEVEL_APPLY_OVERRIDES(Column, Quadrilateral)

Column::Column() = default;

Column::Column(PrototypeTag tag) : Quadrilateral(tag) {}

Column::~Column() = default;

void Column::declareAttributes()
{
    AttributeSets& sets = classRecord().attributes;
    sets.pe.append(new PEAttributePointerReadOnly<Column, Point>(
        &Column::basePoint, QStringLiteral("Base Point"), QStringLiteral("The point in the middle of the bottom edge"),
        QString()));
    sets.pe.append(new PEAttribute<Column, double>(&Column::height, &Column::setHeight, QStringLiteral("Height"),
                                                   QStringLiteral("Height"), QStringLiteral("Column height")));
    sets.pe.append(new PEAttribute<Column, double>(&Column::width, &Column::setWidth, QStringLiteral("Width"),
                                                   QStringLiteral("Width"), QStringLiteral("Column width")));
}

void Column::setHeight(const double& height)
{
    height_ = height;
    // During reading the value is stored and nothing else happens, so this call does not move
    // corners that the file is supplying.
    if (!kernelHooks().isReadingFile())
        update();
}

void Column::setWidth(const double& width)
{
    // The width enters no formula in update, yet the call still places the corners again from the
    // current height.
    width_ = width;
    if (!kernelHooks().isReadingFile())
        update();
}

void Column::update()
{
    if (!updatesEnabled()) {
        queueUpdate();
        return;
    }
    Point* c1 = point(0);
    Point* c2 = point(1);
    Point* c3 = point(2);
    Point* c4 = point(3);
    // Without a base point or with a corner missing the placement is skipped, but the
    // quadrilateral's update below still runs.
    if (basePoint_ && c1 && c2 && c3 && c4 && numPoints() == 4) {
        const Point& b = *basePoint_;
        // Mirrors C2 about the base point: with the base at x = 5 and C2 at x = 8, C1 goes to 5 -
        // (8 - 5) = 2. C1 has its z set to 0, whereas C3 and C4 keep theirs.
        c1->setX(b.x() - (c2->x() - b.x()));
        c1->setY(b.y() - (c2->y() - b.y()));
        c1->setZ(0.0);
        c3->setX(c2->x());
        c3->setY(c2->y() + height_);
        // The height the corners have after rounding.
        height_ = c3->y() - c2->y();
        // C4 takes C1's stored x and the height read back from C3, so both sides of the column are
        // raised by the same rounded amount.
        c4->setX(c1->x());
        c4->setY(c1->y() + height_);
    }
    Quadrilateral::update();
}

bool Column::prepareWriteAll()
{
    prepareWrite();
    level_.prepareWriteAllOfChildren();
    return true;
}

void Column::prepareReadAll()
{
    level_.prepareReadOfChildren();
}

} // namespace clf
