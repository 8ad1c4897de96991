/*
 * Writes a mechanism drawing as an Asymptote script. The constructor puts out the parameters and
 * the script's functions, ending inside the open body of drawing(). The draw methods then append
 * one call each to that body, with unshifted coordinates and raw signed values, so all scaling,
 * colouring and shifting is left to the script. drawLine() and drawArc() also feed the running
 * statistics through count(). writeEnd() closes the body, sets maxDisp from those statistics and
 * runs drawing(), so it has to come after the last draw call.
 */
#include "dxf/AsymptoteFileWriter.h"

#include "dxf/DrawingGeometry.h"
#include "geometry/Point.h"
#include "geometry/Vector.h"
#include "clfbase/Exception.h"
#include "clfbase/Numeric.h"
#include "obj/BaseSupport.h"
#include "kernelObj/Product.h"

#include <algorithm>
#include <cmath>

namespace clf {

namespace {

// The preamble's parameter comments, written before the parameters.
const char* const parameterNotes[] = {
    "//Plot statistics listed at end of file",
    "//",
    "//Parameters controlling image:",
    "//dispMin     : if disp < dispMin then no line plotted",
    "//dispMid     : if dispMin <= disp < dispMid, then plot line thickness minWidth and intensity of line colour "
    "scaled between minIntensity and midIntensity",
    "//dispMax     : if dispMid <= disp < dispMax, then plot with colour scaled by maxIntensity and line thickness "
    "scaled between midWidth and maxWidth",
    "//            : if disp > dispMax, the plot with colour scaled by maxIntensity and line thickness maxWidth",
    "//minWidth    : minimum width of line to plot (see above)",
    "//midWidth    : minimum width of line used when plotting variable line thickness (see above)",
    "//maxWidth    : maximum width of line used when plotting variable line thickness (see above) and absolute "
    "maximum width to plot (see above)",
    "//minIntensity: minimum intensity of line color to plot with minWidth lines (see above)",
    "//midIntensity: maximum intensity of line color to plot with minWidth lines (see above)",
    "//maxIntensity: maximum intensity of line color used when plotting variable line thickness (see above) and "
    "absolute maximum intensity to plot (see above)",
    "//",
    "//monochrome  : set to 1 to plot monochrome lines, 0 for colour coded lines (colours correspond to positive and "
    "negative disp)",
    "//nodecolor   : nodecolor, normally black. Set to invisible to omit",
    "//nodesize    : size of nodes",
    "//",
    "//typical sets of variables include the following:",
    "//",
    "//Description:",
    "//(dispMin, dispMid, dispMax, minWidth, midWidth, maxWidth, minIntensity, midIntensity, maxIntensity, "
    "monochrome, nodecolor, nodesize);",
    "//",
    "//Simple monochrome image with uniform lines. Use for simple mechanisms with relatively coarse nodal spacing.",
    "//(0.0, 0.0, 0.0, 0.25mm, 0.25mm, 0.25mm, 1.0, 1.0, 1.0, 1, black, 0.5mm)",
    "//",
    "//Simple color image with no nodes",
    "//(0.0, 0.0, 0.0, 0.25mm, 0.25mm, 0.25mm, 1.0, 1.0, 1.0, 0, invisible, 0.5mm)",
    "//",
    "//Complex monochrome image with variable lines. Use for complex mechanisms with fine nodal spacing, and mixed "
    "zones of intense and gradual shearing.",
    "//(0.001, 0.05, 0.1, 0.25mm, 0.25mm, 0.75mm, 0.5, 1.0, 1.0, 1, black, 0.5mm)",
    "//",
    "//",
    "size(12cm,16cm);",
    "real nodesize, intensityFactor, widthFactor, maxDisp;",
    "real dispMin, dispMid, dispMax, minWidth, midWidth, maxWidth, minIntensity, midIntensity, maxIntensity;",
    "real symmetryoffset, hatchwidth;",
    "pair origin;",
    "int variablelinewidth, monochrome, flag;",
    "pen nodecolor;",
    "pen plainlinecolor, positivelinecolor, negativelinecolor;",
    "pen plainarccolor, positivearccolor, negativearccolor;",
    "",
    "pen solid = linetype(new real[]);",
    "pen dashdot = linetype(new real[] {24,8,0,8});",
    "import patterns;",
    "add(\"hatch\",hatch());",
    "add(\"crosshatch\",crosshatch(2mm));",
    "",
    "struct lineproperties {pen linecolor; real linewidth; int flag;}",
    "",
    "dispMin = 0.0;",
    "dispMid = 0.0;",
};

// The functions of the script, after the parameters.
const char* const functions[] = {
    "if (monochrome == 1)",
    "{",
    "    positivelinecolor = black;",
    "    negativelinecolor = black;",
    "    plainlinecolor = black;",
    "    positivearccolor = black;",
    "    negativearccolor = black;",
    "    plainarccolor = black;",
    "}",
    "else",
    "{",
    "    positivelinecolor = red;",
    "    negativelinecolor = blue;",
    "    plainlinecolor = black;",
    "    positivearccolor = magenta;",
    "    negativearccolor = cyan;",
    "    plainarccolor = gray;",
    "}",
    "",
    "if (dispMid > dispMin)",
    "\tintensityFactor = (midIntensity - minIntensity) / (dispMid - dispMin);",
    "else",
    "\tintensityFactor = 0.0;",
    "",
    "if (dispMax > dispMid)",
    "\twidthFactor = (maxWidth - midWidth) / (dispMax - dispMid);",
    "else",
    "\twidthFactor = 0.0;",
    "",
    "pen scalepen(pen apen, real scale)",
    "{",
    "\thsv q = rgb(apen);",
    "\tapen = hsv(q.h, q.s * scale, 1.0 + scale * (q.v - 1.0));",
    "\treturn apen;",
    "}",
    "",
    "void getlineprops(lineproperties lineprops, real disp)",
    "{",
    "\treal absdisp;",
    "\tlineprops.flag = 0;",
    "\tif (disp > 0.0)",
    "\t{",
    "       lineprops.linecolor = positivelinecolor;",
    "       lineprops.flag = 1;",
    "\t}",
    "   else if (disp < 0.0)",
    "\t{",
    "       lineprops.linecolor = negativelinecolor;",
    "       lineprops.flag = 0;",
    "\t}",
    "   else",
    "\t{       lineprops.linecolor = plainlinecolor;",
    "\t}",
    "",
    "\tabsdisp = abs(disp/maxDisp);",
    "\tif (absdisp >= dispMin)",
    "   {",
    "\t\tif (absdisp < dispMid)",
    "\t\t{",
    "\t\t\tlineprops.linewidth = minWidth;",
    ("\t\t\tlineprops.linecolor = scalepen(lineprops.linecolor,(minIntensity + intensityFactor * (absdisp - "
     "dispMin)));"),
    "\t\t}",
    "\t\telse if (absdisp < dispMax)",
    "\t\t{",
    "\t\t\tlineprops.linewidth = midWidth + widthFactor * (absdisp - dispMid);",
    "\t\t\tlineprops.linecolor = scalepen(lineprops.linecolor, maxIntensity);",
    "\t\t}",
    "\t\telse",
    "\t\t{",
    "\t\t\tlineprops.linewidth = maxWidth;",
    "\t\t\tlineprops.linecolor = scalepen(lineprops.linecolor, maxIntensity);",
    "\t\t}",
    "\t}",
    "\telse",
    "\t{",
    "\t\tlineprops.flag = -1;  //do not plot ",
    "\t}",
    "}",
    "",
    "void dp(pair n) //draw point ",
    "{",
    "   if (flag == -1)",
    "       draw (n - origin, linewidth(nodesize) + nodecolor);",
    "}",
    "",
    "void dlv(pair n1, pair n2, real disp = 0, pen linestyle = solid) //draw line",
    "{",
    "    lineproperties lineprops;",
    "\tgetlineprops(lineprops, disp);",
    "\tif (lineprops.flag == flag)",
    "\t\tdraw ((n1 - origin)--(n2 - origin), linewidth(lineprops.linewidth) + lineprops.linecolor + linestyle);",
    "}",
    "",
    "void dboundary(pair n1, pair n2, pair vector, int boundarytype)",
    "{",
    "   real vecfactor;",
    "   if (boundarytype == 1) //symmetry",
    "       vecfactor = symmetryoffset;",
    "   else",
    "       vecfactor = hatchwidth;",
    "",
    "   pair n3 = n2 + vector * vecfactor;",
    "   pair n4 = n1 + vector * vecfactor;",
    "\tif (boundarytype == 1) //symmetry",
    "       dlv(n3, n4, 0, dashdot);",
    "   else if (boundarytype == 3) //simple ",
    "       fill(shift(-origin) * (n1--n2--n3--n4--cycle), pattern(\"hatch\"));",
    "   else if (boundarytype == 4) //fixed",
    "       fill(shift(-origin) * (n1--n2--n3--n4--cycle), pattern(\"crosshatch\"));",
    "",
    "   dlv(n1, n2);",
    "}",
    "",
    "void dav(pair n, real radius, real startAngle, real endAngle, real disp) //draw arc",
    "{",
    "   lineproperties lineprops;",
    "\tgetlineprops(lineprops, disp);",
    "\tif (lineprops.flag == flag)",
    "\t\tdraw( arc(n - origin, radius, startAngle, endAngle, CCW), linewidth(lineprops.linewidth) + "
    "lineprops.linecolor);",
    "}",
    "//Start of asymptote data plotting.",
    "void drawing()",
    "{",
};

} // namespace

// The base class opens the file and is given the message for a failure. The text written here
// follows the order in which Asymptote executes it: declarations, then parameter values, then the
// statements and functions that use them. Nothing may be added after the last loop except
// statements that belong in the body of drawing(), which that loop leaves open.
AsymptoteFileWriter::AsymptoteFileWriter(const QString& fileName)
    : MechanismWriter(fileName, "Could not open ASY file for writing. Please select a different location.")
{
    const DrawingBox box = drawingBox();
    const double xmin = box.xmin, xmax = box.xmax, ymin = box.ymin, ymax = box.ymax;
    // The larger side of the box sets the size of the boundary marks, so they stay in proportion
    // to the drawing whichever way it is elongated.
    const double extent = std::max(std::fabs(xmax - xmin), std::fabs(ymax - ymin));
    // Chooses between two styles: by value, lines are coloured by sign and thickened with size;
    // otherwise they are black and of one width.
    const bool byValue = clf::product().drawingsByValue;
    std::ostream& o = out();
    o << "//Asymptote plot file. See https://asymptote.sourceforge.io/ \n";
    o << "//Creator: " << drawingCreator().constData() << "\n";
    o << drawingDate("//Creation Date: %Y:%m:%d %X").constData() << "\n";
    o << "//Bounding box : " << coordinate(xmin) << ", " << coordinate(xmax) << ", " << coordinate(ymin) << ", "
      << coordinate(ymax) << "\n";
    // Besides the notes, this table holds the declarations and the values of dispMin and dispMid
    // (both 0), so it must precede the assignments below.
    for (const char* line : parameterNotes)
        o << line << "\n";
    // By value, widthFactor becomes (20mm - 0.25mm) / 15. The script divides each value by
    // maxDisp, so the largest gives 1 and a width of 0.25 + 19.75 / 15, about 1.57mm; the 20mm is
    // not reached. In the other style dispMax keeps the 0 of its declaration, so lines fall into
    // the last branch of getlineprops() and take maxWidth.
    o << (byValue ? "dispMax = 15.0;" : "maxWidth = 0.0mm;") << "\n\n";
    o << "minWidth = 0.25mm;\nmidWidth = 0.25mm;\n" << (byValue ? "maxWidth = 20mm;" : "maxWidth = 0.25mm;") << "\n\n";
    // With intensities of 1, scalepen() returns the colour as it was. The branch that fades weak
    // lines is not entered either, since dispMin and dispMid are both 0.
    o << "minIntensity = 1.0;\nmidIntensity = 1.0;\nmaxIntensity = 1.0;\n\n";
    // A box 10 wide and 4 high has an extent of 10: a symmetry line is drawn 0.1 from its
    // boundary, and the hatched strip of the other supports is 0.2 wide, given a normal of length
    // 1.
    o << "symmetryoffset = " << extent / 100.0 << ";\n";
    o << "hatchwidth = " << extent / 50.0 << ";\n";
    // Asymptote fits the picture to its page among the coordinates it draws:
    // those of a slab far from the origin (millions beside a few metres)
    // gave it no fit, so it draws them less the box's lower left corner.
    o << "origin = (" << coordinate(xmin) << ", " << coordinate(ymin) << ");\n\n";
    // Must be written before the functions below, because their first statement tests monochrome
    // once, as the script loads, to choose the pens.
    o << (byValue ? "monochrome = 0;" : "monochrome = 1;") << "\n";
    o << "nodecolor = black;\nnodesize = 0.5mm;\n\n";
    // The factors for intensity and width are also computed here from the parameters above. The
    // last line of the table is the opening brace of drawing().
    for (const char* line : functions)
        o << line << "\n";
}

AsymptoteFileWriter::~AsymptoteFileWriter()
{
    // While this body runs the object is still an AsymptoteFileWriter, so virtual calls made under
    // finishQuietly() reach this class's overrides; from a base destructor they would not.
    finishQuietly();
}

// Completes the script with what is known only after all drawing: the largest value and the
// statistics, the latter as script comments. The functions written earlier can use maxDisp because
// they read it when drawing() runs, not when they are defined.
void AsymptoteFileWriter::writeEnd()
{
    std::ostream& o = out();
    // The script divides by the largest value: an all-zero drawing divides
    // by 1, which leaves its lines plain.
    double largest = std::max(std::fabs(maximumValue_), std::fabs(minimumValue_));
    if (largest == 0.0)
        largest = 1.0;
    // Closes the body of drawing() that the constructor opened; from here on statements are
    // executed at the top level of the script.
    o << "}\n";
    // Values from -4 to 3 give a maxDisp of 4, so the scaled size of a counted value lies between
    // 0 and 1.
    o << "maxDisp = " << largest << ";\n";
    // The same body runs three times, and flag selects what each pass draws: -1 the nodes, 0 the
    // lines with zero or negative values, 1 those with positive values. Later passes paint over
    // earlier ones, so lines cover the nodes.
    o << "flag = -1;\ndrawing();\nflag = 0;\ndrawing();\nflag = 1;\ndrawing();\n";
    o << "//End of asymptote plot\n\n//Plot statistics:\n";
    // Inside this function the name hides the method count().
    const double count = drawn_;
    o << "//number of sliplines (including boundaries) plotted: " << drawn_ << "\n";
    o << "//minimum slipline chord length: " << minimumChord_ << "\n";
    o << "//average slipline chord length: " << sumOfChords_ / count << "\n";
    o << "//maximum slipline chord length: " << maximumChord_ << "\n";
    o << "//minimum slipline arc angle: " << minimumAngle_ << "\n";
    o << "//average slipline arc angle: " << sumOfAngles_ / count << "\n";
    o << "//maximum slipline arc angle: " << maximumAngle_ << "\n";
    o << "//minimum slipline relative slip: " << minimumValue_ << "\n";
    o << "//average slipline relative slip: " << sumOfValues_ / count << "\n";
    o << "//maximum slipline relative slip: " << maximumValue_ << "\n";
}

// Adds one drawn line or arc to the statistics. These also decide maxDisp, so a value that is
// drawn but not passed here could scale to more than 1 and exceed the intended width.
void AsymptoteFileWriter::count(double value, double chord, double arcAngle, bool arc)
{
    minimumValue_ = std::min(minimumValue_, value);
    sumOfValues_ += value;
    maximumValue_ = std::max(maximumValue_, value);
    minimumAngle_ = std::min(minimumAngle_, arcAngle);
    maximumAngle_ = std::max(maximumAngle_, arcAngle);
    // Straight lines come with an angle of 0. They still enter the minimum and the divisor of the
    // average: one line and one arc of 30 degrees average 15.
    if (arc)
        sumOfAngles_ += arcAngle;
    minimumChord_ = std::min(minimumChord_, chord);
    sumOfChords_ += chord;
    maximumChord_ = std::max(maximumChord_, chord);
    ++drawn_;
}

// The sign of the value picks the line's colour and pass in the script. The last argument has no
// effect, and a line with value 0 is still written, unlike an arc.
void AsymptoteFileWriter::drawLine(const geometry::Point& from, const geometry::Point& to, double value, double)
{
    out() << "dlv( (" << coordinate(from.x()) << ", " << coordinate(from.y()) << "), (" << coordinate(to.x()) << ", "
          << coordinate(to.y()) << "), " << value << ");\n";
    count(value, from.distance(to), 0.0, false);
}

// The support's type selects the mark in dboundary(): 1 a dash-dot line offset along the normal, 3
// hatching, 4 cross-hatching. Without a support the type is 0, which matches none of these and
// leaves the plain edge. The edge itself is drawn with value 0, so it appears in pass 0.
void AsymptoteFileWriter::drawBoundary(const geometry::Point& first, const geometry::Point& last,
                                       const geometry::Vector& normal, const BaseSupport* support)
{
    out() << "dboundary( (" << coordinate(first.x()) << ", " << coordinate(first.y()) << "), ("
          << coordinate(last.x()) << ", " << coordinate(last.y()) << "), ("
          << normal.x() << ", " << normal.y() << "), " << (support ? support->type() : 0) << ");\n";
}

void AsymptoteFileWriter::drawArc(const geometry::Point& first, const geometry::Point& last, double angle,
                                  double value, double factor)
{
    // Returns before count(), so an arc with no value or a factor of 0 is left out of the
    // statistics as well. The factor serves only this test; the value is written unscaled.
    if (std::fabs(value) * factor == 0.0)
        return;
    const ChordArc arc = chordArc(first, last, angle);
    const geometry::Point& centre = arc.centre;
    const double start = arc.start;
    const double end = arc.end;
    const double radius = arc.radius;
    const double chord = first.distance(last);
    const double r = std::fabs(radius);
    // A circle through both ends has a radius of at least half the chord: a chord of 2 needs 1 or
    // more. The negated comparison also rejects a radius that is not a number, which r < chord /
    // 2.0 would let through.
    if (!(r >= chord / 2.0))
        throw Exception("Internal logic error 1 in Asymptote File Writer");
    // A nearly flat arc has a centre very far away compared with its chord, so its chord is drawn
    // instead. An angle of 0.01 of either sign gives dlv, 0.025 already gives dav. For dav, start
    // and end are turned from radians into the degrees that Asymptote's arc() takes.
    if (std::fabs(angle) < 0.025)
        out() << "dlv( (" << coordinate(first.x()) << ", " << coordinate(first.y()) << "), ("
              << coordinate(last.x()) << ", " << coordinate(last.y()) << "), " << value << ");\n";
    else
        out() << "dav( (" << coordinate(centre.x()) << ", " << coordinate(centre.y()) << "), " << coordinate(radius)
              << ", " << start * 180.0 / pi << ", " << end * 180.0 / pi << ", " << value << ");\n";
    // The angle is recovered from chord and radius: a chord of 1 on a radius of 1 gives 2 *
    // asin(0.5), or 60 degrees, and results lie between 0 and 180. The cap at 1 keeps rounding
    // from pushing asin() out of its domain. Arcs drawn as chords are counted here as arcs too.
    count(value, chord, 2.0 * std::asin(std::min(1.0, chord / (2.0 * r))) * 180.0 / pi, true);
}

// Nodes take no part in the statistics, and their size and colour come from the script's nodesize
// and nodecolor. The second argument is ignored and the answer is always true.
bool AsymptoteFileWriter::drawPoint(const geometry::Point& position, double)
{
    out() << "dp((" << coordinate(position.x()) << ", " << coordinate(position.y()) << "));\n";
    return true;
}

} // namespace clf
