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

} // namespace
} // namespace batchtest
