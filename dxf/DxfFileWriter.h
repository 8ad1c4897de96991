#pragma once

#include "dxf/MechanismWriter.h"

#include <QString>

namespace clf {

// The mechanism as a minimal DXF drawing: a header holding only $INSUNITS
// (metres; millimetres in Vorn), then LINE, ARC and CIRCLE entities on the
// layers "Lines k" (k the colour code of the value in Zelk, else 0) and
// "Circles 0".
class DxfFileWriter : public MechanismWriter
{
public:
    explicit DxfFileWriter(const QString& fileName);
    ~DxfFileWriter() override;

    void drawLine(const geometry::Point& from, const geometry::Point& to, double value, double factor) override;
    void drawBoundary(const geometry::Point& first, const geometry::Point& last, const geometry::Vector& normal,
                      const BaseSupport* support) override;
    void drawArc(const geometry::Point& first, const geometry::Point& last, double angle, double value,
                 double factor) override;
    bool drawPoint(const geometry::Point& position, double size) override;
    virtual void drawLineOnLayer(const geometry::Point& first, const geometry::Point& last, const QString& layer);

    // 1 for a positive value, 5 for a negative one, else 0.
    static int colourCode(double value);

protected:
    void writeEnd() override;

private:
    void writeLine(const geometry::Point& from, const geometry::Point& to, const QByteArray& layer, int colour);
};

} // namespace clf
