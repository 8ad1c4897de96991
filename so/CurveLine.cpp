/*
 * Draws a curve line of the model as a single NURBS segment, with the model's points as control
 * points. build does nothing while the model has no points, so update calls it each time and the
 * nodes appear once there is something to draw. build marks the object built before calling
 * update, which stops the two from calling each other endlessly. update then writes coordinates,
 * weights and knots, and all three must agree on the number of control points.
 */
#include "so/CurveLine.h"

#include "kernel/Settings.h"
#include "kernelObj/KernelHooks.h"
#include "shape/CurveLine.h"
#include "shape/Point.h"
#include "so/SceneSettings.h"

#include <Inventor/nodes/SoComplexity.h>
#include <Inventor/nodes/SoCoordinate4.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoNurbsCurve.h>
#include <Inventor/nodes/SoSeparator.h>

#include <cmath>

namespace so {

CurveLine::CurveLine(clf::CurveLine* line) : Drawn<Shape>(line)
{
    separator_ = new SoSeparator;
    separator_->ref();
    addNode(separator_);
    setName(clf::String(QStringLiteral("CurveLine")));
    applyColor();
    build();
    if (!settings().viewLines())
        hide();
    init();
}

CurveLine::~CurveLine()
{
    separator_->removeAllChildren();
    removeNode(separator_);
    separator_->unref();
}

clf::CurveLine* CurveLine::curveLine() const
{
    return dynamic_cast<clf::CurveLine*>(object());
}

// Replaces the general shape colours with the line colours in slots 1 and 2; the edge colour in
// slot 4 is not set here.
void CurveLine::loadColors()
{
    setColor(settings().lineDefaultColor(), 1u);
    setColor(settings().lineSelectColor(), 2u);
}

void CurveLine::build()
{
    clf::CurveLine* model = curveLine();
    if (isBuilt() || !model || model->numPoints() < 1)
        return;
    setBuilt();
    lineStyle_ = new SoDrawStyle;
    coordinates_ = new SoCoordinate4;
    coordinates_->point.setNum(0);
    curve_ = new SoNurbsCurve;
    curve_->numControlPoints = 0;
    markPickable(curve_);
    complexity_ = new SoComplexity;
    complexity_->value = 2.0f;
    separator_->addChild(complexity_);
    separator_->addChild(lineStyle_);
    separator_->addChild(coordinates_);
    separator_->addChild(curve_);
    update();
}

void CurveLine::update()
{
    if (clf::kernelHooks().isReadingFile())
        return;
    build();
    clf::CurveLine* model = curveLine();
    // Nothing to draw until the line has points.
    if (!isBuilt() || !model)
        return;
    const int n = model->degree();
    if (n < 0)
        return;
    // The points are collected before any node is touched, so a missing point leaves the previous
    // curve whole.
    std::vector<geometry::Point> points;
    for (int i = 0; i <= n; ++i) {
        const clf::Point* p = model->point(static_cast<unsigned>(i));
        if (!p)
            return;
        points.emplace_back(p->x(), p->y(), p->z());
    }
    coordinates_->point.setNum(n + 1);
    for (int i = 0; i <= n; ++i)
        coordinates_->point.set1Value(i, static_cast<float>(points[i].x()), static_cast<float>(points[i].y()),
                                      static_cast<float>(points[i].z()), 1.0f);
    // Legs that differ by more than 1 percent of b get weight 1, a plain parabola. For (0, 0), (1,
    // 1), (2, 0) both legs are 1.414 and c is 2, so w is 0.707 and the curve is a quarter circle.
    // The test for a zero leg prevents a division by zero when all three points coincide.
    if (n == 2) {
        const double a = points[0].distance(points[1]);
        const double b = points[2].distance(points[1]);
        const double c = points[2].distance(points[0]);
        // Equal legs: the cosine of half the angle the arc subtends.
        const double w = (std::fabs(a - b) > 0.01 * b || a == 0.0) ? 1.0 : (c / 2) / a;
        // The node holds homogeneous coordinates, which are divided by the fourth value when
        // drawn, so x, y and z must be multiplied by the weight first.
        coordinates_->point.set1Value(1, static_cast<float>(points[1].x() * w), static_cast<float>(points[1].y() * w),
                                      static_cast<float>(points[1].z() * w), static_cast<float>(w));
    }
    // n + 1 zeros followed by n + 1 ones make one Bezier segment that starts at the first point
    // and ends at the last; for n = 2 the knots are 0, 0, 0, 1, 1, 1.
    curve_->knotVector.setNum(2 * n + 2);
    for (int i = 0; i < 2 * n + 2; ++i)
        curve_->knotVector.set1Value(i, i <= n ? 0.0f : 1.0f);
    setDrawStyle(1);
    lineStyle_->style = SoDrawStyle::LINES;
    lineStyle_->lineWidth = clampedLineWidth(sceneSettings().lineDot());
    curve_->numControlPoints = n + 1;
}

} // namespace so
