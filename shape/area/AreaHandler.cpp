/*
 * Answers area and moment queries at x by delegating to an area function, which setPolygon fills
 * from the polygon's upper boundary. Optional load functions are queried the same way, after a
 * consistency check.
 */
#include "shape/area/AreaHandler.h"

#include "shape/area/LoadingAreaFunction.h"
#include "geometry/Polygon.h"
#include "geometry/PolyLine.h"
#include "clfbase/Exception.h"

namespace clf {

AreaHandler::AreaHandler() : area_(std::make_unique<LoadingAreaFunction>()) {}

AreaHandler::~AreaHandler() = default;

AreaValues AreaHandler::valuesAt(double x) const
{
    const LoadMoments moments = area_->momentsAt(x, false);
    return {moments.force(), moments.xMoment(), moments.yMoment()};
}

void AreaHandler::addOffset(double x, double area, double xMoment, double yMoment)
{
    area_->addOffsets(x, LoadMoments(area, xMoment, yMoment));
}

void AreaHandler::checkLoadMoments() const
{
    // Only the first function is compared; an empty list or a null first entry passes.
    if (!functions_.empty() && functions_.front() && !functions_.front()->sameLoadMoments(*area_))
        throw Exception("Mismatch in loadmoments in AreaHandler.", 0, 0);
}

std::vector<LoadMoments> AreaHandler::loadMomentsAt(double x) const
{
    checkLoadMoments();
    std::vector<LoadMoments> records;
    // Null entries are skipped, so a record's index can differ from its function's index.
    for (const auto& function : functions_)
        if (function)
            records.push_back(function->momentsAt(x, false));
    return records;
}

void AreaHandler::setPolygon(const std::vector<geometry::Point>& points)
{
    const geometry::Polygon polygon(points);
    geometry::PolyLine upper;
    polygon.upperBoundary(upper);
    // Checked before area_ is touched, so a rejected polygon leaves the earlier integrals in
    // place.
    if (!upper.isMonotonic())
        throw Exception("Error in computing area within solid. Illegal polygon geometry.", 1017, 0);
    area_->loadPolyline(upper, false);
    area_->computeIntegrals(upper);
}

} // namespace clf
