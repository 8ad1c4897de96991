#pragma once

#include "kernelObj/Container.h"
#include "kernelObj/ObjectClass.h"

namespace clf {

class Point;
class Shape;

// A point placed relative to a segment of a shape: at `value` per cent of the
// way from the first reference point to the second.
class PointPosition : public Object {
    CLF_OBJECT_CLASS(PointPosition)

public:
    PointPosition(Point* point, Point* first, Point* second, int value, Shape* shape,
                  Container<PointPosition>* list, char type);
    explicit PointPosition(PrototypeTag tag);
    ~PointPosition() override;

    static void declareAttributes() {}

    // Recomputes the positioned point from the reference points.
    void updatePercentagePoint();
    // Forgets the reference points and the list, so that the destruction
    // touches neither.
    void forgetReferences();

    Point* point() const { return point_; }
    Shape* shape() const { return shape_; }
    int value() const { return value_; }
    char type() const { return type_; }
    Container<PointPosition>* list() const { return list_; }

private:
    Point* point_ = nullptr;
    Point* first_ = nullptr;
    Point* second_ = nullptr;
    int value_ = 0;
    Shape* shape_ = nullptr;
    Container<PointPosition>* list_ = nullptr;
    char type_ = ' ';
};

// The position-point list of a shape, "positionPoints", not entered in the
// owner's list of containers.
Container<PointPosition>* createPositionPoints(Object* owner);
// A new position of the point on the shape's segment, appended and placed.
PointPosition* addPointPosition(Container<PointPosition>* list, Point* point, Point* first, Point* second,
                                int value, char type, Shape* shape);
// Takes the first entry equal to the position off the list; not deleted.
void removePointPosition(Container<PointPosition>* list, PointPosition* position);
// Deletes every position and empties the list.
void deletePositionPoints(Container<PointPosition>* list);
// Recomputes the positions placed on the shape (every position when null).
void updatePositionPoints(Container<PointPosition>* list, Shape* shape);

} // namespace clf
