#pragma once

#include "dxf/MechanismWriter.h"

namespace clf {

// The mechanism as an Encapsulated PostScript page: the project's extent
// scaled so that its larger side measures 1000 points, its lower left corner
// at the page's origin; lines and arcs of a non-zero value and the nodes.
// Boundaries are not drawn. A slab far from the origin gives the page it
// gives there: the page's numbers are six digits, and an interpreter's are
// single precision.
class EpsFileWriter : public MechanismWriter
{
public:
    explicit EpsFileWriter(const QString& fileName);
    ~EpsFileWriter() override;

    void drawLine(const geometry::Point& from, const geometry::Point& to, double value, double factor) override;
    void drawArc(const geometry::Point& first, const geometry::Point& last, double angle, double value,
                 double factor) override;
    bool drawPoint(const geometry::Point& position, double size) override;

    double scale() const { return scale_; }

protected:
    void writeEnd() override;

private:
    // A drawing coordinate on the page.
    double pageX(double x) const { return scale_ * (x - originX_); }
    double pageY(double y) const { return scale_ * (y - originY_); }

    double scale_ = 1.0;
    double originX_ = 0.0;
    double originY_ = 0.0;
};

} // namespace clf
