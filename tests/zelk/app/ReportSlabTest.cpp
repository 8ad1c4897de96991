// The slab in the product report: the solid objects, the structural
// definitions sorted by their materials, and the free bodies of the
// mechanism.
#include "ProductReport.h"

#include "zelk/MaterialMasonry.h"
#include "zelk/MaterialMasonryShear.h"
#include "zelk/MaterialVonMises.h"

#include "dlo/LineContact.h"
#include "dlo/Solid.h"
#include "dlo/SolidRenderer.h"

#include "geometry/Transformation.h"
#include "kernelObj/UnitTable.h"
#include "polygon/LineContact.h"
#include "report/ReportData.h"
#include "report/ReportTextStyle.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <memory>

namespace {

using Lines = lotest::Lines;

// Two settings outlive a single test because they are static: the source that decides on imperial
// units and the renderer that draws the solids. This fixture puts both back after the test,
// whatever the body did with them.
class ProductSlabReport : public zelktest::ProductReportTest {
protected:
    void TearDown() override
    {
        // Both statics go back to null before the base class tears down, so neither a lambda nor a
        // renderer living on a test's stack is still registered when the next test starts.
        clf::UnitTable::setImperialSource(nullptr);
        dlo::Solid::setRenderer(nullptr);
        ProductReportTest::TearDown();
    }
};

// ---- solid objects

TEST_F(ProductSlabReport, SolidRowsListVerticesBoundariesAndDefinitions)
{
    zelktest::TestZone* first = solid({{0, 0}, {12.345, 0}, {12.345, 2.5}, {0, 2.5}});
    // The two outlines share the edge at x = 12.345. The second row must therefore reuse V2 and V3
    // and number just its two new corners, giving V2, V5, V6, V3 in outline order.
    zelktest::TestZone* second = solid({{12.345, 0}, {20, 0}, {20, 2.5}, {12.345, 2.5}});
    first->addPhysicalDefinition(slabDefinition(0.25, 0.0, QStringLiteral("Deck")));
    first->addPhysicalDefinition(slabDefinition(0.25, 0.0, QStringLiteral("Topping")));
    (void)second;
    report->addSolidObjects();
    EXPECT_EQ(report->log(), (Lines{"text8 Solid Objects", "table 0", "text4 * Loaded solid (self weight).", "para"}));
    ASSERT_EQ(report->table(0).rows.size(), 3);
    EXPECT_EQ(report->table(0).rows[0], QStringLiteral("h: ID | Vertex IDs (x, y){2} | Boundary IDs | "
                                                       "Baseline Nodal Spacing (x / y) | Structural Definition(s)"));
    // Vertices with every digit given and no blank after the comma.
    const QString firstRow = report->table(0).rows[1];
    // The prefix stops after the boundaries and the next check looks at the ending, so the nodal
    // spacing between them is left open.
    EXPECT_TRUE(firstRow.startsWith(QStringLiteral("b: S1* | V1 (0,0)/V2 (12.345,0)/V3 (12.345,2.5)/V4 (0,2.5){2} | "
                                                   "B1/B2/B3/B4 | ")))
        << firstRow.toStdString();
    EXPECT_TRUE(firstRow.endsWith(QStringLiteral(" | Deck/Topping"))) << firstRow.toStdString();
    const QString secondRow = report->table(0).rows[2];
    EXPECT_TRUE(secondRow.startsWith(
        QStringLiteral("b: S2* | V2 (12.345,0)/V5 (20,0)/V6 (20,2.5)/V3 (12.345,2.5){2} | ")))
        << secondRow.toStdString();
    EXPECT_TRUE(secondRow.endsWith(QStringLiteral(" | -"))) << secondRow.toStdString();
    // The header has five cells but six widths: the vertex cell, marked {2}, counts for two
    // columns.
    EXPECT_EQ(report->table(0).widths, lo::ReportData::equalWidths(6));

    // No solid: the heading, the header and the note all the same.
    replaceProject();
    // A fresh recording, so that table(0) below is the table of the empty project and not the
    // three-row one checked above.
    report->record();
    report->addSolidObjects();
    EXPECT_EQ(report->table(0).rows.size(), 1);
}

// ---- structural definitions

// Keeps the runs of the header cells with their fonts and positions.
class RunRecorder : public lotest::RecordingGenerator {
public:
    // Reads the runs from the table's first row and then hands the table to the base recorder, so
    // the ordinary log and rows are still filled. Cells without runs are skipped, which means an
    // index into headerRuns counts cells with runs and not columns.
    void addTable(clf::ReportTable* table) override
    {
        const clf::ReportTableRow* header = table->rows().isEmpty() ? nullptr : table->rows().first();
        if (header)
            for (const clf::ReportTableCell* cell : header->cells()) {
                QStringList runs;
                // Written as text:font:position and joined by blanks: a cell of the runs "First:
                // M", "p" and "+" at positions 0, 1 and 2 in font 0 becomes "First: M:0:0 p:0:1
                // +:0:2".
                for (const clf::ReportTextRun* run : cell->textRuns())
                    runs << QStringLiteral("%1:%2:%3").arg(run->text()).arg(run->font()).arg(run->position());
                if (!runs.isEmpty())
                    headerRuns << runs.join(QStringLiteral(" "));
            }
        lotest::RecordingGenerator::addTable(table);
    }
    // Grows over all tables of a recording, in the order they are added, so the first table's
    // cells come first.
    Lines headerRuns;
};

// The zones are added in an order that differs from that of the expected tables, so a report that
// merely followed the zones would fail. It also covers a definition shared by several zones and
// the key pictures written beside the tables.
TEST_F(ProductSlabReport, DefinitionsInFourTablesByMaterial)
{
    auto* shearMaterial = new zelk::MaterialMasonryShear;
    zelk::PhysicalDefinition* joint = definitionOf(shearMaterial, QStringLiteral("Joint"));
    zelk::PhysicalDefinition* wall = definitionOf(new zelk::MaterialMasonry(150, 250), QStringLiteral("Wall"));
    zelk::PhysicalDefinition* rigid = definitionOf(new zelk::Material, QStringLiteral("Block"));
    zelk::PhysicalDefinition* deck = slabDefinition(0.2, 24, QStringLiteral("Deck"));
    // Zones in the order shear, masonry, rigid, flexural; the deck on three.
    solid({{0, 0}, {1, 0}, {1, 1}, {0, 1}})->addPhysicalDefinition(joint);
    solid({{1, 0}, {2, 0}, {2, 1}, {1, 1}})->addPhysicalDefinition(wall);
    solid({{2, 0}, {3, 0}, {3, 1}, {2, 1}})->addPhysicalDefinition(rigid);
    // One definition object on three zones, at x = 3, 4 and 5; it must still give a single row.
    for (double x : {3.0, 4.0, 5.0})
        solid({{x, 0}, {x + 1, 0}, {x + 1, 1}, {x, 1}})->addPhysicalDefinition(deck);

    auto* runs = new RunRecorder;
    // The recorder is passed in rather than left to the default because its headerRuns are read
    // after the report is written.
    report->record(runs);
    report->addStructuralDefinitions();

    Lines headings;
    // Keeps the two heading styles and drops tables, notes and spacing, so the comparison is about
    // the order of the sections alone.
    for (const QString& line : report->log())
        if (line.startsWith(QStringLiteral("text7")) || line.startsWith(QStringLiteral("text8")))
            headings << line;
    EXPECT_EQ(headings, (Lines{"text7 Structural Definitions", "text8 Flexural", "text8 Rigid", "text8 Masonry",
                               "text8 Shear"}));
    // An assertion that ends the test, since the checks below index tables 0 to 3.
    ASSERT_EQ(report->tableCount(), 4u);

    // Flexural: the deck once, with its capacities.
    const auto& flexural = report->table(0);
    EXPECT_EQ(flexural.rows.size(), 2);
    EXPECT_EQ(flexural.rows[0], QStringLiteral("h: Key | Name | Thickness | Unit Weight | First: M/p/+ | "
                                               "First: M/p/- | First: /Angle | Second: M/p/+ | Second: M/p/- | "
                                               "Second: /Angle"));
    EXPECT_EQ(flexural.rows[1], QStringLiteral("b: <img Key1.PNG> | Deck | 0.2 | 24 | 1 | 1 | 0 | 1 | 1 | 90"));
    EXPECT_EQ(flexural.widths, (QList<float>{1, 2, 1, 1, 1, 1, 1, 1, 1, 1}));
    // The flexural table is added first, so the first three entries are its first three cells with
    // runs. The angle cell has two runs, "First: " and "Angle", which is why its text shows a
    // colon pair after the blank.
    EXPECT_EQ(Lines(runs->headerRuns.mid(0, 3)), (Lines{"First: M:0:0 p:0:1 +:0:2", "First: M:0:0 p:0:1 -:0:2",
                                                        "First: :0:0 Angle:0:0"}));
    const auto& block = report->table(1);
    EXPECT_EQ(block.rows, (Lines{"h: Key | Name | Thickness | Unit Weight", "b: <img Key2.PNG> | Block | 0.25 | 0"}));
    // Four titles but five widths: the last one fills up the row. The sum is 11, as in the
    // flexural table (1 + 2 + 8 x 1) and the masonry table (1 + 2 + 4 x 1 + 4), so the key and
    // name columns take the same share in all three.
    EXPECT_EQ(block.widths, (QList<float>{1, 2, 1, 1, 6}));
    // The masonry definition only here, its stresses in kN/m² (kPa).
    const auto& masonry = report->table(2);
    ASSERT_EQ(masonry.rows.size(), 2);
    EXPECT_TRUE(masonry.rows[1].startsWith(QStringLiteral("b: <img Key3.PNG> | Wall | ")));
    // The two constructor arguments of the wall's material come out unchanged in the last two
    // columns.
    EXPECT_TRUE(masonry.rows[1].endsWith(QStringLiteral(" | 150 | 250"))) << masonry.rows[1].toStdString();
    EXPECT_EQ(masonry.widths, (QList<float>{1, 2, 1, 1, 1, 1, 4}));
    const auto& shear = report->table(3);
    EXPECT_EQ(shear.rows[0], QStringLiteral("h: Key | Name | Thickness | Friction Coefficient | Initial Shear Stress | "
                                            "Max. Shear Stress"));
    EXPECT_TRUE(shear.rows[1].startsWith(QStringLiteral("b: <img Key4.PNG> | Joint | 0.25 | 0.4 | ")));

    // The notes, with their units.
    Lines notes;
    for (const auto& text : report->recorder->texts)
        if (text.style == clf::ReportTextStyle::Italic)
            notes << text.text;
    // Taken from the unit table instead of being spelled out, so the check holds whatever wording
    // the table uses for this unit.
    const QString units = clf::UnitTable::instance().unitText(13);
    ASSERT_EQ(notes.size(), 4);
    EXPECT_TRUE(notes[0].contains("plastic moments of resistance in " + units)) << notes[0].toStdString();
    EXPECT_TRUE(notes[1].startsWith(QStringLiteral("\n(unit weights (weight densities) in ")));

    // Each key a 16 x 16 picture of the run's picture folder.
    const QImage key(clf::ReportData::pictureFolder() + QStringLiteral("Key1.PNG"));
    // A QImage that cannot be loaded is null and measures 0 x 0, so the size check also proves
    // that the file was written.
    EXPECT_EQ(key.size(), QSize(16, 16));
}

TEST_F(ProductSlabReport, OddDefinitionsAndUnits)
{
    // Von Mises alone: heading, note and header, no row.
    solid({{0, 0}, {1, 0}, {1, 1}, {0, 1}})->addPhysicalDefinition(
        definitionOf(new zelk::MaterialVonMises, QStringLiteral("Steel")));
    report->addStructuralDefinitions();
    // The note's text is taken from the recording itself, so this fixes its style and place but
    // not its wording. It is texts[2] because the two headings are texts 0 and 1.
    EXPECT_EQ(report->log(), (Lines{"text7 Structural Definitions", "text8 Flexural", "para",
                                    "text4 " + report->recorder->texts[2].text, "table 0", "para", "line"}));
    EXPECT_EQ(report->table(0).rows.size(), 1);

    // No definition: the heading alone.
    replaceProject();
    report->record();
    report->addStructuralDefinitions();
    EXPECT_EQ(report->log(), Lines{"text7 Structural Definitions"});

    // Imperial units: the capacities in the moment-per-length unit the note names.
    replaceProject();
    // Stays in force until TearDown resets it, so the metric cases have to come earlier in this
    // test.
    clf::UnitTable::setImperialSource([] { return true; });
    zelk::PhysicalDefinition* deck = slabDefinition(0.2, 24, QStringLiteral("Deck"));
    // Sets one capacity apart from the others, so that the row can be searched for its converted
    // value.
    dynamic_cast<zelk::MaterialSquareVoverCriterion*>(deck->material())->setMomentCapacity1Sag(10.0);
    solid({{0, 0}, {1, 0}, {1, 1}, {0, 1}})->addPhysicalDefinition(deck);
    report->record();
    report->addStructuralDefinitions();
    const clf::UnitTable& units = clf::UnitTable::instance();
    const QString capacity = units.formatValue(10.0, 13, 1.0, 'g', 6);
    // Guards the next check: if the conversion left 10 as it was, finding the value in the row
    // would say nothing about units.
    EXPECT_NE(capacity, QStringLiteral("10"));
    EXPECT_TRUE(report->table(0).rows[1].contains(" | " + capacity + " | ")) << report->table(0).rows[1].toStdString();
    EXPECT_TRUE(report->recorder->texts[2].text.contains(units.unitText(13)));
}

// Picture files are numbered by the report. A definition's name appears as text in its row but has
// no part in the path, so names with separators stay out of the file system and two definitions
// called Twin keep separate pictures.
TEST_F(ProductSlabReport, KeyPicturesAreNamedByTheReport)
{
    // Names that are no file names, and two alike.
    const QString names[] = {QStringLiteral("../../escape"), QStringLiteral("a/b"), QStringLiteral("Twin"),
                             QStringLiteral("Twin")};
    double x = 0.0;
    for (const QString& name : names) {
        solid({{x, 0}, {x + 1, 0}, {x + 1, 1}, {x, 1}})->addPhysicalDefinition(slabDefinition(0.25, 0.0, name));
        x += 1.0;
    }
    report->addStructuralDefinitions();
    EXPECT_EQ(report->table(0).rows.mid(1),
              (QStringList{"b: <img Key1.PNG> | ../../escape | 0.25 | 0 | 1 | 1 | 0 | 1 | 1 | 90",
                           "b: <img Key2.PNG> | a/b | 0.25 | 0 | 1 | 1 | 0 | 1 | 1 | 90",
                           "b: <img Key3.PNG> | Twin | 0.25 | 0 | 1 | 1 | 0 | 1 | 1 | 90",
                           "b: <img Key4.PNG> | Twin | 0.25 | 0 | 1 | 1 | 0 | 1 | 1 | 90"}));
    // Where the first picture would have landed had the name been joined to the folder: two levels
    // above it.
    EXPECT_FALSE(QFile::exists(clf::ReportData::pictureFolder() + QStringLiteral("../../escape.PNG")));
}

// ---- free bodies

// A solid on the outline with one contact per face, each carrying the
// given action record (x shear, y normal) over the whole face.
class BodySolid {
public:
    // The corners are given in order without repeating the first, and close() follows the last of
    // them. Face i then runs from corner i to the next one.
    BodySolid(const std::vector<std::pair<double, double>>& outline, const clf::Transformation& motion)
    {
        solid = new dlo::Solid;
        for (const auto& corner : outline)
            solid->addVertex(geometry::Point(corner.first, corner.second, 0.0));
        solid->close();
        solid->setTransformation(motion);
    }
    void load(int face, const clf::Transformation& actions)
    {
        const clf::Point* a = solid->point(face);
        // The remainder closes the outline: on four corners, face 3 runs from corner 3 to (3 + 1)
        // % 4 = 0.
        const clf::Point* b = solid->point((face + 1) % solid->numPoints());
        points.push_back(std::make_unique<geometry::Point>(a->x(), a->y(), 0.0));
        points.push_back(std::make_unique<geometry::Point>(b->x(), b->y(), 0.0));
        // Plain pointers taken from the vector stay good when it grows later, because growth moves
        // the unique_ptrs and not the points they hold.
        geometry::Point* start = points[points.size() - 2].get();
        geometry::Point* end = points.back().get();
        // The actions are copied to the heap because callers pass temporaries, which are gone once
        // the call to load() is over.
        mains.push_back(std::make_unique<dlo::LineContact>(start, end, nullptr, nullptr,
                                                            new clf::Transformation(actions), nullptr));
        contacts.push_back(std::make_unique<clf::LineContact>(start, end));
        // The contact given to the solid shares its end points with the main contact and refers to
        // it as its source; the action record hangs on the main one.
        contacts.back()->setSourceLine(mains.back().get());
        solid->add(contacts.back().get());
    }

    dlo::Solid* solid = nullptr; // owned by the scenario once added

private:
    // The order of these three members matters: they are destroyed from last to first, so the
    // contacts go before the mains they refer to, and both go before their end points.
    std::vector<std::unique_ptr<geometry::Point>> points;
    std::vector<std::unique_ptr<dlo::LineContact>> mains;
    std::vector<std::unique_ptr<clf::LineContact>> contacts;
};

class FailingRenderer : public dlo::SolidRenderer {
public:
    // A null image stands for a picture that could not be drawn.
    QImage render(const dlo::Solid&, int, int, std::vector<QPointF>&) override { return QImage(); }
};

class ProductFreeBodies : public ProductSlabReport {
protected:
    void SetUp() override
    {
        ProductSlabReport::SetUp();
        scenario = loadCases(1).front();
        sliders = std::make_unique<zelktest::SliderForm>();
        folder = clf::ReportData::pictureFolder();
        // Pictures left by an earlier run would satisfy the checks that a file exists and upset
        // the one that Solid2.png does not.
        for (const QString& name : QDir(folder).entryList({QStringLiteral("Solid*.png")}))
            QFile::remove(folder + name);
    }
    void TearDown() override
    {
        // The solids go first, while their contacts still live in bodies and the scenario that
        // lists them is still there; the base class comes last.
        dropSolids();
        bodies.clear();
        sliders.reset();
        ProductSlabReport::TearDown();
    }
    // The solids go before the contacts they refer to.
    void dropSolids()
    {
        // The pointers are collected before the list is cleared and deleted afterwards, so the
        // scenario never lists a solid that is already gone.
        std::vector<clf::Shape*> held;
        for (int i = 0; i < scenario->solids()->count(); ++i)
            held.push_back(scenario->solids()->at(i));
        scenario->solids()->clear();
        for (clf::Shape* shape : held)
            delete shape;
    }
    BodySolid& body(const std::vector<std::pair<double, double>>& outline, double movement)
    {
        // Held by pointer so that the returned reference survives later calls: the test below
        // keeps its first body while two more are added.
        bodies.push_back(std::make_unique<BodySolid>(outline, clf::Transformation(0, 0, movement)));
        scenario->solids()->add(bodies.back()->solid);
        return *bodies.back();
    }

    zelk::Scenario* scenario = nullptr;
    std::unique_ptr<zelktest::SliderForm> sliders;
    QString folder;
    std::vector<std::unique_ptr<BodySolid>> bodies;
};

TEST_F(ProductFreeBodies, MovingSolidsGetAPictureAndAForceTable)
{
    // The movements are 0.1, 0.0 and -0.2. The middle solid stands still and gets neither picture
    // nor table; the negative movement counts like the positive one.
    BodySolid& first = body({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 0.1);
    // Normal 2 on the right face, no shear: normal before shear in the table.
    first.load(0, clf::Transformation(0, 2, 0, 0, 0, 0));
    first.load(1, clf::Transformation(0, 2, 0, 0, 0, 0));
    first.load(2, clf::Transformation(0, 2, 0, 0, 0, 0));
    first.load(3, clf::Transformation(0, 2, 0, 0, 0, 0));
    body({{4, 0}, {8, 0}, {8, 4}, {4, 4}}, 0.0);
    body({{8, 0}, {12, 0}, {12, 4}}, -0.2);
    // With this status the report is expected to set the slider to 0; the next test leaves the
    // status alone and expects no slider call.
    dynamic_cast<zelktest::SolvedScenario*>(scenario)->setStatus(2);

    report->addFreeBodyDiagrams();
    EXPECT_EQ(sliders->sliders, QList<int>{0});
    const Lines& log = report->log();
    EXPECT_EQ(log, (Lines{"text8 Free-Body Diagrams", "text4 " + report->recorder->texts[1].text, "para", "line",
                          "table 0", "table 1", "table 2", "table 3"}));
    EXPECT_EQ(report->recorder->texts[1].text,
              QStringLiteral("(Load Case 1; normal and shear forces are reported as total forces in kN per m width "
                             "which include the effects of water pressures; angles in degrees [clockwise +ve, "
                             "measured from horizontal], distances in m)"));
    EXPECT_EQ(report->table(0).rows, Lines{"b: <img Solid1.png>"});
    // The number in the name is the solid's place in the scenario, so the solid at rest leaves a
    // gap. Tables come in pairs, picture then forces, hence index 2 for the third solid.
    EXPECT_EQ(report->table(2).rows, Lines{"b: <img Solid3.png>"});
    EXPECT_TRUE(QFile::exists(folder + "Solid1.png"));
    EXPECT_FALSE(QFile::exists(folder + "Solid2.png"));
    EXPECT_TRUE(QFile::exists(folder + "Solid3.png"));

    QStringList lists[8];
    QString texts[5];
    // The expected cells are asked from the solid itself, so the test checks how the report
    // arranges the values and not how they are computed.
    first.solid->getReportData(lists[0], lists[1], lists[2], lists[3], lists[4], lists[5], lists[6], lists[7],
                               texts[0], texts[1], texts[2], texts[3], texts[4]);
    const auto& forces = report->table(1);
    EXPECT_EQ(forces.widths, (QList<float>{0.4f, 1, 1, 1, 1, 1, 1, 1}));
    // One header, four faces, the self weight and the sum.
    ASSERT_EQ(forces.rows.size(), 7);
    EXPECT_EQ(forces.rows[0],
              QStringLiteral("h: Face | Start Point (x, y) | End Point (x, y) | Angle (/q/) | Normal (N) | Shear (S) | "
                             "Horizontal Equilibrium Term:     /S.cos/q/ + N.sin/q | "
                             "Vertical Equilibrium Term:     /-S.sin/q/ + N.cos/q"));
    for (int face = 0; face < 4; ++face)
        EXPECT_EQ(forces.rows[face + 1], QStringList({lists[0][face], lists[1][face], lists[2][face], lists[3][face],
                                                      lists[5][face], lists[4][face], lists[6][face], lists[7][face]})
                                             .join(" | ")
                                             .prepend("b: "));
    // Without a difference between normal and shear on this face, the loop above could not tell
    // whether the two columns were swapped.
    EXPECT_NE(lists[5][1], lists[4][1]);
    // The weight stands in the last column, the vertical term, while the sum below fills both the
    // horizontal and the vertical one.
    EXPECT_EQ(forces.rows[5], "b:  |  |  |  |  | Self Weight (kN/m): |  | " + texts[0]);
    EXPECT_EQ(forces.rows[6], "b:  |  |  |  |  | Sum: | " + texts[3] + " | " + texts[4]);
}

TEST_F(ProductFreeBodies, NoPictureNoSolidsNoScenario)
{
    // A picture that cannot be made: one message, heading and note alone.
    body({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 0.1);
    // Both solids move and would need a picture, yet a single message is expected, naming the
    // first.
    body({{4, 0}, {8, 0}, {8, 4}, {4, 4}}, 0.1);
    FailingRenderer failing;
    dlo::Solid::setRenderer(&failing);
    application->lines.clear();
    report->addFreeBodyDiagrams();
    EXPECT_EQ(application->lines, QStringList{"The image for Block1 could not be created."});
    EXPECT_EQ(report->log().size(), 4);
    EXPECT_EQ(report->tableCount(), 0u);
    // A scenario not yet post-processed leaves the slider alone.
    EXPECT_TRUE(sliders->sliders.isEmpty());

    // Unbalanced forces are written as received.
    dlo::Solid::setRenderer(nullptr);
    // Removes the solids alone; their contacts stay in bodies until TearDown. The next body is
    // then the scenario's one solid.
    dropSolids();
    BodySolid& lopsided = body({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 0.1);
    // One loaded face with nothing on the opposite side to balance it.
    lopsided.load(0, clf::Transformation(0, 3, 0, 0, 0, 0));
    report->record();
    captured([&] { report->addFreeBodyDiagrams(); });
    ASSERT_EQ(report->tableCount(), 2u);
    EXPECT_TRUE(report->table(1).rows.last().contains(QStringLiteral("unavailable")));

    // No solids: nothing; no scenario: nothing.
    dropSolids();
    report->record();
    report->addFreeBodyDiagrams();
    EXPECT_TRUE(report->log().isEmpty());
    // A moving solid is put back first, so that the empty log below is due to the missing load
    // case and not to a lack of solids.
    body({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 0.1);
    product->setCurrentLoadCase(nullptr);
    report->record();
    captured([&] { report->addFreeBodyDiagrams(); });
    EXPECT_TRUE(report->log().isEmpty());
}

} // namespace
