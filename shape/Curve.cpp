/*
 * Forms the common layer of arc-like lines: measuring and shaping calls fetch the exact curve
 * through geometryCurve() and pass the work on. The fetch is repeated on each call and nothing is
 * kept here, so a subclass may exchange its curve between calls. The read and write steps treat
 * the object itself first and then the children of its level.
 */
#include "shape/Curve.h"

#include "clfbase/InternalError.h"
#include "shape/MultiArc.h"
#include "shape/SingleArc.h"

#include <memory>

namespace clf {

CLF_DEFINE_OBJECT_CLASS(Curve, ::clf::Line)
CLF_DEFINE_LEVEL_WRITE(Curve, ::clf::Line)
CLF_DEFINE_SHAPE_LEVEL_READ(Curve, ::clf::Line)
CLF_DEFINE_LEVEL_READ_ATTRIBUTES(Curve, ::clf::Line)
CLF_DEFINE_LEVEL_APPLY_OVERRIDES(Curve, ::clf::Line)

Curve::Curve() = default;

Curve::Curve(PrototypeTag tag) : Line(tag) {}

// The geometry curve belongs to the concrete class.
Curve::~Curve() = default;

geometry::ParameterPointList Curve::dividePoints(int n)
{
    geometry::ParameterPointList points;
    if (const geometry::Curve* curve = geometryCurve())
        curve->dividePoints(n, points);
    return points;
}

Curve* Curve::offset(double distance)
{
    const geometry::Curve* curve = geometryCurve();
    if (!curve)
        return nullptr;
    // Owns the intermediate curve, so it is freed on each way out; the model line returned is
    // built from its points.
    std::unique_ptr<geometry::Curve> moved(curve->offset(distance));
    // The model class decides which kind of geometry is expected. The cast gives null both for a
    // missing offset curve and for one of another kind, so a single test covers the two cases.
    if (isA(SingleArc::buildId())) {
        auto* arc = dynamic_cast<geometry::SingleArc*>(moved.get());
        if (!arc || !arc->firstPoint() || !arc->lastPoint())
            return nullptr;
        return new SingleArc(*arc->firstPoint(), *arc->lastPoint(), *arc->midPoint());
    }
    auto* chain = dynamic_cast<geometry::PolyLine*>(moved.get());
    if (!chain)
        return nullptr;
    // Held by a smart pointer until it is complete, so the new line is not leaked if setPoints
    // throws.
    std::unique_ptr<MultiArc> result(new MultiArc);
    result->setPoints(chain->vertices());
    return result.release();
}

void Curve::setSpanAndRise(const geometry::Vector& span, const geometry::Vector& rise, bool fromLast)
{
    // The vectors' lengths are passed on and their directions have no effect: a span of (3, 4, 0)
    // arrives as 5. The flag is inverted because the geometry curve is told whether to work from
    // the first end.
    if (geometry::Curve* curve = geometryCurve())
        curve->setSpanAndRise(span.length(), rise.length(), !fromLast);
}

geometry::Vector Curve::firstTangent() const
{
    const geometry::Curve* curve = geometryCurve();
    return curve ? curve->firstTangent() : geometry::zeroVector;
}

geometry::Vector Curve::lastTangent() const
{
    const geometry::Curve* curve = geometryCurve();
    return curve ? curve->lastTangent() : geometry::zeroVector;
}

double Curve::chord() const
{
    const geometry::Curve* curve = geometryCurve();
    return curve ? curve->chord() : 0.0;
}

double Curve::rise() const
{
    const geometry::Curve* curve = geometryCurve();
    return curve ? curve->rise() : 0.0;
}

double Curve::length() const
{
    const geometry::Curve* curve = geometryCurve();
    return curve ? curve->length() : 0.0;
}

void Curve::translate(const geometry::Vector& vector)
{
    if (geometry::Curve* curve = geometryCurve())
        curve->translate(vector);
}

void Curve::addObserver()
{
    CLF_INTERNAL_ERROR(QStringLiteral("This function is not implemented yet"));
}

void Curve::eraseObserver()
{
    CLF_INTERNAL_ERROR(QStringLiteral("This function is not implemented yet"));
}

bool Curve::prepareWriteAll()
{
    prepareWrite();
    level_.prepareWriteAllOfChildren();
    return true;
}

void Curve::initAfterReadAll()
{
    // Explicit, not Object's: an arc's containers() are its own level's.
    initAfterRead();
    level_.initAfterReadAllOfChildren();
}

void Curve::finishAfterReadAll()
{
    // The object finishes itself before its children do, the same order as in initAfterReadAll.
    finishAfterRead();
    level_.finishAfterReadAllOfChildren();
}

void Curve::prepareReadAll()
{
    level_.prepareReadOfChildren();
}

} // namespace clf
