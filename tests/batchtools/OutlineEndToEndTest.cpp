// An XML outline given to the batch run: it is imported (not read as a
// project file), and the checks before the solve name what a bare outline
// lacks; an unreadable one says so.
#include "batchtools/EndToEnd.h"

namespace batchtest {
namespace {

class OutlineRun : public EndToEnd {};

TEST_F(OutlineRun, ABareOutlineEndsWithTheChecksErrors)
{
    write(work(QStringLiteral("outline.xml")),
          QStringLiteral("<file><SOLID><p x=\"0\" y=\"0\"/><p x=\"4\" y=\"0\"/><p x=\"4\" y=\"3\"/>"
                         "<p x=\"0\" y=\"3\"/></SOLID></file>"));
    QString output;
    EXPECT_EQ(run(ZELK_PROGRAM, {QStringLiteral("-x"), QStringLiteral("-nr"), QStringLiteral("outline.xml")},
                  &output),
              65)
        << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("could not be solved, because of 4 error(s)"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("No support has been applied.")));
    EXPECT_FALSE(output.contains(QStringLiteral("Cannot read xml file")));

    write(work(QStringLiteral("broken.xml")), QStringLiteral("<file><SOLID>"));
    EXPECT_NE(run(ZELK_PROGRAM, {QStringLiteral("-x"), QStringLiteral("-nr"), QStringLiteral("broken.xml")},
                  &output),
              0);
    EXPECT_EQ(output.count(QStringLiteral("Cannot read xml file")), 1) << output.toStdString();
}

// A corner that is no number refuses the outline whole, naming it; a SOLID
// too small to import is left out with a line naming it.
TEST_F(OutlineRun, OutlinesThatWouldBeBuiltWrongAreRefusedOrNamed)
{
    write(work(QStringLiteral("comma.xml")),
          QStringLiteral("<file><SOLID name=\"west\"><p x=\"0\" y=\"0\"/><p x=\"4\" y=\"0\"/><p x=\"4\" y=\"3\"/>"
                         "<p x=\"0\" y=\"3\"/></SOLID><SOLID name=\"east\"><p x=\"4\" y=\"0\"/><p x=\"14,5\" "
                         "y=\"0\"/><p x=\"8\" y=\"3\"/><p x=\"4\" y=\"3\"/></SOLID></file>"));
    QString output;
    EXPECT_EQ(run(ZELK_PROGRAM, {QStringLiteral("-x"), QStringLiteral("-nr"), QStringLiteral("comma.xml")}, &output),
              65);
    EXPECT_TRUE(output.contains(QStringLiteral(
        "The XML file comma.xml was not imported: in SOLID 2 \"east\", corner 2 has x=\"14,5\", which is not a number.")))
        << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("could not be solved"))) << output.toStdString();

    write(work(QStringLiteral("speck.xml")),
          QStringLiteral("<file><SOLID><p x=\"0\" y=\"0\"/><p x=\"4\" y=\"0\"/><p x=\"4\" y=\"3\"/></SOLID>"
                         "<SOLID name=\"speck\"><p x=\"10\" y=\"0\"/><p x=\"10.000000004\" y=\"0\"/>"
                         "<p x=\"10.000000004\" y=\"0.000000004\"/><p x=\"10\" y=\"0.000000004\"/></SOLID></file>"));
    EXPECT_EQ(run(ZELK_PROGRAM, {QStringLiteral("-x"), QStringLiteral("-nr"), QStringLiteral("speck.xml")}, &output),
              65);
    EXPECT_TRUE(output.contains(
        QStringLiteral("SOLID 2 \"speck\" was left out: fewer than three of its corners are more than 1e-06 m apart.")))
        << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("No support has been applied."))) << "the first SOLID is imported";
}

// A drawing cut inside its ENTITIES section is refused, not imported as the
// part that was read.
TEST_F(OutlineRun, ADrawingCutShortIsRefused)
{
    write(work(QStringLiteral("cut.dxf")),
          QStringLiteral("0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n10\n0\n20\n0\n10\n4\n20\n0\n"
                         "10\n4\n20\n3\n"));
    QString output;
    EXPECT_EQ(run(ZELK_PROGRAM, {QStringLiteral("-x"), QStringLiteral("-nr"), QStringLiteral("cut.dxf")}, &output), 65);
    EXPECT_TRUE(output.contains(QStringLiteral("The DXF file ends unexpectedly at line 24."))) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("Identified 1 DXF Polyline(s)"))) << output.toStdString();
}

// A line on a SUPPORT_ layer between two solids of a drawing: the layer's
// support goes to the solids, so the edge keeps a support the window offers
// between two solids and the checks before the solve do not refuse it; only
// a bare outline's findings remain.
TEST_F(OutlineRun, ASupportLayerLineBetweenTwoSolidsIsNotRefused)
{
    const auto line = [](const char* layer, int x0, int y0, int x1, int y1) {
        return QStringLiteral("0\nLINE\n8\n%1\n10\n%2\n20\n%3\n11\n%4\n21\n%5\n")
            .arg(QLatin1String(layer))
            .arg(x0)
            .arg(y0)
            .arg(x1)
            .arg(y1);
    };
    write(work(QStringLiteral("two.dxf")),
          QStringLiteral("0\nSECTION\n2\nENTITIES\n") + line("SLAB", 0, 0, 4, 0) + line("SLAB", 4, 0, 8, 0) +
              line("SLAB", 8, 0, 8, 4) + line("SLAB", 8, 4, 4, 4) + line("SLAB", 4, 4, 0, 4) +
              line("SUPPORT_Z", 0, 4, 0, 0) + line("SUPPORT_Z", 4, 0, 4, 4) + QStringLiteral("0\nENDSEC\n0\nEOF\n"));
    QString output;
    EXPECT_EQ(run(ZELK_PROGRAM, {QStringLiteral("-x"), QStringLiteral("-nr"), QStringLiteral("two.dxf")}, &output), 65);
    EXPECT_TRUE(output.contains(QStringLiteral("could not be solved, because of 3 error(s)"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("No materials have been applied"))) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("lies between two solids"))) << output.toStdString();
}

// What the import leaves out is counted on the console: an ARC that closed
// a loop of LINEs (no slab region comes of it) and a polyline's half-circle
// side, which comes in straight. A polyline inside another becomes a region
// of its own, with no overlap left and no internal line.
TEST_F(OutlineRun, ArcsLeftOutAreCountedAndAPolylineInsideAnotherIsResolved)
{
    const auto polyline = [](const char* corners) {
        return QStringLiteral("0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n") + QLatin1String(corners);
    };
    const auto drawing = [](const QString& entities) {
        return QStringLiteral("0\nSECTION\n2\nENTITIES\n") + entities + QStringLiteral("0\nENDSEC\n0\nEOF\n");
    };
    const struct {
        const char* file;
        QString text;
        const char* counted;
    } rows[] = {
        {"bulge.dxf", drawing(polyline("10\n0\n20\n0\n10\n4\n20\n0\n42\n1\n10\n4\n20\n4\n10\n0\n20\n4\n")),
         "Identified 1 DXF Polyline(s) available for import\n1 DXF Polyline arc segment(s) imported as straight lines\n"},
        {"arc.dxf",
         drawing(QStringLiteral("0\nLINE\n10\n4\n20\n0\n11\n0\n21\n0\n0\nLINE\n10\n0\n20\n0\n11\n0\n21\n4\n"
                                "0\nLINE\n10\n0\n20\n4\n11\n4\n21\n4\n"
                                "0\nARC\n10\n4\n20\n2\n40\n2\n50\n270\n51\n90\n")),
         "Identified 3 DXF Line(s) available for import\n1 DXF Arc(s) ignored\n"},
        {"nested.dxf",
         drawing(polyline("10\n0\n20\n0\n10\n10\n20\n0\n10\n10\n20\n10\n10\n0\n20\n10\n") +
                 polyline("10\n3\n20\n3\n10\n6\n20\n3\n10\n6\n20\n6\n10\n3\n20\n6\n")),
         "Identified 2 DXF Polyline(s) available for import\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        write(work(QLatin1String(row.file)), row.text);
        QString output;
        EXPECT_EQ(run(ZELK_PROGRAM, {QStringLiteral("-x"), QStringLiteral("-nr"), QLatin1String(row.file)}, &output),
                  65);
        EXPECT_TRUE(output.contains(QLatin1String(row.counted))) << output.toStdString();
        // Only the checks of a bare outline: no overlap, no internal line.
        EXPECT_TRUE(output.contains(QStringLiteral("could not be solved, because of 4 error(s)"))) << output.toStdString();
        EXPECT_FALSE(output.contains(QStringLiteral("clf::Error"))) << output.toStdString();
        EXPECT_FALSE(output.contains(QStringLiteral("overlap"))) << output.toStdString();
    }
}

} // namespace
} // namespace batchtest
