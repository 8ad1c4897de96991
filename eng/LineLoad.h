#pragma once

#include "eng/FreeLoad.h"
#include "geometry/Point.h"

namespace clf {
class Point;
}

namespace eng {

// A vertical load spread uniformly along a straight segment of the plan, in
// one load case, as a force per length. It owns its two end points and
// writes them inside its own element, first then second. Its position text
// is two point texts joined by " - ". Without an end point the location
// text is empty, that point's coordinates show 0 and ignore edits, and
// setLocationText changes nothing. Like a point load's, its texts and
// coordinates are the drawing's, also while a solve works in the slab's own
// frame.
class LineLoad : public FreeLoad
{
    CLF_OBJECT_CLASS_WITH_LEVEL(LineLoad)

public:
    explicit LineLoad(LoadInfo* info = nullptr, const geometry::Point& first = geometry::Point(0.0, 0.0, 0.0),
                      const geometry::Point& second = geometry::Point(0.0, 0.0, 0.0));
    explicit LineLoad(clf::PrototypeTag tag);
    LineLoad(const LineLoad&) = delete;
    // Each end point goes unless another shape observes it.
    ~LineLoad() override;

    static void declareAttributes();
    // Two point patterns joined by one whitespace character, "-" and one
    // whitespace character.
    static QString positionPattern();
    static QString positionText(const geometry::Point& first, const geometry::Point& second);

    clf::Point* point1() const { return point1_; }
    clf::Point* point2() const { return point2_; }
    // "(x1,y1) - (x2,y2)": both end points to z = 0. A text without " - "
    // or with fewer than two parts for a point changes nothing.
    virtual void setLocationText(const QString& text);

    QString locationText() const override;
    QString valueText() const override;
    bool canOwnPoint(const clf::Point* point) const;

    so::Base* sceneObject() override;
    void createSceneObject() override;

private:
    double coordinate(int end, int axis) const;
    void setCoordinate(int end, int axis, double value);

    clf::Point* point1_ = nullptr;
    clf::Point* point2_ = nullptr;
};

} // namespace eng
