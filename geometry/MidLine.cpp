#include "geometry/MidLine.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace geometry {

namespace {

// Rounding steps a framed coordinate may carry, as in TermFrame: the
// drawing's coordinates, the turn into the frame and the origin's shift.
constexpr double roundingSteps = 64.0;

double rounding(double magnitude)
{
    return roundingSteps * std::numeric_limits<double>::epsilon() * std::max(1.0, magnitude);
}

} // namespace

MidLine::MidLine(const std::vector<Segment>& segments, double tallest, double magnitude, double precision)
    : magnitude_(std::isfinite(magnitude) ? std::fabs(magnitude) : 0.0),
      precision_(std::isfinite(precision) ? std::max(precision, 0.0) : 0.0)
{
    const auto finite = [](const Segment& s) {
        return std::isfinite(s.t0) && std::isfinite(s.s0) && std::isfinite(s.t1) && std::isfinite(s.s1);
    };
    std::vector<Segment> spans;
    spans.reserve(segments.size());
    std::vector<double> ends;
    for (const Segment& s : segments)
        if (finite(s)) {
            magnitude_ = std::max({magnitude_, std::fabs(s.t0), std::fabs(s.s0), std::fabs(s.t1), std::fabs(s.s1)});
            ends.push_back(s.t0);
            ends.push_back(s.t1);
        }
    // Ends apart along t by no more than rounding are one: corners in line
    // across the frame, turned into it, differ in their last digits, and an
    // edge between them stood as a piece of 1e-13 rising by the leg's length,
    // the line's ends held at its middle.
    std::sort(ends.begin(), ends.end());
    const double span = ends.empty() ? 0.0 : ends.back() - ends.front();
    const double apart = std::max(rounding(magnitude_), precision_ * span);
    std::vector<double> first(ends.size());
    for (std::size_t i = 0; i < ends.size(); ++i)
        first[i] = i > 0 && ends[i] - ends[i - 1] <= apart ? first[i - 1] : ends[i];
    const auto snapped = [&](double t) {
        return first[static_cast<std::size_t>(std::lower_bound(ends.begin(), ends.end(), t) - ends.begin())];
    };
    for (Segment s : segments) {
        if (!finite(s))
            continue;
        s.t0 = snapped(s.t0);
        s.t1 = snapped(s.t1);
        if (s.t0 == s.t1)
            continue;
        if (s.t1 < s.t0) {
            std::swap(s.t0, s.t1);
            std::swap(s.s0, s.s1);
        }
        spans.push_back(s);
        at_.push_back(s.t0);
        at_.push_back(s.t1);
    }
    std::sort(at_.begin(), at_.end());
    at_.erase(std::unique(at_.begin(), at_.end()), at_.end());
    if (at_.size() < 2) {
        at_.clear();
        return;
    }
    // Segments cross nowhere between two ends, so the lowest and the highest
    // at a piece's middle are the lowest and highest over the whole piece.
    const auto height = [](const Segment& s, double t) { return s.s0 + (t - s.t0) / (s.t1 - s.t0) * (s.s1 - s.s0); };
    const std::size_t pieces = at_.size() - 1;
    start_.resize(pieces);
    end_.resize(pieces);
    std::vector<char> narrow(pieces, 0);
    for (std::size_t k = 0; k < pieces; ++k) {
        const double a = at_[k];
        const double b = at_[k + 1];
        const double middle = 0.5 * (a + b);
        const Segment* low = nullptr;
        const Segment* high = nullptr;
        for (const Segment& s : spans) {
            if (s.t0 > a || s.t1 < b)
                continue;
            const double h = height(s, middle);
            if (!low || h < height(*low, middle))
                low = &s;
            if (!high || h > height(*high, middle))
                high = &s;
        }
        if (!low)
            continue; // a gap between two outlines
        start_[k] = 0.5 * (height(*low, a) + height(*high, a));
        end_[k] = 0.5 * (height(*low, b) + height(*high, b));
        narrow[k] = height(*high, middle) - height(*low, middle) <= tallest;
        if (narrow[k])
            narrowLength_ += b - a;
    }
    // Where a leg is seen end on (or between outlines) the line goes
    // straight across from the leg before to the leg after: its middle would
    // stand high above the legs that pass by its foot.
    if (std::find(narrow.begin(), narrow.end(), 1) == narrow.end())
        return;
    for (std::size_t k = 0; k < pieces;) {
        if (narrow[k]) {
            ++k;
            continue;
        }
        std::size_t last = k;
        while (last + 1 < pieces && !narrow[last + 1])
            ++last;
        const bool before = k > 0;
        const bool after = last + 1 < pieces;
        const double from = before ? end_[k - 1] : start_[last + 1];
        const double to = after ? start_[last + 1] : end_[k - 1];
        const double a = at_[k];
        const double span = at_[last + 1] - a;
        for (std::size_t j = k; j <= last; ++j) {
            start_[j] = from + (to - from) * (at_[j] - a) / span;
            end_[j] = from + (to - from) * (at_[j + 1] - a) / span;
        }
        k = last + 1;
    }
}

double MidLine::onPiece(double t, double inside) const
{
    if (inside <= at_.front())
        return start_.front();
    if (inside >= at_.back())
        return end_.back();
    const std::size_t k = static_cast<std::size_t>(std::upper_bound(at_.begin(), at_.end(), inside) - at_.begin() - 1);
    const double share = (t - at_[k]) / (at_[k + 1] - at_[k]);
    return start_[k] + share * (end_[k] - start_[k]);
}

double MidLine::valueAt(double t) const
{
    return isValid() ? onPiece(t, t) : 0.0;
}

void MidLine::strip(double t0, double s0, double t1, double s1, double& force, double& tMoment, double& sMoment) const
{
    force = tMoment = sMoment = 0.0;
    const double reach = std::max({magnitude_, std::fabs(t0), std::fabs(s0), std::fabs(t1), std::fabs(s1)});
    const double run = std::fabs(t1 - t0);
    if (!isValid() || run <= rounding(reach) || run <= precision_ * std::hypot(t1 - t0, s1 - s0))
        return;
    const double lo = std::min(t0, t1);
    const double hi = std::max(t0, t1);
    const double tm = 0.5 * (t0 + t1);
    const double sm = 0.5 * (s0 + s1);
    const auto chord = [&](double t) { return s0 + (t - t0) / (t1 - t0) * (s1 - s0); };
    // Simpson's rule is exact on each piece: the integrands are at most
    // quadratic where both lines are straight. Heights are taken from the
    // chord's midpoint, so that a chord far from the origin loses no digits.
    const auto add = [&](double u, double v) {
        const double inside = 0.5 * (u + v);
        const double h = (v - u) / 6.0;
        const double weights[3] = {h, 4.0 * h, h};
        const double points[3] = {u, inside, v};
        for (int i = 0; i < 3; ++i) {
            const double line = onPiece(points[i], inside) - sm;
            const double below = chord(points[i]) - sm;
            const double g = line - below;
            force += weights[i] * g;
            tMoment += weights[i] * (points[i] - tm) * g;
            sMoment += weights[i] * 0.5 * (line * line - below * below);
        }
    };
    double from = lo;
    for (auto it = std::upper_bound(at_.begin(), at_.end(), lo); it != at_.end() && *it < hi; ++it) {
        add(from, *it);
        from = *it;
    }
    add(from, hi);
    if (t1 < t0) {
        force = -force;
        tMoment = -tMoment;
        sMoment = -sMoment;
    }
}

} // namespace geometry
