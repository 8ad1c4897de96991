// An XML outline given to the batch run: it is imported (not read as a
// project file), and the checks before the solve name what a bare outline
// lacks; an unreadable one says so.
#include "batchtools/EndToEnd.h"

namespace batchtest {
namespace {

class OutlineRun : public EndToEnd {};

// Two 4 x 4 m solids side by side, their outer edge at x = 0 and the line
// they share at x = 4 drawn on the layer SUPPORT_Z, the rest on SLAB.
QString twoSolidsDrawing()
{
    const auto line = [](const char* layer, int x0, int y0, int x1, int y1) {
        return QStringLiteral("0\nLINE\n8\n%1\n10\n%2\n20\n%3\n11\n%4\n21\n%5\n")
            .arg(QLatin1String(layer))
            .arg(x0)
            .arg(y0)
            .arg(x1)
            .arg(y1);
    };
    return QStringLiteral("0\nSECTION\n2\nENTITIES\n") + line("SLAB", 0, 0, 4, 0) + line("SLAB", 4, 0, 8, 0) +
           line("SLAB", 8, 0, 8, 4) + line("SLAB", 8, 4, 4, 4) + line("SLAB", 4, 4, 0, 4) +
           line("SUPPORT_Z", 0, 4, 0, 0) + line("SUPPORT_Z", 4, 0, 4, 4) + QStringLiteral("0\nENDSEC\n0\nEOF\n");
}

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
    write(work(QStringLiteral("two.dxf")), twoSolidsDrawing());
    QString output;
    EXPECT_EQ(run(ZELK_PROGRAM, {QStringLiteral("-x"), QStringLiteral("-nr"), QStringLiteral("two.dxf")}, &output), 65);
    EXPECT_TRUE(output.contains(QStringLiteral("could not be solved, because of 3 error(s)"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("No materials have been applied"))) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("lies between two solids"))) << output.toStdString();
}

// The same drawing imported and saved by the program, then, as a user would,
// given the default unit-strength definition, a unit pressure on both solids
// and supports, and solved. The line between the solids stays as imported
// (Free) or is made Knife-Edge, both offered there, and the run solves with
// m = 1 kNm/m: an 8 m span simple at both ends, 8m/L^2 = 0.125, or a 4 m
// cantilever past the knife edge (x = 0 simple), 2m/L^2 = 0.125. Free with
// x = 0 alone supported is a mechanism nothing resists.
TEST_F(OutlineRun, TwoImportedSolidsSharingASupportLayerLineSaveAndSolve)
{
    write(work(QStringLiteral("two.dxf")), twoSolidsDrawing());
    QString console;
    EXPECT_EQ(run(ZELK_PROGRAM,
                  {QStringLiteral("-x"), QStringLiteral("-nr"), QStringLiteral("-nl"), QStringLiteral("-p:T=Two solids"),
                   QStringLiteral("-sf:-imported"), QStringLiteral("two.dxf")},
                  &console),
              65)
        << "a bare outline does not solve";
    QFile saved(work(QStringLiteral("two-imported.zelk")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << console.toStdString();
    const QByteArray imported = qUncompress(saved.readAll());
    ASSERT_FALSE(imported.isEmpty()) << "the saved project is no longer compressed";

    const struct {
        const char* inner;
        bool farEndSimple;
    } rows[] = {{nullptr, true}, {"Knife-Edge", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.inner ? row.inner : "as imported");
        QDomDocument document;
        ASSERT_TRUE(document.setContent(imported));
        const auto zoneOf = [](QDomNode node) {
            while (!node.isNull() && node.nodeName() != QLatin1String("eng_Zone"))
                node = node.parentNode();
            return node.toElement();
        };
        QString definition;
        const QDomNodeList objects = document.elementsByTagName(QStringLiteral("clf_Object"));
        for (int i = 0; i < objects.size(); ++i) {
            const QDomElement object = objects.at(i).toElement();
            if (object.attribute(QStringLiteral("C")) == QLatin1String("Unit MP Weightless") &&
                object.parentNode().nodeName() == QLatin1String("eng_PhysicalDefinition"))
                definition = object.attribute(QStringLiteral("k"));
        }
        ASSERT_FALSE(definition.isEmpty()) << "the default definition has moved";
        QString loads;
        const QDomNodeList solids = document.elementsByTagName(QStringLiteral("clf_Facet"));
        ASSERT_EQ(solids.size(), 2);
        for (int i = 0; i < solids.size(); ++i) {
            zoneOf(solids.at(i)).setAttribute(QStringLiteral("physicalDefinitions"), definition);
            loads += QStringLiteral("<eng_PressureLoad affectedZone=\"%1\"><eng_Load info=\"9001\" "
                                    "loadCategory=\"Variable Load\"><clf_BaseLoad FX=\"0\" FY=\"0\" FZ=\"-1\" "
                                    "MX=\"0\" MY=\"0\" MZ=\"0\" adequacy=\"true\" direction=\"2\" type=\"2\" "
                                    "useLocalCoordSys=\"false\"><clf_Object C=\"Unit pressure\" P=\"9002\" "
                                    "S=\"true\" k=\"%2\"/></clf_BaseLoad></eng_Load></eng_PressureLoad>")
                         .arg(solids.at(i).toElement().attribute(QStringLiteral("P")))
                         .arg(9003 + i);
        }
        // Each edge by the x of its ends (a 0 is left out of the file).
        QMap<QString, QString> xOf;
        const QDomNodeList points = document.elementsByTagName(QStringLiteral("clf_Point"));
        for (int i = 0; i < points.size(); ++i)
            xOf[points.at(i).toElement().attribute(QStringLiteral("k"))] =
                points.at(i).toElement().attribute(QStringLiteral("x"), QStringLiteral("0"));
        const QMap<QString, const char*> supports{
            {QStringLiteral("0"), "Simple"},
            {QStringLiteral("4"), row.inner},
            {QStringLiteral("8"), row.farEndSimple ? "Simple" : nullptr}};
        int supported = 0;
        const QDomNodeList lines = document.elementsByTagName(QStringLiteral("clf_Line"));
        for (int i = 0; i < lines.size(); ++i) {
            const QString x = xOf.value(lines.at(i).toElement().attribute(QStringLiteral("fP")));
            if (x != xOf.value(lines.at(i).toElement().attribute(QStringLiteral("lP"))) || !supports.value(x))
                continue;
            zoneOf(lines.at(i)).setAttribute(QStringLiteral("SupportType"), QLatin1String(supports.value(x)));
            ++supported;
        }
        ASSERT_EQ(supported, 2);

        QString project = document.toString(1);
        ASSERT_EQ(project.count(QStringLiteral("</psfs_container>")), 1);
        ASSERT_EQ(project.count(QStringLiteral("</eng_Project>")), 1);
        project.replace(QStringLiteral("</psfs_container>"),
                        QStringLiteral("</psfs_container><LoadInfos_container><eng_PressureLoadInfo><eng_LoadInfo "
                                       "category=\"1\" shape=\"3\" usedInLoads=\"9003,9004\" value=\"1\">"
                                       "<clf_Object C=\"Unit pressure\" P=\"1\" k=\"9001\"/></eng_LoadInfo>"
                                       "</eng_PressureLoadInfo></LoadInfos_container>"));
        project.replace(QStringLiteral("</eng_Project>"),
                        QStringLiteral("</eng_Project><loadCases_container><zelk_Scenario><lo_Scenario psfIndex=\"0\">"
                                       "<ult_LoadCase factors=\"0\"><clf_LoadCase name=\"Load Case 1\"><clf_Object "
                                       "C=\"zelk::Scenario 1\" P=\"1\" k=\"9002\"/></clf_LoadCase><Loads_container>") +
                            loads +
                            QStringLiteral("</Loads_container></ult_LoadCase></lo_Scenario></zelk_Scenario>"
                                           "</loadCases_container>"));
        write(work(QStringLiteral("two.zelk")), project);

        QString answer;
        EXPECT_EQ(solveToCsv(QStringLiteral("two.zelk"), {}, &answer, &console), 0) << console.toStdString();
        EXPECT_NEAR(answer.toDouble(), 0.125, 0.125e-4) << answer.toStdString();
        EXPECT_FALSE(console.contains(QStringLiteral("lies between two solids"))) << console.toStdString();
    }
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
