/*
 * Runs the behaviour clf::Curve gives its subclasses through a small subclass that supplies a
 * geometry curve and null end points. The curve is built with a half-circle arc or with none, so
 * the tests show which answers are fixed, which come from the arc, and what is left when there is
 * no arc. Each test builds its own curve and shares nothing with the others.
 */
#include "ShapeTestSupport.h"

#include "geometry/SingleArc.h"
#include "shape/Curve.h"

#include <cmath>
#include <memory>

using namespace shapetest;

namespace {

// A curve over a half circle of radius 1 about (5, 0, 0); the arc belongs to it.
class TestCurve : public clf::Curve {
public:
    explicit TestCurve(bool withArc)
    {
        if (withArc)
            arc = std::make_unique<geometry::SingleArc>(geometry::Point(4, 0, 0), geometry::Point(6, 0, 0),
                                                        geometry::Point(5, 1, 0));
    }
    geometry::Curve* geometryCurve() override { return arc.get(); }
    const geometry::Curve* geometryCurve() const override { return arc.get(); }
    bool copyGeometryTo(clf::Line*, double) override { return false; }
    clf::Point* firstPoint() override { return nullptr; }
    const clf::Point* firstPoint() const override { return nullptr; }
    clf::Point* lastPoint() override { return nullptr; }
    const clf::Point* lastPoint() const override { return nullptr; }
    clf::BoundingBox boundingBox() const override { return clf::BoundingBox(); }
    std::unique_ptr<geometry::SingleArc> arc;
};

class ModelCurve : public ShapeTest {};

TEST_F(ModelCurve, AnswersTheFixedValuesOfAnArcAndForwardsToItsGeometry)
{
    TestCurve curve(true);
    // The count is 2 although both end points are null, the centroid is the origin although the
    // arc lies about x = 5, and the radius is 0 although the arc's is 1: none of these answers
    // follows the arc.
    EXPECT_EQ(curve.numPoints(), 2);
    EXPECT_EQ(curve.degree(), 2);
    EXPECT_EQ(curve.centroid(), geometry::origin);
    EXPECT_EQ(curve.tangent(0), geometry::zeroVector);
    EXPECT_TRUE(curve.isDefined());
    EXPECT_EQ(curve.point(0), nullptr);
    EXPECT_EQ(curve.radius(), 0.0);
    // The ends at x = 4 and x = 6 give a chord of 2, the top at (5, 1, 0) a rise of 1, and half a
    // circle of radius 1 a length of pi.
    EXPECT_DOUBLE_EQ(curve.chord(), 2.0);
    EXPECT_DOUBLE_EQ(curve.rise(), 1.0);
    EXPECT_NEAR(curve.length(), M_PI, 1e-9);
    // The points in the entries belong to the caller, hence the deletes below.
    geometry::ParameterPointList points = curve.dividePoints(3);
    EXPECT_EQ(points.size(), 3u);
    for (auto& entry : points)
        delete entry.second;
    curve.translate(geometry::Vector(1, 0, 0));
    EXPECT_EQ(*curve.arc->firstPoint(), geometry::Point(5, 0, 0));
}

TEST_F(ModelCurve, ObserverRegistrationIsNotForCurves)
{
    clf::Point point(0, 0, 0);
    TestCurve curve(true);
    const std::string output = outputOf([&] {
        curve.addObserver();
        curve.eraseObserver();
    });
    EXPECT_NE(output.find("This function is not implemented yet"), std::string::npos) << output;
    EXPECT_NE(output.find("clf::Curve::addObserver"), std::string::npos) << output;
    EXPECT_FALSE(point.hasObservers());
}

TEST_F(ModelCurve, WithoutGeometryCurveItAnswersNeutralValues)
{
    TestCurve curve(false);
    EXPECT_EQ(curve.chord(), 0.0);
    EXPECT_EQ(curve.rise(), 0.0);
    EXPECT_EQ(curve.length(), 0.0);
    EXPECT_EQ(curve.firstTangent(), geometry::zeroVector);
    EXPECT_EQ(curve.lastTangent(), geometry::zeroVector);
    EXPECT_TRUE(curve.dividePoints(4).empty());
    EXPECT_EQ(curve.offset(1.0), nullptr);
    // With no geometry to act on, both calls must simply return.
    curve.translate(geometry::Vector(1, 0, 0));
    curve.setSpanAndRise(geometry::Vector(2, 0, 0), geometry::Vector(0, 1, 0), false);
    QDomDocument document;
    const QDomElement element = write(document, curve);
    EXPECT_EQ(element.tagName(), "clf_Curve");
    EXPECT_EQ(element.firstChildElement().tagName(), "clf_Line");
}

} // namespace
