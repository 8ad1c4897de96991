#pragma once

#include "eng/FreeLoad.h"
#include "geometry/Point.h"

namespace clf {
class Point;
}

namespace eng {

// A concentrated vertical force at one point of the plan, in one load case.
// It owns its position point and writes it inside its own element. Position
// texts are "(x,y)" in the current length unit with 6 decimals, written and
// read with "." in every locale. A load without its point (a reference the
// file did not resolve) has an empty location text, shows 0 for the
// coordinates and ignores edits of them. The location text and the editor's
// coordinates are where the user drew the point, read and written, also while
// a solve works in the slab's own frame (clf::DrawingOffset).
class PointLoad : public FreeLoad
{
    CLF_OBJECT_CLASS_WITH_LEVEL(PointLoad)

public:
    // Bound to the definition (when given); the point is made unless a
    // file is being read, which supplies it.
    explicit PointLoad(LoadInfo* info = nullptr, const geometry::Point& position = geometry::Point(0.0, 0.0, 0.0));
    explicit PointLoad(clf::PrototypeTag tag);
    PointLoad(const PointLoad&) = delete;
    // The point goes unless another shape observes it.
    ~PointLoad() override;

    static void declareAttributes();
    // "[(]" number "(\,)" number "[)]", a number having at most 6 decimals;
    // Qt's QRegExp reads "{,6}" as at most six. Only whole texts match.
    static QString positionPattern();
    // The number fragment: sign, digits, decimal point, at most 6 decimals.
    static QString numberPattern();
    static QString positionText(const geometry::Point& point);
    // Parentheses removed, split at ","; a missing or non-numeric part reads
    // as 0; converted to metres; z = 0.
    static geometry::Point parsePosition(const QString& text);

    clf::Point* point() const { return point_; }
    // Moves the point to the text's position (z = 0); a text with fewer
    // than two parts, or a load without a point, changes nothing.
    virtual void setLocationText(const QString& text);

    QString locationText() const override;
    QString valueText() const override;
    bool canOwnPoint(const clf::Point* point) const { return holdsPoint(level_, point); }

    so::Base* sceneObject() override;
    void createSceneObject() override;

private:
    double coordinate(int axis) const;
    void setCoordinate(int axis, double value);

    clf::Point* point_ = nullptr;
};

} // namespace eng
