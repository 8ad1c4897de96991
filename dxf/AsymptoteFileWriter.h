#pragma once

#include "dxf/MechanismWriter.h"

namespace clf {

// The mechanism as an Asymptote script: a preamble of drawing parameters
// and functions, one statement per drawing call carrying the line's value,
// three drawing passes (nodes, lines of non-positive value, positive ones
// on top) and the statistics of what was drawn as comments. Coordinates are
// the drawing's, unscaled, and like arcs' radii in 15 significant digits; the
// script draws them less the lower left corner of the project's extent
// ("origin"), so that a slab far from the origin draws the picture it draws
// there, and fits the picture itself.
class AsymptoteFileWriter : public MechanismWriter
{
public:
    explicit AsymptoteFileWriter(const QString& fileName);
    ~AsymptoteFileWriter() override;

    void drawLine(const geometry::Point& from, const geometry::Point& to, double value, double factor) override;
    void drawBoundary(const geometry::Point& first, const geometry::Point& last, const geometry::Vector& normal,
                      const BaseSupport* support) override;
    // Throws "Internal logic error 1 in Asymptote File Writer" for a radius
    // shorter than half the chord.
    void drawArc(const geometry::Point& first, const geometry::Point& last, double angle, double value,
                 double factor) override;
    bool drawPoint(const geometry::Point& position, double size) override;

protected:
    void writeEnd() override;

private:
    void count(double value, double chord, double arcAngle, bool arc);

    double minimumValue_ = 1e30;
    double sumOfValues_ = 0.0;
    double maximumValue_ = 0.0;
    double minimumAngle_ = 360.0;
    double sumOfAngles_ = 0.0;
    double maximumAngle_ = -360.0;
    double minimumChord_ = 1e30;
    double sumOfChords_ = 0.0;
    double maximumChord_ = 0.0;
    int drawn_ = 0;
};

} // namespace clf
