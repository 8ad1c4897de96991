#pragma once

#include "dxf/MechanismWriter.h"

namespace clf {

// The mechanism as an Encapsulated PostScript page: the project's extent
// scaled so that its larger side measures 1000 points; lines and arcs of a
// non-zero value and the nodes. Boundaries are not drawn.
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
    double scale_ = 1.0;
};

} // namespace clf
