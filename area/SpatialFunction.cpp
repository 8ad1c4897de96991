/*
 * Samples a position-dependent value over a shape and finds its scaled range. Evaluation by point
 * forwards to the coordinate overload, so a derived class that replaces the latter serves both
 * forms. The range is read at mesh vertices only, so an extreme lying between them is not seen.
 */
#include "area/SpatialFunction.h"

#include "cg/CTDelaunay.h"
#include "clfbase/InternalError.h"
#include "clfbase/Numeric.h"
#include "geometry/Point.h"
#include "shape/Facet.h"

#include <algorithm>

namespace clf {

SpatialFunction::SpatialFunction() = default;

SpatialFunction::~SpatialFunction() = default;

double SpatialFunction::value(const geometry::Point& point) const
{
    return value(point.x(), point.y(), point.z());
}

void SpatialFunction::triangulate(double& min, double& max, const Shape& shape, cg::CTDelaunay* mesh) const
{
    std::unique_ptr<cg::CTDelaunay> own;
    if (!mesh) {
        own = std::make_unique<cg::CTDelaunay>();
        mesh = own.get();
    }
    const BoundingBox box = shape.boundingBox();
    // A box of 20 by 5 gives 20 / 100 = 0.2; a minimum spacing of 0.5 raises that to 0.5.
    const double spacing = std::max(minimumSpacing_, std::max(box.sizeX(), box.sizeY()) / 100.0);
    // Any other shape adds nothing to the mesh, so the loop below sees only vertices a caller's
    // mesh already had.
    if (const auto* facet = dynamic_cast<const Facet*>(&shape))
        mesh->meshFacet(*facet, spacing);

    double smallest = 1e30;
    double largest = -1e30;
    const unsigned count = mesh->vertexCount();
    for (unsigned i = 0; i < count; ++i) {
        // Scaling before comparing keeps the order right for a negative scale: values 1 and 3 with
        // scale -2 give min -6 and max -2.
        const double v = value(mesh->vertexPoint(i)) * scale_;
        smallest = std::min(smallest, v);
        largest = std::max(largest, v);
    }
    min = compareWithTolerance(smallest, "==", 0.0) ? 0.0 : smallest;
    max = compareWithTolerance(largest, "==", 0.0) ? 0.0 : largest;
}

void SpatialFunction::release()
{
    // The object must not be used after this call.
    delete this;
}

double SpatialFunction::value(double, double, double) const
{
    return 0.0;
}

bool SpatialFunction::lineIntegral(double& integral, double& moment, double, double, double, double, double,
                                   double) const
{
    integral = 0.0;
    moment = 0.0;
    return true;
}

double SpatialFunction::scaledValue(const geometry::Point& point) const
{
    return value(point) * scale_;
}

void SpatialFunction::setAttachment(geometry::Shape* attachment)
{
    // Deletes the shape attached before, if any.
    attachment_.reset(attachment);
}

} // namespace clf
