/*
 * Builds load records from given values, from the strip between a chord and a function, or as the
 * sum of a list. For a strip, the differences between the end and start records go through
 * Calculations together with the chord's width, start height and rise.
 */
#include "geometry/LoadMoments.h"

#include "geometry/Calculations.h"
#include "geometry/Point.h"

namespace clf {

using geometry::Calculations;

LoadMoments::LoadMoments(const double& force, const double& xMoment, const double& yMoment)
    : force_(force), xMoment_(xMoment), yMoment_(yMoment)
{
}

LoadMoments::LoadMoments(const double& x0, const double& y0, const double& x1, const double& y1,
                         const LoadMoments& start, const LoadMoments& end, bool withYMoment)
{
    const double w = x1 - x0;
    const double h = y0;
    const double delta = y1 - y0;
    force_ = Calculations::stripForce(end.force_ - start.force_, w, h, delta);
    // The force has to be computed first, since both moment formulas take it as an argument.
    xMoment_ = Calculations::stripFirstMoment(end.xMoment_ - start.xMoment_, x0, w, h, delta, force_);
    if (withYMoment)
        yMoment_ = Calculations::stripSecondMoment(end.yMoment_ - start.yMoment_, x0, w, h, delta, force_);
}

LoadMoments::LoadMoments(const geometry::Point& p0, const geometry::Point& p1,
                         const LoadMoments& start, const LoadMoments& end, bool withYMoment)
    : LoadMoments(p0.x(), p0.y(), p1.x(), p1.y(), start, end, withYMoment)
{
}

LoadMoments::LoadMoments(const std::vector<LoadMoments>& list)
{
    // An empty list leaves zeros. The function values are not summed, as they belong to a single
    // abscissa.
    for (const LoadMoments& record : list) {
        force_ += record.force_;
        xMoment_ += record.xMoment_;
        yMoment_ += record.yMoment_;
    }
}

void LoadMoments::clear()
{
    *this = LoadMoments();
}

} // namespace clf
