#pragma once

#include "geometry/Point.h"
#include "shape/scene/Segment.h"

class SoBaseColor;
class SoDrawStyle;
class SoSeparator;

namespace so {

// One straight line between two points, black until coloured, drawn with
// lines of width 2: root children draw style, colour, coordinates, line set.
// Not a scene object: no model object, the owner places its root.
class LineSegment : public Segment {
public:
    LineSegment(const geometry::Point& a, const geometry::Point& b);
    LineSegment(const LineSegment&) = delete;
    LineSegment& operator=(const LineSegment&) = delete;
    ~LineSegment() override;

    SoSeparator* root() const { return root_; }
    SoNode* rootNode() const override;
    void show() override;
    void hide() override;
    void setColor(float red, float green, float blue) override;

private:
    SoSeparator* root_;
    SoDrawStyle* drawStyle_;
    SoBaseColor* color_;
};

} // namespace so
