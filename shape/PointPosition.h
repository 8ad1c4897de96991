#pragma once

#include "kernelObj/Container.h"
#include "kernelObj/ObjectClass.h"

namespace geometry {
class Point;
}

namespace clf {

class Point;
class Shape;

// Ties a point P to two reference points A and B so that it can be put back
// in the same place relative to them after they moved. Made once, it
// classifies how P lies: on the line AB (Percentage: P = B + t (A - B)), on
// the perpendicular to AB at A or at B (Perpendicular: the distances), or at
// the apex of a triangle over AB (AlignOnTriangle: the base angles), with
// the side of A→B it lies on. It owns and observes none of the points.
class PointPosition : public Object {
    CLF_OBJECT_CLASS(PointPosition)

public:
    enum Type { Percentage = 0, AlignOnTriangle = 1, Perpendicular = 2 };

    // Classifies P at once; the container, when given, holds the position.
    PointPosition(Point* point, Point* first, Point* second, bool keepY, Shape* shape,
                  Container<PointPosition>* container, const bool& moveZ);
    explicit PointPosition(PrototypeTag tag);
    // Leaves its container, unless detached.
    ~PointPosition() override;

    static void declareAttributes() {}

    // Moves P back into its relation to A and B, then updates the shape and
    // P; nothing while disabled. With a reference missing only P updates
    // (unless quiet); with A and B coinciding P stays where it is.
    void updatePercentagePoint(const bool& quiet = false);
    void setEnabled(const bool& enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }
    // Forgets A, B and the container (the destructor then leaves the
    // container alone) and the measures; type and flags stay.
    void detach();
    // Deletes the position when the object is its point.
    void removeObject(Object* object) override;

    Point* point() const { return point_; }
    Point* first() const { return first_; }
    Point* second() const { return second_; }
    // The shape the position lies on, not the object's own shape: hidden on purpose.
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#endif
    Shape* shape() const { return shape_; }
#ifdef __clang__
#pragma clang diagnostic pop
#endif
    Container<PointPosition>* container() const { return container_; }
    int type() const { return type_; }
    // For tests of the unknown type's error line.
    void setType(int type) { type_ = type; }
    double percentage() const { return percentage_; }
    double measure1() const { return measure1_; }
    double measure2() const { return measure2_; }
    // True: left of A→B.
    bool side() const { return side_; }
    bool keepY() const { return keepY_; }
    bool moveZ() const { return moveZ_; }

private:
    void classify();

    Point* point_ = nullptr;
    Point* first_ = nullptr;
    Point* second_ = nullptr;
    int type_ = Percentage;
    double percentage_ = -1.0;
    double measure1_ = 0.0;
    double measure2_ = 0.0;
    bool side_ = false;
    bool keepY_ = false;
    Shape* shape_ = nullptr;
    Container<PointPosition>* container_ = nullptr;
    bool enabled_ = true;
    bool moveZ_ = false;
};

// t of P = B + t (A - B), read on the first of x, y, z in which A and B
// differ by more than the tolerance; 0 when they differ in none.
double percentageAlong(const geometry::Point& a, const geometry::Point& b, const geometry::Point& p);
// Sets Q to B + t (A - B).
void pointAtPercentage(const geometry::Point& a, const geometry::Point& b, geometry::Point& q, double t);

// The position-point container of a shape, "positionPoints", not entered in
// the owner's list of containers.
Container<PointPosition>* createPositionPoints(Object* owner);
// A new position of P over A and B (move-z false), appended to the
// container, enabled as asked. Null without a container.
PointPosition* addPointPosition(Container<PointPosition>* container, Point* a, Point* b, Point* p, Shape* shape,
                                bool keepY, bool enabled);
// Takes the first entry equal to the position out of the container; not deleted.
void removePointPosition(Container<PointPosition>* container, PointPosition* position);
// Detaches and deletes every position and empties the container.
void deletePositionPoints(Container<PointPosition>* container);
// Recomputes the positions of the shape (every position when null).
void updatePositionPoints(Container<PointPosition>* container, Shape* shape);

} // namespace clf
