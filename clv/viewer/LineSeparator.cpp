/*
 * Builds a two-point black line as a small Coin scene and moves it by rewriting the two
 * coordinates. The constructor puts both points on the start, so nothing extends until moveEnd is
 * called, which shifts point 1 alone for a segment but both points for an endless line.
 */
#include "clv/viewer/LineSeparator.h"

#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoIndexedLineSet.h>

namespace clv {

namespace {

// Far beyond any slab, so that the preview reads as endless.
constexpr double far = 100000.0;

} // namespace

LineSeparator::LineSeparator(double x, double y, double z, bool infinite, int kind)
    : x_(x), y_(y), z_(z), infinite_(infinite), kind_(kind)
{
    coordinates_ = new SoCoordinate3;
    const float lifted = float(z + lift);
    coordinates_->point.set1Value(0, float(x), float(y), lifted);
    coordinates_->point.set1Value(1, float(x), float(y), lifted);
    addChild(coordinates_);
    auto* colour = new SoBaseColor;
    colour->rgb.setValue(0, 0, 0);
    addChild(colour);
    auto* lines = new SoIndexedLineSet;
    // Joins points 0 and 1; -1 ends the polyline.
    const int indices[] = {0, 1, -1};
    lines->coordIndex.setValues(0, 3, indices);
    addChild(lines);
}

LineSeparator::~LineSeparator()
{
    removeAllChildren();
}

void LineSeparator::moveEnd(double x, double y, double z)
{
    const float lifted = float(z + lift);
    if (!infinite_) {
        coordinates_->point.set1Value(1, float(x), float(y), lifted);
        return;
    }
    switch (kind_) {
    case 0:
        coordinates_->point.set1Value(0, float(x), float(-far), float(lift));
        coordinates_->point.set1Value(1, float(x), float(far), float(lift));
        break;
    case 1:
        coordinates_->point.set1Value(0, float(-far), float(y), float(lift));
        coordinates_->point.set1Value(1, float(far), float(y), float(lift));
        break;
    default: {
        // The offset from start to cursor gives the direction and is not normalised: start (1, 2)
        // and cursor (4, 2) give x ends 1 - 300000 and 1 + 300000. With the cursor on the start
        // both ends coincide.
        const double dx = x - x_;
        const double dy = y - y_;
        coordinates_->point.set1Value(0, float(x_ - far * dx), float(y_ - far * dy), float(z_ + lift));
        coordinates_->point.set1Value(1, float(x_ + far * dx), float(y_ + far * dy), float(z_ + lift));
        break;
    }
    }
}

} // namespace clv
