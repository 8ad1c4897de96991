/*
 * Builds a black rectangle with one diagonal over four shared points. They all start on the first
 * corner, and moveEnd then moves the other three, so the outline follows without touching the line
 * indices.
 */
#include "clv/viewer/RectangleSeparator.h"

#include "clv/viewer/LineSeparator.h"

#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoIndexedLineSet.h>

namespace clv {

RectangleSeparator::RectangleSeparator(double x, double y, double z)
    : x_(x), y_(y), z_(z)
{
    coordinates_ = new SoCoordinate3;
    for (int i = 0; i < 4; ++i)
        coordinates_->point.set1Value(i, float(x), float(y), float(z + LineSeparator::lift));
    addChild(coordinates_);
    auto* colour = new SoBaseColor;
    colour->rgb.setValue(0, 0, 0);
    addChild(colour);
    // The four sides and the diagonal from the first corner.
    auto* lines = new SoIndexedLineSet;
    // Five separate two-point lines, each ended by -1.
    const int indices[] = {0, 1, -1, 1, 2, -1, 2, 3, -1, 3, 0, -1, 0, 2, -1};
    lines->coordIndex.setValues(0, 15, indices);
    addChild(lines);
}

RectangleSeparator::~RectangleSeparator()
{
    removeAllChildren();
}

void RectangleSeparator::moveEnd(double x, double y, double z)
{
    const float lifted = float(z + LineSeparator::lift);
    // Point 0 stays put. From (1, 1) to a cursor at (4, 3), points 1 to 3 become (4, 1), (4, 3)
    // and (1, 3).
    coordinates_->point.set1Value(1, float(x), float(y_), lifted);
    coordinates_->point.set1Value(2, float(x), float(y), lifted);
    coordinates_->point.set1Value(3, float(x_), float(y), lifted);
}

} // namespace clv
