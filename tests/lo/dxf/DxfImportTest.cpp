// The DXF import of the layout-optimisation project on small ezdxf-made
// drawings: both conversion methods, the island refusal, construction
// lines, layer names, and the import dialog scripted through its seam.
#include "LoDxfSupport.h"

#include "dxf/EntityList.h"
#include "eng/ZoneBuilder.h"
#include "eng/ZoneProperties.h"
#include "geometry/IntersectLine.h"
#include "geometry/PointShape.h"
#include "clfbase/Exception.h"
#include "kernel/ProjectServices.h"
#include "kernelObj/KernelHooks.h"
#include "lo/DxfConverter.h"
#include "obj/GeometryManager.h"
#include "shape/DiagnosticList.h"
#include "shape/ConstructionLine.h"
#include "shape/Point.h"
#include "shape/Facet.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>
#include <limits>

using lodxftest::DxfImportTest;
using lodxftest::ScriptedDialog;

namespace {

enum class Polylines { Light, Heavy, MixedWithBulges };

// Closed squares about (10, 10) of the half-sides given, one polyline each;
// mixed, light and heavy ones take turns and each has a bulged side, which
// comes in straight.
void writeSquares(const QString& path, const std::vector<double>& halfSides, Polylines kind)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return;
    QTextStream out(&file);
    out << "0\nSECTION\n2\nENTITIES\n";
    for (std::size_t i = 0; i < halfSides.size(); ++i) {
        const double h = halfSides[i];
        const double corners[4][2] = {{10 - h, 10 - h}, {10 + h, 10 - h}, {10 + h, 10 + h}, {10 - h, 10 + h}};
        const bool mixed = kind == Polylines::MixedWithBulges;
        if (kind == Polylines::Light || (mixed && i % 2 == 0)) {
            out << "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n";
            for (int k = 0; k < 4; ++k) {
                out << "10\n" << corners[k][0] << "\n20\n" << corners[k][1] << "\n";
                if (mixed && k == 1)
                    out << "42\n0.5\n";
            }
        } else {
            out << "0\nPOLYLINE\n8\n0\n66\n1\n70\n1\n";
            for (int k = 0; k < 4; ++k) {
                out << "0\nVERTEX\n8\n0\n10\n" << corners[k][0] << "\n20\n" << corners[k][1] << "\n";
                if (mixed && k == 2)
                    out << "42\n-0.3\n";
            }
            out << "0\nSEQEND\n";
        }
    }
    out << "0\nENDSEC\n0\nEOF\n";
}

// The program's start-up hands the overlaps an import leaves to the
// geometry manager; the other tests here run without it.
struct OverlapResolution {
    OverlapResolution() { clf::GeometryManager::installHooks(); }
    ~OverlapResolution()
    {
        clf::kernelHooks() = hooks;
        clf::projectServices() = services;
    }
    OverlapResolution(const OverlapResolution&) = delete;
    OverlapResolution& operator=(const OverlapResolution&) = delete;
    const clf::KernelHooks hooks = clf::kernelHooks();
    const clf::ProjectServices services = clf::projectServices();
};

} // namespace

TEST_F(DxfImportTest, AnLShapedOutlineBecomesOneSlabByEitherMethod)
{
    for (const bool newer : {false, true}) {
        SCOPED_TRACE(newer ? "newer method" : "standing method");
        freshProject();
        setNewMethod(newer);
        ASSERT_EQ(lo::DxfConverter::usesNewMethod(), newer);
        EXPECT_TRUE(import("lshape.dxf"));
        EXPECT_FALSE(islands);
        const auto solids = zonesOfKind(3);
        ASSERT_EQ(solids.size(), 1u);
        EXPECT_NEAR(area(solids.front()), 24.0, 1e-9);
        EXPECT_EQ(zonesOfKind(2).size(), 6u);
        EXPECT_EQ(zonesOfKind(1).size(), 6u);
    }
    // In test mode the standing method runs whatever the setting.
    setNewMethod(true);
    application->setTestFlag(true);
    EXPECT_FALSE(lo::DxfConverter::usesNewMethod());
    application->setTestFlag(false);
}

TEST_F(DxfImportTest, TheNewerMethodWritesItsInputLinesAndIgnoresTheLayerSwitches)
{
    QTemporaryDir folder;
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder.path());
    setNewMethod(true);

    EXPECT_TRUE(import("lshape.dxf"));
    QStringList rows = debugRows();
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows.front(), QStringLiteral("0,0\t6,0"));

    // The cut line on NO_INTERSECT splits the DISABLE_2D square in two
    // solids; the line of 5e-7 is neither written nor used.
    freshProject();
    EXPECT_TRUE(import("newer.dxf"));
    rows = debugRows();
    EXPECT_EQ(rows.size(), 5);
    const auto solids = zonesOfKind(3);
    ASSERT_EQ(solids.size(), 2u);
    EXPECT_NEAR(area(solids[0]) + area(solids[1]), 16.0, 1e-9);

    // A debug file that cannot be written no longer stops the conversion.
    freshProject();
    QFile::remove(lo::DxfConverter::debugFileName());
    ASSERT_TRUE(QDir().mkdir(lo::DxfConverter::debugFileName()));
    EXPECT_TRUE(import("lshape.dxf"));
    EXPECT_FALSE(islands);
    EXPECT_EQ(zonesOfKind(3).size(), 1u);

    QDir::setCurrent(before);
}

TEST_F(DxfImportTest, SolidsTakeTheTokensOfTheirLinesAndLooseLinesBecomeConstructionLines)
{
    EXPECT_TRUE(import("panel.dxf"));
    const auto solids = zonesOfKind(3);
    ASSERT_EQ(solids.size(), 1u);
    eng::Zone* panel = solids.front();
    EXPECT_EQ(panel->supportType(), QStringLiteral("Customized"));
    EXPECT_TRUE(panel->support()->isXFixed());
    EXPECT_FALSE(panel->support()->isZFixed());
    // The fifth line touches nothing.
    EXPECT_EQ(constructionLines(), 1);
    EXPECT_EQ(form->constructionLinesShown, 1);

    // The resolutions of the zones the import makes.
    EXPECT_DOUBLE_EQ(region(panel)->resX(), 1.0);
    EXPECT_DOUBLE_EQ(region(panel)->resY(), 1.0);
    EXPECT_DOUBLE_EQ(region(panel)->resZ(), 0.0);
    for (eng::Zone* boundary : zonesOfKind(2)) {
        EXPECT_DOUBLE_EQ(region(boundary)->resX(), 0.5);
        EXPECT_DOUBLE_EQ(region(boundary)->resY(), 0.0);
    }
}

TEST_F(DxfImportTest, LoopsAsConstructionLinesGiveOneLinePerEdgeAndShowThem)
{
    dialog().solids = false;
    EXPECT_TRUE(import("panel.dxf"));
    EXPECT_TRUE(zonesOfKind(3).empty());
    EXPECT_EQ(constructionLines(), 5);
    EXPECT_GE(form->constructionLinesShown, 1);
    for (const clf::ConstructionLine* line : constructionLineList())
        EXPECT_FALSE(line->infinitView());
}

TEST_F(DxfImportTest, ALoopHangingOnASingleLineIsAnIsland)
{
    EXPECT_FALSE(import("island1.dxf"));
    EXPECT_TRUE(islands);
    EXPECT_EQ(zonesOfKind(3).size() + zonesOfKind(2).size() + zonesOfKind(1).size(), 0u);
    EXPECT_EQ(constructionLines(), 0);

    freshProject();
    EXPECT_TRUE(import("island2.dxf"));
    EXPECT_FALSE(islands);
    EXPECT_EQ(zonesOfKind(3).size(), 3u);
}

TEST_F(DxfImportTest, LayerSwitchesRepeatsAndPoints)
{
    // One side on a DISABLE_2D layer: the outline without its surface.
    EXPECT_TRUE(import("disabled.dxf"));
    EXPECT_TRUE(zonesOfKind(3).empty());
    EXPECT_EQ(zonesOfKind(2).size(), 4u);
    EXPECT_EQ(zonesOfKind(1).size(), 4u);

    freshProject();
    EXPECT_TRUE(import("repeated.dxf"));
    EXPECT_EQ(zonesOfKind(3).size(), 1u);
    EXPECT_EQ(zonesOfKind(2).size(), 4u);
    EXPECT_EQ(constructionLines(), 0);

    // A point's layer names reach the vertex zone at its place only.
    freshProject();
    EXPECT_TRUE(import("corner.dxf"));
    int fixed = 0;
    for (eng::Zone* vertex : zonesOfKind(1)) {
        const bool atCorner = std::fabs(vertex->x() - 2.0) < 1e-9 && std::fabs(vertex->y() - 2.0) < 1e-9;
        EXPECT_EQ(vertex->support()->isZFixed(), atCorner) << vertex->x() << ", " << vertex->y();
        fixed += vertex->support()->isZFixed() ? 1 : 0;
    }
    EXPECT_EQ(fixed, 1);
}

TEST_F(DxfImportTest, TheDialogChoosesLayersMovesAndScales)
{
    ScriptedDialog& script = dialog();
    script.unchecked = QStringList{QStringLiteral("HIDDEN")};
    script.edit = true;
    script.dx = 10.0;
    script.dy = 0.0;
    script.scale = 2.0;
    EXPECT_TRUE(import("layers.dxf"));
    EXPECT_EQ(script.units, 6);
    EXPECT_EQ(script.layers, (QStringList{QStringLiteral("SLAB"), QStringLiteral("HIDDEN")}));
    EXPECT_DOUBLE_EQ(script.box.minX(), 0.0);
    EXPECT_DOUBLE_EQ(script.box.maxX(), 6.0);
    EXPECT_DOUBLE_EQ(script.box.maxY(), 6.0);

    bool moved = false;
    for (eng::Zone* vertex : zonesOfKind(1))
        moved = moved || (std::fabs(vertex->x() - 22.0) < 1e-9 && std::fabs(vertex->y() - 2.0) < 1e-9);
    EXPECT_TRUE(moved) << "(1, 1) goes to (22, 2)";
    const auto solids = zonesOfKind(3);
    ASSERT_EQ(solids.size(), 1u);
    EXPECT_NEAR(area(solids.front()), 4.0, 1e-9);
    // The HIDDEN line is gone; the XLINE's construction line stays where it was.
    ASSERT_EQ(constructionLines(), 1);
    const clf::ConstructionLine* xline = constructionLineList().front();
    EXPECT_TRUE(xline->infinitView());
    EXPECT_DOUBLE_EQ(xline->firstPoint()->x(), 1.0);
}

TEST_F(DxfImportTest, ACancelledDialogMakesNothingAndReportsSuccess)
{
    dialog().accept = false;
    EXPECT_TRUE(import("layers.dxf"));
    EXPECT_FALSE(islands);
    EXPECT_EQ(project->zoneCount(), 0u);
    // Only the XLINE's construction line, made while reading.
    EXPECT_EQ(constructionLines(), 1);
}

TEST_F(DxfImportTest, WithoutAWindowTheStandInAcceptsEverything)
{
    lo::DxfImportDialog::setFactory(nullptr);
    EXPECT_TRUE(import("layers.dxf"));
    EXPECT_EQ(zonesOfKind(3).size(), 1u);
    // The HIDDEN line is kept and loose.
    EXPECT_EQ(constructionLines(), 2);
}

TEST_F(DxfImportTest, BadInputIsRefusedWithAMessageOrConvertedAsFarAsItGoes)
{
    // A scale of 0 or no number: the conversion's message, nothing made.
    for (const double scale : {0.0, std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity()}) {
        freshProject();
        dialog().edit = true;
        dialog().scale = scale;
        EXPECT_FALSE(import("lshape.dxf")) << scale;
        EXPECT_FALSE(islands);
        EXPECT_EQ(project->zoneCount(), 0u);
        ASSERT_FALSE(application->boxes.isEmpty());
        EXPECT_TRUE(application->boxes.back().contains(QStringLiteral("unable to convert the objects")));
    }

    // Open lines only: construction lines, no zone.
    freshProject();
    EXPECT_TRUE(import("open.dxf"));
    EXPECT_EQ(project->zoneCount(), 0u);
    EXPECT_EQ(constructionLines(), 3);
}

TEST_F(DxfImportTest, TangledDrawingsEndAndConvertWhatCloses)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("drawn.dxf"));
    using lodxftest::DrawnLine;
    const auto square = [](double x0, double y0, double side, const QString& layer = QStringLiteral("0")) {
        return std::vector<DrawnLine>{{x0, y0, x0 + side, y0, layer},
                                      {x0 + side, y0, x0 + side, y0 + side, layer},
                                      {x0 + side, y0 + side, x0, y0 + side, layer},
                                      {x0, y0 + side, x0, y0, layer}};
    };
    // A thousand lines through one point: every piece has a free end.
    std::vector<DrawnLine> star;
    for (int i = 0; i < 1000; ++i) {
        const double angle = M_PI * i / 1000;
        star.push_back({-std::cos(angle), -std::sin(angle), std::cos(angle), std::sin(angle)});
    }
    // A square drawn badly: a side twice, a collinear overlapping piece, a
    // line of no length and a corner missing by 1e-7.
    std::vector<DrawnLine> messy{{0, 0, 4, 0},       {4, 0, 4, 4},   {4, 4, 0, 4},       {0, 4, 0, 1e-7},
                                 {4, 4, 0, 4},       {0, 0, 2, 0},   {1, 1, 1, 1}};
    auto disabled = square(0, 0, 2, QStringLiteral("WALL__DISABLE_2D"));
    const struct {
        const char* what;
        std::vector<DrawnLine> lines;
        size_t solids[2]; // standing, newer
        double area;
    } rows[] = {
        {"a thousand lines through one point", star, {0, 0}, 0.0},
        {"repeated, overlapping, empty and nearly touching lines", messy, {1, 1}, 16.0},
        {"coordinates of 1e9", square(1e9, 1e9, 1e9), {1, 1}, 1e18},
        {"every line on DISABLE_2D", disabled, {0, 1}, 4.0},
    };
    for (const auto& row : rows) {
        for (const bool newer : {false, true}) {
            SCOPED_TRACE(std::string(row.what) + (newer ? ", newer method" : ", standing method"));
            setNewMethod(newer);
            freshProject();
            lodxftest::writeDrawing(path, row.lines);
            EXPECT_TRUE(import(path));
            const auto solids = zonesOfKind(3);
            ASSERT_EQ(solids.size(), row.solids[newer ? 1 : 0]);
            if (!solids.empty()) {
                EXPECT_NEAR(area(solids.front()), row.area, row.area * 1e-7);
            }
        }
    }
    // Outlines only: the vertices and boundaries of the square.
    setNewMethod(false);
    freshProject();
    lodxftest::writeDrawing(path, disabled);
    EXPECT_TRUE(import(path));
    EXPECT_EQ(zonesOfKind(2).size(), 4u);
}

TEST_F(DxfImportTest, AFineClosedPolylineOfManyLinesBecomesOneSlab)
{
    // Past 2000 lines the loop search gave up; past about 6300 corners of a
    // circle its sides turn by less than the parallel tolerance, and at the
    // lowest corner two sides were taken as overlapping and one shrank to a
    // point. Either way the circle came in as construction lines.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("circle.dxf"));
    setNewMethod(false);
    for (const int corners : {2500, 8000}) {
        SCOPED_TRACE(corners);
        std::vector<lodxftest::DrawnLine> circle;
        const auto at = [corners](int k) {
            const double angle = 2.0 * M_PI * (k % corners) / corners;
            return std::pair<double, double>{5.0 * std::cos(angle), 5.0 * std::sin(angle)};
        };
        for (int k = 0; k < corners; ++k)
            circle.push_back({at(k).first, at(k).second, at(k + 1).first, at(k + 1).second});
        freshProject();
        lodxftest::writeDrawing(path, circle);
        EXPECT_TRUE(import(path));
        const auto solids = zonesOfKind(3);
        ASSERT_EQ(solids.size(), 1u);
        EXPECT_NEAR(area(solids.front()), 0.5 * corners * 25.0 * std::sin(2.0 * M_PI / corners), 1e-6);
        EXPECT_EQ(constructionLines(), 0);
    }
}

TEST_F(DxfImportTest, LinesBecomeBoundariesWithTheirLayerNamesAtBothEnds)
{
    dxf::EntityList entities;
    const auto add = [&](double x0, double y0, double x1, double y1, const char* layer) {
        auto* line = new geometry::IntersectLine(geometry::Point(x0, y0, 0), geometry::Point(x1, y1, 0));
        line->setLayer(QString::fromLatin1(layer));
        entities.append(line);
    };
    // The second line is drawn downwards: its start, after the turn to the
    // canonical direction, is (4, 0).
    add(0, 0, 4, 0, "EDGE__SUPPORT_Z");
    add(4, 3, 4, 0, "EDGE__SUPPORT_Z");
    add(4, 3, 0, 3, "FREE__RESOLUTION_X_0.25");
    entities.append(new geometry::PointShape(9, 9, 0));

    lo::DxfConverter converter;
    converter.collectLayers(entities);
    std::unique_ptr<eng::ZoneBuilder> builder(project->createZoneBuilder());
    EXPECT_FALSE(converter.linesToBoundaries(*builder, project));
    EXPECT_EQ(builder->default1D()->resolution(), geometry::Vector(0.5, 0, 0));
    EXPECT_EQ(builder->default2D()->resolution(), geometry::Vector(1, 1, 0));

    EXPECT_TRUE(zonesOfKind(3).empty());
    EXPECT_EQ(zonesOfKind(2).size(), 3u);
    const struct {
        geometry::Point a, b;
        bool fixed;
        double resolution;
    } lines[] = {
        {{0, 0, 0}, {4, 0, 0}, true, 0.5},
        {{4, 0, 0}, {4, 3, 0}, true, 0.5},
        {{4, 3, 0}, {0, 3, 0}, false, 0.25},
    };
    for (const auto& line : lines) {
        eng::Zone* boundary = builder->zoneOfSegment(line.a, line.b);
        ASSERT_NE(boundary, nullptr) << line.a.x() << ", " << line.a.y();
        EXPECT_EQ(boundary->support()->isZFixed(), line.fixed);
        EXPECT_DOUBLE_EQ(region(boundary)->resX(), line.resolution);
    }
    const auto vertices = zonesOfKind(1);
    ASSERT_EQ(vertices.size(), 4u);
    for (eng::Zone* vertex : vertices) {
        // Only (0, 3) lies on no EDGE line.
        const bool free = std::fabs(vertex->x()) < 1e-9 && std::fabs(vertex->y() - 3.0) < 1e-9;
        EXPECT_EQ(vertex->support()->isZFixed(), !free) << vertex->x() << ", " << vertex->y();
    }

    // clear empties the lines and the loops; the point and every shape stay.
    converter.findLoops();
    converter.clear();
    EXPECT_TRUE(converter.lines().empty());
    EXPECT_EQ(converter.network(), nullptr);
    EXPECT_EQ(converter.points().size(), 1u);
    ASSERT_EQ(entities.shapes().size(), 4);
    EXPECT_EQ(entities.shapes().front()->layer(), QStringLiteral("EDGE__SUPPORT_Z"));
}

TEST_F(DxfImportTest, ClearedLinesCutByTheNetworkGoWithTheConverter)
{
    dxf::EntityList entities;
    entities.append(new geometry::IntersectLine(geometry::Point(0, 0, 0), geometry::Point(2, 2, 0)));
    entities.append(new geometry::IntersectLine(geometry::Point(0, 2, 0), geometry::Point(2, 0, 0)));
    {
        lo::DxfConverter converter;
        converter.collectLayers(entities);
        converter.findLoops();
        ASSERT_EQ(converter.lines().size(), 4u) << "each line cut at the crossing";
        converter.clear();
        // Collected again after a clear: the lines are numbered afresh.
        converter.collectLayers(entities);
        EXPECT_EQ(converter.lines().size(), 2u);
        EXPECT_EQ(converter.lines().back()->index(), 1);
    }
    EXPECT_EQ(entities.shapes().size(), 2);
}

// Squares inside squares, two to six deep: the regions cover the outermost
// square once (none made again over another) and pass the checks before a
// solve. Each ring beyond the innermost one is cut as at three deep, so
// each square more gives four regions more.
TEST_F(DxfImportTest, SquaresNestedTwoToSixDeepCoverTheOutermostOnceAndPassTheChecks)
{
    const OverlapResolution resolution;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("nested.dxf"));
    const std::vector<double> halfSides{10, 8, 6, 4, 2, 1};
    const struct {
        std::size_t depth;
        std::size_t regions;
    } rows[] = {{2, 3}, {3, 7}, {4, 11}, {5, 15}, {6, 19}};
    const std::pair<Polylines, const char*> kinds[] = {{Polylines::Light, "LWPOLYLINE"},
                                                       {Polylines::Heavy, "POLYLINE"},
                                                       {Polylines::MixedWithBulges, "mixed, with bulges"}};
    for (const auto& [kind, name] : kinds)
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(name) + ", " + std::to_string(row.depth) + " deep");
            freshProject();
            writeSquares(path, std::vector<double>(halfSides.begin(), halfSides.begin() + row.depth), kind);
            ASSERT_TRUE(import(path));
            const auto solids = zonesOfKind(3);
            EXPECT_EQ(solids.size(), row.regions);
            double covered = 0.0;
            for (eng::Zone* solid : solids)
                covered += area(solid);
            EXPECT_NEAR(covered, 400.0, 1e-9);
            clf::DiagnosticList checks;
            project->checkModel(checks);
            for (int i = 0; i < checks.size(); ++i)
                EXPECT_FALSE(checks.entry(i).text().contains(QStringLiteral("Defective geometry")))
                    << checks.entry(i).text().toStdString();
        }
}
