// The product's exports on the sample slab (examples/slab.zelk), headless:
// after the solve the LP-variables file and the zone dump list the zones and
// their connections, the drawings the boundaries and, on request, the
// mechanism's vover lines and nodes. The R2000 geometry export goes through the DXF layer's
// entry that the start-up installs.
#include "zelk/Project.h"
#include "zelk/gui/Application.h"

#include "dxf/DxfTestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

#include <gtest/gtest.h>

namespace {

TEST(ProductExports, SampleSlabBeforeAndAfterTheSolve)
{
    const QStringList boundaries(
        {QStringLiteral("LINE Lines 0"), QStringLiteral("LINE Lines 0"), QStringLiteral("LINE Lines 0"),
         QStringLiteral("LINE Lines 0")});
    QTemporaryDir folder;
    const QString sample = folder.filePath(QStringLiteral("slab.zelk"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELK_SAMPLE_FILE), sample));
    clf::Application* application = clf::Application::instance();
    clf::Project* project = application->createProject();
    ASSERT_TRUE(project->open(sample));
    project = application->currentProject();
    auto* slab = dynamic_cast<zelk::Project*>(project);
    ASSERT_NE(slab, nullptr);
    const auto path = [&](const char* name) { return folder.filePath(QLatin1String(name)); };

    // Before the solve the zones are not classified yet: the drawing holds
    // no boundary.
    slab->exportDrawing(0, path("plain.dxf"), true);
    EXPECT_TRUE(dxftest::mechanismEntities(dxftest::readText(path("plain.dxf"))).isEmpty());

    QString message;
    const double answer = application->runSolver(&message);
    ASSERT_NEAR(std::fabs(answer), 9.6, 0.05) << message.toStdString();

    slab->exportLPVariables(path("after.txt"));
    const QStringList after = dxftest::readText(path("after.txt")).split(QLatin1Char('\n'));
    ASSERT_GE(after.size(), 5);
    EXPECT_EQ(after[0], "//exportLPVariables output file.");
    EXPECT_EQ(after[1], "//Creator: Quellmarch:ZELK2.3.1.26620  -  www.quellmarch.com");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^//Creation Date: \\d{4}:\\d\\d:\\d\\d ")).match(after[2]).hasMatch());
    // One block for each of the four boundaries and the slab; no vertex.
    EXPECT_EQ(after.filter(QRegularExpression(QStringLiteral("^Zone:"))).size(), 5);
    EXPECT_EQ(after.count(QString(44, QLatin1Char('-'))), 5);
    EXPECT_EQ(after.filter(QStringLiteral("Vertex")).size(), 0);
    EXPECT_EQ(after.mid(after.size() - 2), QStringList({"//End of file", ""}));
    const int connections = after.count(QStringLiteral("lo::Connection::exportLPVariables"));
    EXPECT_GT(connections, 0);

    slab->dumpZones(path("zones.txt"));
    const QString zones = dxftest::readText(path("zones.txt"));
    EXPECT_EQ(zones.count(QStringLiteral("Zone  ZERO_D ")), 4) << zones.left(2000).toStdString();
    EXPECT_EQ(zones.count(QStringLiteral("Zone  ONE_D  ")), 4);
    EXPECT_EQ(zones.count(QStringLiteral("Zone  TWO_D  ")), 1);
    EXPECT_EQ(zones.count(QStringLiteral("\n connection  (")), connections);

    slab->exportDrawing(0, path("boundaries.dxf"), false);
    EXPECT_EQ(dxftest::mechanismEntities(dxftest::readText(path("boundaries.dxf"))), boundaries);

    for (const int type : {0, 3}) {
        const QString file = path(type == 0 ? "mech.dxf" : "mech3.dxf");
        slab->exportDrawing(type, file, true);
        const QStringList drawn = dxftest::mechanismEntities(dxftest::readText(file));
        EXPECT_GE(drawn.count(QStringLiteral("LINE Lines 0")), 4) << type;
        const int vover = drawn.count(QStringLiteral("LINE Lines 1")) + drawn.count(QStringLiteral("LINE Lines 5"));
        EXPECT_GT(vover, 0) << "the mechanism's vover lines";
        EXPECT_LE(vover + drawn.count(QStringLiteral("LINE Lines 0")) - 4, connections)
            << "active connections only";
        EXPECT_GT(drawn.count(QStringLiteral("CIRCLE Circles 0")), 4) << "a circle per node";
    }

    slab->exportDrawing(1, path("mech.asy"), true);
    const QString asy = dxftest::readText(path("mech.asy"));
    EXPECT_EQ(asy.count(QStringLiteral("\ndboundary( ")), 4);
    EXPECT_TRUE(asy.contains(QStringLiteral("), 3);\n"))) << "the sample's edges are Simple";
    EXPECT_GT(asy.count(QStringLiteral("\ndlv( ")), 0);
    slab->exportDrawing(2, path("mech.eps"), true);
    const QString eps = dxftest::readText(path("mech.eps"));
    EXPECT_TRUE(eps.contains(QStringLiteral("%%BoundingBox: -2 -2 1002 1002\n"))) << "a square of 5 m";
    EXPECT_GT(eps.count(QStringLiteral(" DLV\n")), 0);
    EXPECT_TRUE(eps.endsWith(QStringLiteral("%%EOF\n")));

    // The R2000 geometry, through the DXF layer's entry.
    project->exportDxf(path("geometry.dxf"));
    const QString geometry = dxftest::readText(path("geometry.dxf"));
    EXPECT_TRUE(geometry.contains(QStringLiteral("\n  1\nAC1015\n")));
    EXPECT_GE(geometry.count(QStringLiteral("\n  0\nLINE\n")), 4);

    // Files that cannot be made: shown, nothing written, nothing thrown.
    slab->exportDrawing(2, path("missing/mech.eps"), true);
    project->exportDxf(path("missing/geometry.dxf"));
    EXPECT_THROW(slab->exportLPVariables(path("missing/lp.txt")), std::exception);
    slab->dumpZones(path("missing/zones.txt"));
    EXPECT_FALSE(QFile::exists(path("missing")));
}

} // namespace
