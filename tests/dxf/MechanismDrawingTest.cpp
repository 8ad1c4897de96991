// The mechanism drawings: DXF, EPS and Asymptote texts for known drawing
// calls, the arc through a chord, a slab far from the origin, and the files
// run through the outside tools (ezdxf, ghostscript, asymptote) where they are
// installed.

#include "dxf/DxfTestSupport.h"
#include "kernel/project/ProjectTestSupport.h"

#include "clfbase/Exception.h"
#include "clfbase/Numeric.h"
#include "dxf/AsymptoteFileWriter.h"
#include "dxf/DrawingGeometry.h"
#include "dxf/DxfFileWriter.h"
#include "dxf/EpsFileWriter.h"
#include "geometry/Point.h"
#include "geometry/Vector.h"
#include "obj/BaseSupport.h"
#include "shape/StraightLine.h"

#include <QCoreApplication>
#include <QImage>
#include <QRegularExpression>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace dxftest;
using namespace projecttest;

namespace {

using geometry::Point;

// A support of the given type code.
class TypedSupport : public clf::BaseSupport {
public:
    // The type is set through the base class setter, so a writer that is handed a BaseSupport
    // pointer reads the code from there.
    explicit TypedSupport(int code) { setType(code); }
};

// Fixture that runs one set of drawing calls through any of the three writers. The calls take the
// common FileWriter base, so the same lambda can serve DXF, EPS and Asymptote and the texts can be
// compared.
class MechanismDrawing : public ProjectTest {
protected:
    // The file of a writer of the kind after the calls, finished.
    template <class Writer>
    QString drawn(const std::function<void(clf::FileWriter&)>& calls, const QString& name = QStringLiteral("m"))
    {
        const QString path = folder.filePath(name);
        Writer writer(path);
        calls(writer);
        // The file is read while the writer still exists, so finish() itself has to bring the
        // whole text to disk. Without this call the closing sections would be missing from the
        // text.
        writer.finish();
        return readText(path);
    }
    // A current project spanning (0, 0) to (20, 5), moved by (dx, dy).
    void projectOfExtent(double dx = 0.0, double dy = 0.0)
    {
        clf::Project* project = freshProject();
        auto* part = new clf::Part;
        project->parts()->add(part);
        // One diagonal is enough to span the 20 by 5 box. The EPS scale and the bounding box in
        // the Asymptote file come from this project's extent, not from the drawing calls.
        part->addShape(new clf::StraightLine(Point(dx, dy, 0), Point(20 + dx, 5 + dy, 0)));
    }
    // Every kind of drawing call.
    static void everyCall(clf::FileWriter& w) { everyCallAt(w, 0.0, 0.0); }
    // Every kind of drawing call, the drawing moved by (dx, dy).
    static void everyCallAt(clf::FileWriter& w, double dx, double dy)
    {
        // Moves positions only. The boundary normals are directions and stay as they are, whatever
        // the offset.
        const auto at = [dx, dy](double x, double y) { return Point(x + dx, y + dy, 0); };
        const geometry::Vector down(0, -1, 0);
        // The supports live only until this function returns, before the callers run finish(), so
        // a writer has to use them during the call and must not keep the pointers.
        TypedSupport free(0), symmetry(1), simple(3), fixed(4);
        // The four boundaries run counterclockwise round the 20 by 5 rectangle, each with its
        // outward normal and a different support code.
        w.drawBoundary(at(0, 0), at(20, 0), down, &fixed);
        w.drawBoundary(at(20, 0), at(20, 5), geometry::Vector(1, 0, 0), &simple);
        w.drawBoundary(at(20, 5), at(0, 5), geometry::Vector(0, 1, 0), &symmetry);
        w.drawBoundary(at(0, 5), at(0, 0), geometry::Vector(-1, 0, 0), &free);
        // The values 2, -1 and 0 cover the positive, the negative and the zero case, which the
        // writers treat differently.
        w.drawLine(at(0, 0), at(10, 5), 2.0, 1.0);
        w.drawLine(at(10, 5), at(20, 0), -1.0, 1.0);
        w.drawLine(at(10, 0), at(10, 5), 0.0, 1.0);
        // A chord of length 2 with an angle of pi / 2 gives the radius 2 / (2 sin(pi / 4)) =
        // sqrt(2) and the centre (3, 2). The next arc has uneven coordinates and a negative angle,
        // so it bends to the other side.
        w.drawArc(at(2, 1), at(4, 1), clf::pi / 2, 1.5, 1.0);
        w.drawArc(at(12.3, 0.7), at(19.1, 4.4), -0.3, -2.0, 1.0);
        w.drawPoint(at(10, 5), 0.01);
        w.drawPoint(at(0, 0), 0.01);
    }
};

// %1 stands for the unit code. The group codes of this format are not padded, unlike those of the
// R2000 drawing, so "0" and "70" stand at the start of their lines.
const char* const emptyDxf =
    "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n%1\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n";

} // namespace

TEST_F(MechanismDrawing, DxfWithoutCallsHoldsTheUnitHeaderAndAnEmptyEntitiesSection)
{
    // The unit code is 6, metres, when running as zelk and 4, millimetres, when running as vorn.
    EXPECT_EQ(drawn<clf::DxfFileWriter>([](clf::FileWriter&) {}), QString::fromLatin1(emptyDxf).arg(6));
    // The destructor puts the old name back at the end of the test. Otherwise the later tests in
    // this process would run under the other name and get other texts.
    RunningAs vorn("vorn");
    EXPECT_EQ(drawn<clf::DxfFileWriter>([](clf::FileWriter&) {}), QString::fromLatin1(emptyDxf).arg(4));
}

TEST_F(MechanismDrawing, DxfLayersAndColoursFollowTheValueInZelkOnly)
{
    const auto body = [](const QString& text) {
        // Nine characters skip "ENTITIES" and its newline. The fifteen cut from the end are the
        // closing ENDSEC and EOF groups: 2 + 7 + 2 + 4 characters with their newlines.
        return text.mid(text.indexOf(QStringLiteral("ENTITIES\n")) + 9).chopped(15);
    };
    const auto calls = [](clf::FileWriter& w) {
        // 0.1 + 0.2 is slightly more than 0.3 in binary, and the text must still say 0.3. The
        // factor 0 does not suppress the line in DXF, whereas the EPS writer skips such a line.
        w.drawLine(Point(0, 0, 0), Point(1, 0.1 + 0.2, 0), 2.5, 0.0);
        w.drawLine(Point(0, 0, 0), Point(1, 1, 0), -1.0, 1.0);
        w.drawBoundary(Point(0, 0, 0), Point(2, 0, 0), geometry::Vector(0, -1, 0), nullptr);
        w.drawPoint(Point(1, 2, 0), 0.01);
    };
    const QString zelk = body(drawn<clf::DxfFileWriter>(calls));
    // The sign of the value picks the layer and colour: 2.5 gives 1 and -1 gives 5. The circle
    // carries no colour group.
    EXPECT_EQ(zelk, "0\nLINE\n8\nLines 1\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0.3\n31\n0\n62\n1\n"
                    "0\nLINE\n8\nLines 5\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n62\n5\n"
                    "0\nLINE\n8\nLines 0\n10\n0\n20\n0\n30\n0\n11\n2\n21\n0\n31\n0\n62\n0\n"
                    "0\nCIRCLE\n8\nCircles 0\n10\n1\n20\n2\n30\n0\n40\n0.01\n");
    RunningAs other("lo");
    const QString plain = body(drawn<clf::DxfFileWriter>(calls));
    EXPECT_EQ(plain.count(QStringLiteral("8\nLines 0\n")), 3);
    EXPECT_EQ(plain.count(QStringLiteral("62\n0\n")), 3);
}

TEST_F(MechanismDrawing, ArcFromChord)
{
    // The chord runs from (0, 0) to (2, 0) in each row. The angle pi gives the lower half circle
    // about the middle. For -pi / 2 the centre lies below and the ends are swapped, so the start
    // angle stays smaller than the end angle. An angle of 0 has no finite centre and gives the
    // radius 1e30.
    const struct {
        Point p2;
        double theta;
        Point centre;
        double radius, start, end;
    } rows[] = {
        {Point(2, 0, 0), clf::pi, Point(1, 0, 0), 1.0, -clf::pi, 0.0},
        {Point(2, 0, 0), -clf::pi / 2, Point(1, -1, 0), std::sqrt(2.0), clf::pi / 4, 3 * clf::pi / 4},
        {Point(2, 0, 0), 0.0, Point(0, 0, 0), 1e30, 0.0, 0.0},
    };
    for (const auto& row : rows) {
        // The results start at 9, a value no row expects, so an output that the function leaves
        // untouched shows up as a failure.
        Point centre(9, 9, 9);
        double start = 9, end = 9, radius = 9;
        EXPECT_TRUE(clf::arcFromChord(centre, start, end, radius, Point(0, 0, 0), row.p2, row.theta));
        EXPECT_NEAR(centre.x(), row.centre.x(), 1e-12) << row.theta;
        EXPECT_NEAR(centre.y(), row.centre.y(), 1e-12) << row.theta;
        EXPECT_EQ(centre.z(), 0.0);
        // The tolerance grows with the radius, since an absolute 1e-12 would mean nothing next to
        // 1e30.
        EXPECT_NEAR(radius, row.radius, 1e-12 * row.radius) << row.theta;
        EXPECT_NEAR(start, row.start, 1e-12) << row.theta;
        EXPECT_NEAR(end, row.end, 1e-12) << row.theta;
    }
    // The file holds the angles in degrees, so the start of -pi appears as -180. The negative
    // value puts the arc on layer 5.
    const QString arc = drawn<clf::DxfFileWriter>(
        [](clf::FileWriter& w) { w.drawArc(Point(0, 0, 0), Point(2, 0, 0), clf::pi, -1.0, 1.0); });
    EXPECT_TRUE(arc.contains(QStringLiteral("0\nARC\n8\nLines 5\n10\n1\n20\n0\n30\n0\n40\n1\n50\n-180\n51\n0\n62\n5\n")))
        << arc.toStdString();
}

TEST_F(MechanismDrawing, AlmostStraightArcsAreLinesInEveryFormat)
{
    // With the chord 2 and the angle 0.02 the arc rises only about 0.005 above its chord, so each
    // writer draws the chord instead. The angle -0.3 in everyCallAt() is still written as an arc.
    const auto flat = [](clf::FileWriter& w) { w.drawArc(Point(0, 0, 0), Point(2, 0, 0), 0.02, 1.0, 1.0); };
    const QString dxf = drawn<clf::DxfFileWriter>(flat);
    EXPECT_TRUE(dxf.contains(QStringLiteral("0\nLINE\n8\nLines 1\n"))) << dxf.toStdString();
    EXPECT_FALSE(dxf.contains(QStringLiteral("ARC")));
    const QString eps = drawn<clf::EpsFileWriter>(flat);
    EXPECT_TRUE(eps.contains(QStringLiteral("\n0 0 2 0 DLV\n"))) << eps.toStdString();
    const QString asy = drawn<clf::AsymptoteFileWriter>(flat);
    EXPECT_TRUE(asy.contains(QStringLiteral("\ndlv( (0, 0), (2, 0), 1);\n")));
    // The leading newline limits the search to statements at the start of a line, so the preamble
    // may mention the arc routine elsewhere.
    EXPECT_FALSE(asy.contains(QStringLiteral("\ndav(")));
}

TEST_F(MechanismDrawing, EpsScalesTheLargerSideTo1000Points)
{
    projectOfExtent();
    const QString eps = drawn<clf::EpsFileWriter>([](clf::FileWriter& w) {
        w.drawPoint(Point(1, 1, 0), 0.01);
        // This line has the value 0 and the next one the factor 0; neither may leave a trace in
        // the page.
        w.drawLine(Point(0, 0, 0), Point(1, 0, 0), 0.0, 1.0);
        w.drawLine(Point(0, 0, 0), Point(1, 0, 0), 3.0, 0.0);
        w.drawLine(Point(0, 0, 0), Point(1, 2, 0), -3.0, 1.0);
        w.drawBoundary(Point(0, 0, 0), Point(1, 0, 0), geometry::Vector(0, 1, 0), nullptr);
    });
    const QStringList lines = eps.split(QLatin1Char('\n'));
    EXPECT_EQ(lines.at(0), "%!PS-Adobe-3.0 EPSF-3.0");
    // The longer side of 20 becomes 1000 points, a scale of 50, and the side of 5 becomes 250. A
    // margin of 1.6 on each side gives 1001.6 and 251.6, and the whole-number box is rounded
    // outward to 1002 and 252.
    EXPECT_EQ(lines.at(1), "%%BoundingBox: -2 -2 1002 252");
    EXPECT_EQ(lines.at(2), "%%HiResBoundingBox: -1.6 -1.6 1001.6 251.6");
    EXPECT_EQ(lines.at(3), "%%Creator: Quellmarch:ZELK2.3.1.26620  -  www.quellmarch.com");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^%%CreationDate: \\d{4}:\\d\\d:\\d\\d ")).match(lines.at(4)).hasMatch());
    // The searched text runs on without a gap from the point (1, 1), now 50 50, to the line ending
    // at (1, 2), now 50 100. Anything written by the two calls in between would break it.
    EXPECT_TRUE(eps.contains(QStringLiteral("[ ] 0 setdash newpath\n50 50 DP\n0 0 50 100 DLV\ngrestore\n")))
        << "a value or factor of 0 draws nothing, nor does a boundary\n"
        << eps.toStdString();
    EXPECT_TRUE(eps.endsWith(QStringLiteral("grestore\nshowpage\n%%EOF\n")));

    // Without a project there is no extent: the drawing keeps its size.
    application()->currentProject()->close();
    // The constructor alone settles the scale, so it can be read before any drawing call.
    clf::EpsFileWriter unscaled(folder.filePath(QStringLiteral("u.eps")));
    EXPECT_EQ(unscaled.scale(), 1.0);
}

TEST_F(MechanismDrawing, AsymptotePreambleStatementsAndStatistics)
{
    projectOfExtent();
    const QString zelk = drawn<clf::AsymptoteFileWriter>([](clf::FileWriter& w) {
        // A line of factor 0 is still written and counted here, while the arc of factor 0 below is
        // not.
        w.drawLine(Point(0, 0, 0), Point(3, 4, 0), 2.0, 0.0);
        w.drawLine(Point(0, 0, 0), Point(0, 1, 0), -1.0, 1.0);
        TypedSupport fixed(4);
        w.drawBoundary(Point(0, 0, 0), Point(20, 0, 0), geometry::Vector(0, -1, 0), &fixed);
        w.drawArc(Point(0, 0, 0), Point(1, 0, 0), 1.0, 5.0, 0.0);
        w.drawPoint(Point(1, 2, 0), 0.01);
    });
    const QStringList lines = zelk.split(QLatin1Char('\n'));
    // The statistics come from the two lines alone: lengths 5 and 1 average 3, and values 2 and -1
    // average 0.5. The boundary is drawn but not counted, although the label in the file speaks of
    // boundaries. The box lists both x limits before the y limits.
    for (const char* line : {"dispMax = 15.0;", "maxWidth = 20mm;", "monochrome = 0;", "symmetryoffset = 0.2;",
                             "hatchwidth = 0.4;", "dlv( (0, 0), (3, 4), 2);", "dlv( (0, 0), (0, 1), -1);",
                             "dboundary( (0, 0), (20, 0), (0, -1), 4);", "dp((1, 2));", "maxDisp = 2;",
                             "//Bounding box : 0, 20, 0, 5",
                             "//number of sliplines (including boundaries) plotted: 2",
                             "//minimum slipline chord length: 1", "//average slipline chord length: 3",
                             "//maximum slipline chord length: 5", "//minimum slipline arc angle: 0",
                             "//maximum slipline arc angle: 0", "//minimum slipline relative slip: -1",
                             "//average slipline relative slip: 0.5", "//maximum slipline relative slip: 2"})
        EXPECT_TRUE(lines.contains(QLatin1String(line))) << line;
    EXPECT_FALSE(zelk.contains(QStringLiteral("\ndav( ("))) << "an arc of factor 0 writes and counts nothing";
    EXPECT_TRUE(zelk.startsWith(QStringLiteral("//Asymptote plot file. See ")));
    EXPECT_TRUE(zelk.contains(QStringLiteral("\t{       lineprops.linecolor = plainlinecolor;\n")));
    // The drawing routine runs three times with the flag at -1, 0 and 1, and maxDisp has to be set
    // before the first run.
    EXPECT_TRUE(zelk.contains(QStringLiteral("}\nmaxDisp = 2;\nflag = -1;\ndrawing();\nflag = 0;\ndrawing();\n"
                                             "flag = 1;\ndrawing();\n//End of asymptote plot\n\n//Plot statistics:\n")));

    RunningAs other("lo");
    const QString plain = drawn<clf::AsymptoteFileWriter>([](clf::FileWriter&) {});
    const QStringList plainLines = plain.split(QLatin1Char('\n'));
    // With nothing drawn, the statistics keep their starting values. The minimum angle of 360 lies
    // above the maximum of -360, so the first arc or line would replace both.
    for (const char* line : {"maxWidth = 0.0mm;", "maxWidth = 0.25mm;", "monochrome = 1;", "maxDisp = 1e+30;",
                             "//minimum slipline arc angle: 360", "//maximum slipline arc angle: -360",
                             "//minimum slipline chord length: 1e+30"})
        EXPECT_TRUE(plainLines.contains(QLatin1String(line))) << line;
    EXPECT_FALSE(plain.contains(QStringLiteral("dispMax = 15.0;")));

    const QString half = drawn<clf::AsymptoteFileWriter>(
        [](clf::FileWriter& w) { w.drawArc(Point(0, 0, 0), Point(2, 0, 0), clf::pi, 1.0, 1.0); });
    // The arguments are centre, radius, start and end angle in degrees, and value: a half circle
    // of radius 1 about (1, 0).
    EXPECT_TRUE(half.contains(QStringLiteral("\ndav( (1, 0), 1, -180, 0, 1);\n"))) << half.toStdString();
    EXPECT_TRUE(half.contains(QStringLiteral("//maximum slipline arc angle: 180\n")));

    const QString zero = drawn<clf::AsymptoteFileWriter>(
        [](clf::FileWriter& w) { w.drawLine(Point(0, 0, 0), Point(1, 0, 0), 0.0, 1.0); });
    // With only zero values the largest one would be 0, and the plot scales by it, so 1 is written
    // instead.
    EXPECT_TRUE(zero.contains(QStringLiteral("\nmaxDisp = 1;\n"))) << "an all-zero drawing divides by 1";
}

// A slab surveyed far from the origin draws the picture it draws there: the
// EPS page is the same page, and the Asymptote arcs keep their centres and
// radii to the digits their lines keep (six digits put every far point on one).
TEST_F(MechanismDrawing, AFarSlabDrawsThePictureItDrawsAtTheOrigin)
{
    // Neighbouring doubles near 4e6 lie about 5e-10 apart, so the offset costs digits without
    // destroying the geometry. The tolerances below leave room for that.
    const double dx = 4e6, dy = 2.5e6;
    projectOfExtent();
    const QString nearEps = drawn<clf::EpsFileWriter>(everyCall, QStringLiteral("near.eps"));
    const QString nearAsy = drawn<clf::AsymptoteFileWriter>(everyCall, QStringLiteral("near.asy"));
    projectOfExtent(dx, dy);
    const auto far = [dx, dy](clf::FileWriter& w) { everyCallAt(w, dx, dy); };
    const QString farEps = drawn<clf::EpsFileWriter>(far, QStringLiteral("far.eps"));
    const QString farAsy = drawn<clf::AsymptoteFileWriter>(far, QStringLiteral("far.asy"));

    // Word for word, each number to within two of its last printed digits
    // (hundredths of a point on a page of 1000); the creation date aside.
    const QRegularExpression date(QStringLiteral("%%CreationDate: [^\n]*\n"));
    // Splitting at white space pairs the two files word by word, and the equal sizes checked next
    // make the shared index valid. The date is removed because the two files may be written in
    // different seconds.
    const QStringList nearWords = QString(nearEps).remove(date).split(QRegularExpression(QStringLiteral("\\s+")));
    const QStringList farWords = QString(farEps).remove(date).split(QRegularExpression(QStringLiteral("\\s+")));
    ASSERT_EQ(farWords.size(), nearWords.size()) << farEps.toStdString();
    for (int i = 0; i < nearWords.size(); ++i) {
        bool nearNumber = false, farNumber = false;
        const double nearValue = nearWords[i].toDouble(&nearNumber);
        const double farValue = farWords[i].toDouble(&farNumber);
        // Words that are numbers in both files are compared by value. If only one of them is a
        // number, the other branch compares the texts and fails.
        if (nearNumber && farNumber)
            EXPECT_NEAR(farValue, nearValue, 2e-5 * 1000.0) << "word " << i;
        else
            EXPECT_EQ(farWords[i], nearWords[i]) << "word " << i;
    }

    // Each arc's centre moved by the offset, to a billionth of the slab's
    // 20 m, and its radius to a billionth of itself (the far corners carry
    // 1e-9 m of rounding).
    const QRegularExpression arc(
        QStringLiteral("\\ndav\\( \\(([^,]+), ([^)]+)\\), ([^,]+), ([^,]+), ([^,]+), ([^)]+)\\);"));
    // Each match starts with the newline before a statement and ends at its semicolon. The newline
    // after it stays free for the next match, so arcs on neighbouring lines are all found.
    const auto arcsOf = [&arc](const QString& text) {
        std::vector<std::array<double, 3>> arcs;
        for (auto match = arc.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            // The first three captures are the centre's x and y and the radius; the angles and the
            // value are not needed.
            arcs.push_back({found.captured(1).toDouble(), found.captured(2).toDouble(), found.captured(3).toDouble()});
        }
        return arcs;
    };
    const auto nearArcs = arcsOf(nearAsy);
    const auto farArcs = arcsOf(farAsy);
    // Expected radii in drawing order. The first is known by hand from the chord 2 and the angle
    // pi / 2; the second comes from chordArc() at the origin, about 25.9.
    const double radii[] = {std::sqrt(2.0), clf::chordArc(Point(12.3, 0.7, 0), Point(19.1, 4.4, 0), -0.3).radius};
    // Both arcs of everyCallAt() must be there, and the loop below indexes radii, which has two
    // entries, with the same counter.
    ASSERT_EQ(nearArcs.size(), 2u) << nearAsy.toStdString();
    ASSERT_EQ(farArcs.size(), 2u) << farAsy.toStdString();
    for (std::size_t i = 0; i < farArcs.size(); ++i) {
        EXPECT_NEAR(farArcs[i][0] - dx, nearArcs[i][0], 1e-9 * 20.0) << "arc " << i;
        EXPECT_NEAR(farArcs[i][1] - dy, nearArcs[i][1], 1e-9 * 20.0) << "arc " << i;
        // The near and the far arc are both held to the expected radius, not just to each other,
        // so an error common to both would show. The sign of the radius is ignored.
        for (const auto& drawnArc : {nearArcs[i], farArcs[i]})
            EXPECT_NEAR(std::fabs(drawnArc[2]), radii[i], 1e-9 * radii[i]) << "arc " << i;
    }
}

// Asymptote renders a slab surveyed far from the origin as it renders it
// there: fitted to its page among coordinates of millions, the picture came
// out a blob of a few pixels after a thousand "cannot fit picture" warnings.
TEST_F(MechanismDrawing, AsymptoteRendersAFarSlabAsAtTheOrigin)
{
    const ToolRun version = runTool(QStringLiteral("asy"), {QStringLiteral("-version")});
    // Only whether the program started counts; its exit code is not looked at.
    if (!version.started)
        GTEST_SKIP() << "asymptote is not installed (scripts/install-deps.sh installs it)";
    const auto rendered = [this](double dx, double dy, const QString& name) {
        projectOfExtent(dx, dy);
        const QString path = folder.filePath(name + QStringLiteral(".asy"));
        {
            clf::AsymptoteFileWriter writer(path);
            everyCallAt(writer, dx, dy);
            // The block finishes and destroys the writer before the other program opens the file.
            writer.finish();
        }
        const ToolRun run = runTool(QStringLiteral("asy"), {QStringLiteral("-f"), QStringLiteral("png"),
                                                           QStringLiteral("-o"), folder.filePath(name), path});
        // These checks are not fatal, because a fatal one returns without a value and this lambda
        // returns an image. A failed run shows up later as a null image.
        EXPECT_EQ(run.exitCode, 0) << name.toStdString() << "\n" << run.output.toStdString();
        EXPECT_FALSE(run.output.contains(QStringLiteral("cannot fit"))) << name.toStdString() << "\n"
                                                                         << run.output.left(500).toStdString();
        // Both images get the same pixel format, so that pixel() values can be compared with each
        // other and with opaque white.
        return QImage(folder.filePath(name + QStringLiteral(".png"))).convertToFormat(QImage::Format_ARGB32);
    };
    const QImage near = rendered(0.0, 0.0, QStringLiteral("near"));
    // The offsets have decimals on purpose of the check: whole millions would leave the
    // coordinates rounder than those of a real survey.
    const QImage far = rendered(4000000.123, 2500000.456, QStringLiteral("far"));
    ASSERT_FALSE(near.isNull());
    ASSERT_FALSE(far.isNull());
    ASSERT_EQ(far.width(), near.width());
    ASSERT_EQ(far.height(), near.height());
    EXPECT_GT(near.width(), 300) << "the picture is 12 cm wide";
    // Rounding of the far coordinates may move an edge by a pixel.
    int differ = 0, inked = 0;
    for (int y = 0; y < near.height(); ++y)
        for (int x = 0; x < near.width(); ++x) {
            // The comparison counts pixels that differ at all, however small the difference in
            // colour; inked counts those of the near picture that are not white.
            differ += near.pixel(x, y) != far.pixel(x, y) ? 1 : 0;
            inked += near.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        }
    // Two blank pictures would also be equal, so a minimum of ink is required before the
    // difference means anything.
    EXPECT_GT(inked, 1000);
    // At most one inked pixel in a hundred may differ: with 5000 inked pixels, 50 are allowed.
    EXPECT_LE(differ, inked / 100) << "of " << inked << " inked pixels";
}

TEST_F(MechanismDrawing, AFolderThatDoesNotExistGives1025WithTheFormatsMessage)
{
    const QString path = folder.filePath(QStringLiteral("missing/m"));
    const struct {
        std::function<void()> make;
        const char* message;
    } rows[] = {
        {[&] { clf::DxfFileWriter w(path); }, "Could not open DXF file for writing. Please select a different location."},
        {[&] { clf::EpsFileWriter w(path); }, "Could not open EPS file for writing. Please select a different location."},
        {[&] { clf::AsymptoteFileWriter w(path); },
         "Could not open ASY file for writing. Please select a different location."},
    };
    for (const auto& row : rows) {
        try {
            row.make();
            // ADD_FAILURE() lets the loop go on, so one format that does not throw does not hide
            // the results of the others.
            ADD_FAILURE() << "no exception for " << row.message;
        } catch (const clf::Exception& error) {
            EXPECT_EQ(error.code(), 1025);
            EXPECT_STREQ(error.message(), row.message);
        }
    }
}

TEST_F(MechanismDrawing, EzdxfReadsTheDxf)
{
    if (!haveEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed (scripts/install-deps.sh installs it)";
    const QString path = folder.filePath(QStringLiteral("m.dxf"));
    {
        clf::DxfFileWriter writer(path);
        everyCall(writer);
        writer.finish();
    }
    const ToolRun run = ezdxfSummary(path);
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    // The header holds only the unit and no version, and ezdxf then takes the file for R12, which
    // is AC1009.
    EXPECT_TRUE(run.output.contains(QStringLiteral("version AC1009\n"))) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("audit errors 0\n"))) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("entity layers Circles 0 | Lines 0 | Lines 1 | Lines 5\n")))
        << run.output.toStdString();
    // Seen from the centre (3, 2), the chord's ends (2, 1) and (4, 1) lie at -135 and -45 degrees.
    EXPECT_TRUE(run.output.contains(QStringLiteral("ARC Lines 1 3,2,0 1.414213562 -135 -45\n")))
        << run.output.toStdString();
}

TEST_F(MechanismDrawing, GhostscriptMeasuresTheEpsInsideItsBox)
{
    const ToolRun version = runTool(QStringLiteral("gs"), {QStringLiteral("--version")});
    if (!version.started)
        GTEST_SKIP() << "ghostscript is not installed (scripts/install-deps.sh installs it)";
    // At the origin, and surveyed far from it.
    for (const double offset : {0.0, 4e6}) {
        // The factor 0.625 turns 4e6 into 2.5e6, the same offset that the far slab test uses.
        projectOfExtent(offset, 0.625 * offset);
        const QString path = folder.filePath(QStringLiteral("m.eps"));
        {
            clf::EpsFileWriter writer(path);
            everyCallAt(writer, offset, 0.625 * offset);
            writer.finish();
        }
        // The bbox device draws no page; it reports the box of the marks on standard error.
        // runTool() merges that into the output, where the pattern below finds it.
        const ToolRun run = runTool(QStringLiteral("gs"), {QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                                                          QStringLiteral("-dNOPAUSE"), QStringLiteral("-sDEVICE=bbox"),
                                                          path});
        ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
        const QRegularExpressionMatch box =
            QRegularExpression(QStringLiteral("%%BoundingBox: (-?\\d+) (-?\\d+) (-?\\d+) (-?\\d+)")).match(run.output);
        ASSERT_TRUE(box.hasMatch()) << run.output.toStdString();
        // The limits are the box that the EPS header declares for a 20 by 5 extent, so ink outside
        // it would be cut off where the picture is placed.
        EXPECT_GE(box.captured(1).toInt(), -2) << "at " << offset;
        EXPECT_GE(box.captured(2).toInt(), -2) << "at " << offset;
        EXPECT_LE(box.captured(3).toInt(), 1002) << "at " << offset;
        EXPECT_LE(box.captured(4).toInt(), 252) << "at " << offset;
        // The upper limits alone would accept a tiny picture; the right edge beyond 900 of 1000
        // points shows that the scale was applied.
        EXPECT_GT(box.captured(3).toInt(), 900) << "the drawing fills its box, at " << offset;
    }
}

TEST_F(MechanismDrawing, AsymptoteCompilesEveryDrawing)
{
    const ToolRun version = runTool(QStringLiteral("asy"), {QStringLiteral("-version")});
    if (!version.started)
        GTEST_SKIP() << "asymptote is not installed (scripts/install-deps.sh installs it)";
    projectOfExtent();
    // The names zelk and lo select the two forms of the preamble. The last two rows are the
    // limits: no statement at all, and a drawing whose largest value is 0.
    const struct {
        const char* name;
        const char* application;
        std::function<void(clf::FileWriter&)> calls;
    } rows[] = {
        {"full", "zelk", everyCall},
        {"plain", "lo", everyCall},
        {"empty", "zelk", [](clf::FileWriter&) {}},
        {"zero", "zelk", [](clf::FileWriter& w) { w.drawLine(Point(0, 0, 0), Point(20, 5, 0), 0.0, 1.0); }},
    };
    for (const auto& row : rows) {
        // The name has to hold from the writer's constructor to finish(), since the text depends
        // on it. It goes back to the old one at the end of each pass.
        RunningAs running(row.application);
        const QString path = folder.filePath(QLatin1String(row.name) + QStringLiteral(".asy"));
        {
            clf::AsymptoteFileWriter writer(path);
            row.calls(writer);
            writer.finish();
        }
        const ToolRun run = runTool(QStringLiteral("asy"), {QStringLiteral("-f"), QStringLiteral("pdf"),
                                                           QStringLiteral("-o"), folder.filePath(QLatin1String(row.name)),
                                                           path});
        EXPECT_EQ(run.exitCode, 0) << row.name << "\n" << run.output.toStdString();
        // A picture with nothing drawn makes no page.
        if (QLatin1String(row.name) != QLatin1String("empty")) {
            // The exit code alone does not prove that a page was made, so the PDF must exist too.
            EXPECT_TRUE(QFile::exists(folder.filePath(QLatin1String(row.name) + QStringLiteral(".pdf")))) << row.name;
        }
    }
}
