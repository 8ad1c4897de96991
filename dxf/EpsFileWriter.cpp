/*
 * Turns the project's extent into a page scale and origin, then writes lines, arcs and nodes as
 * short calls to PostScript procedures. The constructor writes the header, those procedures and
 * the graphics state, so they precede the drawing calls. writeEnd restores the state and closes
 * the page; it is reached through the base's finish, called directly or from the destructor.
 */
#include "dxf/EpsFileWriter.h"

#include "dxf/DrawingGeometry.h"
#include "geometry/Point.h"

#include <cmath>

namespace clf {

EpsFileWriter::EpsFileWriter(const QString& fileName)
    : MechanismWriter(fileName, "Could not open EPS file for writing. Please select a different location.")
{
    const DrawingBox box = drawingBox();
    const double width = box.xmax - box.xmin;
    const double height = box.ymax - box.ymin;
    // One scale serves both axes, so proportions hold: an extent 4 wide and 2 high gives 1000 / 4
    // = 250 and a page of 1000 by 500.
    const double larger = width < height ? height : width;
    // A drawing without extent keeps its own size.
    scale_ = larger > 0.0 ? 1000.0 / larger : 1.0;
    originX_ = box.xmin;
    originY_ = box.ymin;
    const double right = pageX(box.xmax);
    const double top = pageY(box.ymax);
    std::ostream& o = out();
    o << "%!PS-Adobe-3.0 EPSF-3.0\n";
    // The box reaches half a node's stroke past the extent.
    o << "%%BoundingBox: -2 -2 " << std::ceil(right + 1.6) << " " << std::ceil(top + 1.6) << "\n";
    o << "%%HiResBoundingBox: -1.6 -1.6 " << right + 1.6 << " " << top + 1.6 << "\n";
    o << "%%Creator: " << drawingCreator().constData() << "\n";
    o << drawingDate("%%%%CreationDate: %Y:%m:%d %X").constData() << "\n";
    o << "%%Pages: 1\n"
      << "%%Page: 1 1\n";
    // SLW rounds a width to whole device pixels; one below a pixel becomes 0, which PostScript
    // draws as its thinnest line.
    o << "/SLW {0 exch dtransform dup abs 1 lt {pop 0}{round} ifelse\n"
      << "idtransform setlinewidth pop} bind def\n";
    o << "/DLV {newpath moveto lineto " << 1.6 << " SLW stroke} bind def\n";
    // A line of zero length: the round cap set further down by setlinecap makes it a dot 3.2
    // across.
    o << "/DP {newpath 2 copy moveto lineto " << 3.2 << " SLW stroke} bind def\n";
    o << "/DAV {newpath arc " << 1.6 << " SLW stroke} bind def\n";
    o << "gsave\n"
      << "0 setgray\n"
      << "1 SLW\n"
      << "1 setlinecap\n"
      << "1 setlinejoin\n"
      << "10 setmiterlimit\n"
      << "[ ] 0 setdash newpath\n";
}

EpsFileWriter::~EpsFileWriter()
{
    // Must run here: in the base destructor this class's writeEnd could no longer be reached.
    finishQuietly();
}

void EpsFileWriter::writeEnd()
{
    out() << "grestore\n"
          << "showpage\n"
          << "%%EOF\n";
}

void EpsFileWriter::drawLine(const geometry::Point& from, const geometry::Point& to, double value, double factor)
{
    if (std::fabs(value) * factor == 0.0)
        return;
    out() << pageX(from.x()) << " " << pageY(from.y()) << " " << pageX(to.x()) << " " << pageY(to.y()) << " DLV\n";
}

void EpsFileWriter::drawArc(const geometry::Point& first, const geometry::Point& last, double angle, double value,
                            double factor)
{
    if (std::fabs(value) * factor == 0.0)
        return;
    const ChordArc arc = chordArc(first, last, angle);
    const geometry::Point& centre = arc.centre;
    const double start = arc.start;
    const double end = arc.end;
    const double radius = arc.radius;
    // An arc this flat is drawn as its chord, with the ends unchanged.
    if (std::fabs(angle) < 0.025) {
        out() << pageX(first.x()) << " " << pageY(first.y()) << " " << pageX(last.x()) << " " << pageY(last.y())
              << " DLV\n";
        return;
    }
    // The arc's angles are in radians, while PostScript's arc operator takes degrees.
    const double degrees = 57.29577951308232;
    out() << pageX(centre.x()) << " " << pageY(centre.y()) << " " << scale_ * radius << " " << start * degrees << " "
          << end * degrees << " DAV\n";
}

bool EpsFileWriter::drawPoint(const geometry::Point& position, double)
{
    out() << pageX(position.x()) << " " << pageY(position.y()) << " DP\n";
    return true;
}

} // namespace clf
