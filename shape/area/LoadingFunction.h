#pragma once

#include "geometry/LoadMoments.h"
#include "shape/area/LoadBreakPoint.h"

#include <map>
#include <memory>

namespace geometry {
class PolyLine;
}

namespace clf {

// A load line y(x) given by ordered break points. This base keeps the points
// and answers zeros; LoadingAreaFunction integrates under the line.
class LoadingFunction {
public:
    using BreakPoints = std::map<double, LoadBreakPoint>;

    LoadingFunction();
    LoadingFunction(const LoadingFunction&) = delete;
    LoadingFunction& operator=(const LoadingFunction&) = delete;
    virtual ~LoadingFunction();

    // A new empty function of the same class, not a copy.
    virtual LoadingFunction* clone() const;
    virtual void setValue(double value);
    // The strip between x1 and x2 above the straight base (x1, y1)-(x2, y2),
    // from the records m1 and m2 at its ends.
    virtual LoadMoments loadMoments(double x1, double y1, double x2, double y2, const LoadMoments& m1,
                                    const LoadMoments& m2, bool withYMoment) const;
    virtual LoadMoments loadBetween(double x1, double y1, double x2, double y2, bool withYMoment) const;
    // How far the line lies above (x, y).
    virtual double valueAt(double x, double y) const;
    // The record at x, also copied into out1 and out2. strict: x outside the
    // line throws 1014 (left) or 1013 (right).
    virtual LoadMoments valuesAt(double x, LoadMoments& out1, LoadMoments& out2, bool strict) const;
    virtual void setUpperLine(const geometry::PolyLine& polyLine);
    virtual void areaUnderLine();
    // Builds the break points from the line's points; a vertical piece becomes
    // a jump at one break point.
    virtual bool setLine(const geometry::PolyLine& polyLine, int minimumPoints);
    virtual bool isValid() const { return true; }

    LoadMoments momentsAt(double x, bool strict = false) const;
    // Shifts every cumulative integral so that the values at x become target's.
    void addOffsets(double x, const LoadMoments& target);
    // Point by point equal integrals; throws when the point counts differ.
    bool sameLoadMoments(const LoadingFunction& other) const;
    void loadPolyline(const geometry::PolyLine& polyLine, bool singlePoint);
    bool computeIntegrals(const geometry::PolyLine& polyLine);

    double total() const { return total_; }
    bool crossover() const { return crossover_; }
    void setCrossover(bool crossover) { crossover_ = crossover; }
    bool singlePoint() const { return singlePoint_; }
    const BreakPoints& breakPoints() const { return points_; }
    // The line last given; null before any.
    const geometry::PolyLine* line() const { return line_.get(); }

protected:
    void setLineThrough(const geometry::PolyLine& polyLine);

    double total_ = 0.0;
    bool crossover_ = false;
    bool singlePoint_ = false;
    BreakPoints points_;
    std::unique_ptr<geometry::PolyLine> line_;
};

} // namespace clf
