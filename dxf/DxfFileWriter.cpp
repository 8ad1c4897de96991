/*
 * Writes a mechanism straight to a stream as DXF text, as alternating lines of group code and
 * value. The constructor writes the header and opens the ENTITIES section, the draw calls append
 * entities to it, and writeEnd closes it, so entities have to come between the two. Straight lines
 * from the draw methods go through writeLine, which gives them their layer and colour.
 */
#include "dxf/DxfFileWriter.h"

#include "clfbase/Numeric.h"
#include "dxf/DrawingGeometry.h"
#include "geometry/Point.h"
#include "kernelObj/Product.h"

#include <cmath>

namespace clf {

namespace {
}

DxfFileWriter::DxfFileWriter(const QString& fileName)
    : MechanismWriter(fileName, "Could not open DXF file for writing. Please select a different location.")
{
    out() << "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n" << (clf::product().millimetreDrawings ? 4 : 6)
          << "\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    // Fifteen significant digits for coordinates; the stream's default of six would turn 1234.5678
    // into 1234.57.
    out().precision(15);
}

DxfFileWriter::~DxfFileWriter()
{
    // Called here rather than left to the base destructor, because by then a virtual call would no
    // longer reach this class's writeEnd.
    finishQuietly();
}

void DxfFileWriter::writeEnd()
{
    out() << "0\nENDSEC\n0\nEOF\n";
}

int DxfFileWriter::colourCode(double value)
{
    return value > 0.0 ? 1 : value < 0.0 ? 5 : 0;
}

void DxfFileWriter::writeLine(const geometry::Point& from, const geometry::Point& to, const QByteArray& layer,
                              int colour)
{
    out() << "0\nLINE\n8\n" << layer.constData() << "\n10\n" << from.x() << "\n20\n" << from.y() << "\n30\n"
          << from.z() << "\n11\n" << to.x() << "\n21\n" << to.y() << "\n31\n" << to.z() << "\n62\n" << colour
          << "\n";
}

void DxfFileWriter::drawLine(const geometry::Point& from, const geometry::Point& to, double value, double)
{
    const int colour = clf::product().drawingsByValue ? colourCode(value) : 0;
    writeLine(from, to, "Lines " + QByteArray::number(colour), colour);
}

void DxfFileWriter::drawBoundary(const geometry::Point& first, const geometry::Point& last, const geometry::Vector&,
                                 const BaseSupport*)
{
    drawLine(first, last, 0.0, 0.0);
}

void DxfFileWriter::drawArc(const geometry::Point& first, const geometry::Point& last, double angle, double value,
                            double)
{
    const int colour = colourCode(value);
    const ChordArc arc = chordArc(first, last, angle);
    const geometry::Point& centre = arc.centre;
    const double start = arc.start;
    const double end = arc.end;
    const double radius = arc.radius;
    // An arc this flat is written as its chord.
    if (std::fabs(angle) < 0.025) {
        writeLine(first, last, "Lines " + QByteArray::number(colour), colour);
        return;
    }
    // A negative radius puts both ends on the opposite side of the centre, so the angles turn by
    // half a circle and the radius is written without its sign: radius -2 with start 0 becomes
    // radius 2 with start 180.
    const double turn = radius > 0.0 ? 0.0 : 180.0;
    out() << "0\nARC\n8\nLines " << colour << "\n10\n" << centre.x() << "\n20\n" << centre.y() << "\n30\n"
          << centre.z() << "\n40\n" << std::fabs(radius) << "\n50\n" << start * 180.0 / clf::pi + turn << "\n51\n"
          << end * 180.0 / clf::pi + turn << "\n62\n" << colour << "\n";
}

bool DxfFileWriter::drawPoint(const geometry::Point& position, double size)
{
    out() << "0\nCIRCLE\n8\nCircles 0\n10\n" << position.x() << "\n20\n" << position.y() << "\n30\n"
          << position.z() << "\n40\n" << size << "\n";
    return true;
}

void DxfFileWriter::drawLineOnLayer(const geometry::Point& first, const geometry::Point& last, const QString& layer)
{
    writeLine(first, last, layer.toLocal8Bit(), 0);
}

} // namespace clf
