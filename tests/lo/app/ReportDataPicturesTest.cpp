// The pictures of the layer's report (through the viewer and the main
// form, none without a viewer), the key pictures of definitions, the
// tables of grid values, and whole reports written by both writers.
#include "ReportFixture.h"

#include "lo/Project.h"

#include "clfbase/Color.h"
#include "clfbase/Exception.h"
#include "eng/AttachedLoad.h"
#include "obj/GridValues.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "shape/StraightLine.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

using lotest::pictureCalls;
using lotest::ReportTest;

// ---- failure mechanism

TEST_F(ReportTest, FailureMechanismPictureTakenFromTheTopUndeformed)
{
    // The second of two scenarios is made current, so a caption that just named the first would
    // fail.
    project->setLoadCaseCount(2);
    project->setCurrentLoadCase(scenario(2));
    // With both a viewer and a main form in place the picture is taken from the screen. The view
    // is saved before it is turned, and the slider goes to 0 before the image is written.
    lotest::PictureViewer viewer;
    lotest::PictureForm form;
    report->addFailureMechanism();
    EXPECT_EQ(pictureCalls(), (QStringList{"saveView", "topView", "zoomAll", "zoomOut", "scaleSlider 0",
                                           "scaleDeformation", "saveImage WexoImageSolved.png png 600 400 1 0"}));
    EXPECT_EQ(report->log(), (QStringList{"table 0", "para"}));
    // The picture lies in the second row, not after the table.
    EXPECT_EQ(report->table(0).rows,
              (QStringList{"h: Failure Mechanism (Scenario 2){6}", "b: <img WexoImageSolved.png>{6}"}));
    EXPECT_EQ(report->table(0).widths, lo::ReportData::equalWidths(6));
    EXPECT_TRUE(QFile::exists(clf::ReportData::pictureFolder() + "WexoImageSolved.png"));
}

TEST_F(ReportTest, FailureMechanismWithoutViewerKeepsTheCellAndMakesNoPicture)
{
    project->setLoadCaseCount(1);
    const QString stale = clf::ReportData::pictureFolder() + "WexoImageSolved.png";
    // The folder need not exist yet, and the old file has to be written before the report runs.
    QDir().mkpath(clf::ReportData::pictureFolder());
    QFile file(stale);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old picture");
    file.close();
    // Drops what the application has logged so far, so the check below sees just the messages of
    // this section.
    application->lines.clear();
    report->addFailureMechanism();
    // An old picture never stands in for the missing one.
    EXPECT_FALSE(QFile::exists(stale));
    // The table still has its picture cell with the file's name, although no such file exists.
    EXPECT_EQ(report->table(0).rows,
              (QStringList{"h: Failure Mechanism (Scenario 1){6}", "b: <img WexoImageSolved.png>{6}"}));
    EXPECT_TRUE(application->lines.isEmpty()) << application->lines.join("\n").toStdString();

    // Without a report scenario the caption names none.
    report->record();
    // The index is reached by reference and outlives the report, which is why it goes back to 0 at
    // the end. -1 stands for no scenario.
    clf::currentLoadCaseIndex() = -1;
    report->addFailureMechanism();
    EXPECT_EQ(report->table(0).rows.front(), QStringLiteral("h: Failure Mechanism{6}"));
    clf::currentLoadCaseIndex() = 0;
}

TEST_F(ReportTest, WithoutAViewerTheMechanismIsDrawnAsAPlan)
{
    project->setLoadCaseCount(1);
    // A 4 x 2 solid in the slab's colour, a sagging line along its
    // diagonal and an unused (white) one across it.
    auto* solid = new clf::Polygon;
    for (const auto& c : {std::make_pair(0.0, 0.0), {4.0, 0.0}, {4.0, 2.0}, {0.0, 2.0}})
        solid->addVertex(new clf::Point(c.first, c.second, 0.0));
    solid->close();
    // The solid receives the colour's address, so the colour is static and stays valid for as long
    // as the solid may refer to it.
    static clf::Color slabColour(200, 200, 160, 255);
    solid->setColorAt(&slabColour, -1, 0);
    scenario(1)->solids()->add(solid);
    auto* sagging = new clf::StraightLine(new clf::Point(0, 0, 0), new clf::Point(4, 2, 0));
    sagging->setColor(clf::Color(227, 43, 50, 255), 1);
    auto* unused = new clf::StraightLine(new clf::Point(0, 2, 0), new clf::Point(4, 0, 0));
    unused->setColor(clf::Color(255, 255, 255, 255), 1);
    scenario(1)->lines()->add(sagging);
    scenario(1)->lines()->add(unused);

    report->addFailureMechanism();
    const QImage plan(clf::ReportData::pictureFolder() + "WexoImageSolved.png");
    // A picture that failed to load has size 0 x 0, so this also stops the test before pixels of
    // an empty image are read.
    ASSERT_EQ(plan.size(), QSize(600, 400));
    // The solid fills the width less the margins, centred; y runs upwards.
    const auto at = [&](double x, double y) { return plan.pixelColor(int(20 + x * 140), int(340 - y * 140)); };
    // At x = 3 the sagging diagonal runs at y = 1.5 and the unused one at 0.5, so y = 1 lies on
    // neither.
    EXPECT_EQ(at(3.0, 1.0), QColor(200, 200, 160)) << "the slab's colour off the lines";
    // Both diagonals cross here, so a white line drawn over the red one would show.
    EXPECT_EQ(at(2.0, 1.0), QColor(227, 43, 50)) << "the sagging line at the middle";
    // This point is on the unused diagonal: drawn in white it would have a red value of 255, not
    // the slab's 200.
    EXPECT_EQ(at(3.0, 0.5).red(), 200) << "no unused line drawn";
    EXPECT_EQ(at(1.0, 0.5), QColor(227, 43, 50)) << "the line a quarter along";
    EXPECT_EQ(plan.pixelColor(5, 5), QColor(Qt::white));
}

TEST_F(ReportTest, OtherApplicationsTakeTheFrontViewAndKeepTheSlider)
{
    // The application's name selects the view: under this one the front view is taken, the
    // deformation slider is left alone and the caption names no scenario, although there is one.
    QCoreApplication::setApplicationName(QStringLiteral("tarno"));
    project->setLoadCaseCount(1);
    lotest::PictureViewer viewer;
    lotest::PictureForm form;
    report->addFailureMechanism();
    EXPECT_EQ(pictureCalls(),
              (QStringList{"saveView", "frontView", "zoomAll", "zoomOut", "saveImage WexoImageSolved.png png 600 400 1 0"}));
    EXPECT_EQ(report->table(0).rows.front(), QStringLiteral("h: Failure Mechanism{6}"));
}

TEST_F(ReportTest, SolvedAndDisplacementPicturesAfterTheText)
{
    lotest::PictureViewer viewer;
    lotest::PictureForm form;
    // Makes the same seven calls as the failure mechanism, which is why the check below starts at
    // the eighth.
    report->addSolvedImage();
    report->addDisplacementsImage();
    EXPECT_EQ(report->log(),
              (QStringList{"image WexoImageSolved.png", "para", "image ImageSolvedDisplacements.png", "para"}));
    // The displacements keep the deformation scale.
    EXPECT_EQ(pictureCalls().mid(7), (QStringList{"saveView", "topView", "zoomAll", "zoomOut",
                                                  "saveImage ImageSolvedDisplacements.png png 600 400 1 0"}));
}

// ---- key pictures

TEST_F(ReportTest, KeyPicturesAreNamedByTheReportInsideTheRunsPictureFolder)
{
    const QString folder = clf::ReportData::pictureFolder();
    // As file names, the first two would lead out of the folder or into a subfolder, and the last
    // two would overwrite each other. The colours differ so that each picture can be traced to its
    // definition.
    const struct {
        const char* name;
        QRgb colour;
    } definitions[] = {{"../outside", qRgb(200, 0, 0)},
                       {"a/b", qRgb(0, 200, 0)},
                       {"Same", qRgb(0, 0, 200)},
                       {"Same", qRgb(200, 200, 0)}};
    // Starts the numbering of the keys, so the first cell below is Key1.
    report->addContent();
    QStringList cells;
    std::vector<QRgb> colours;
    for (const auto& d : definitions) {
        eng::PhysicalDefinition* made = definition(QString::fromUtf8(d.name));
        made->setColor(new clf::Color(qRed(d.colour), qGreen(d.colour), qBlue(d.colour), 255));
        std::unique_ptr<clf::ReportTableCell> key(report->keyCell(made));
        cells << lotest::RecordingGenerator::describe(*key);
        EXPECT_EQ(key->horizontalAlignment(), 1);
        // The definition's own icon, scaled to the size of the key, supplies the colour to compare
        // with. The middle pixel stays clear of whatever is drawn at the edge.
        colours.push_back(made->iconImage().scaled(16, 16).pixel(8, 8));
    }
    EXPECT_EQ(cells, (QStringList{"<img Key1.PNG>", "<img Key2.PNG>", "<img Key3.PNG>", "<img Key4.PNG>"}));
    // Each key shows its own definition, the two of one name included.
    for (int i = 0; i < 4; ++i) {
        const QImage key(folder + QStringLiteral("Key%1.PNG").arg(i + 1));
        ASSERT_FALSE(key.isNull()) << i;
        EXPECT_EQ(key.size(), QSize(16, 16));
        EXPECT_EQ(key.pixel(8, 8), colours[static_cast<std::size_t>(i)]) << i;
    }
    // Without this the two definitions named "Same" could share one picture and still pass the
    // comparison above.
    EXPECT_NE(colours[2], colours[3]);
    EXPECT_FALSE(QFile::exists(folder + "../outside.PNG"));
    EXPECT_FALSE(QFile::exists(folder + "a/b.PNG"));

    // A new report numbers its keys afresh.
    report->record();
    report->addContent();
    std::unique_ptr<clf::ReportTableCell> again(report->keyCell(definition(QStringLiteral("Other"))));
    EXPECT_EQ(lotest::RecordingGenerator::describe(*again), QStringLiteral("<img Key1.PNG>"));
}

// ---- grid values

// A grid of nx columns and ny rows whose values are their positions.
std::unique_ptr<clf::GridValues> numberedGrid(int nx, int ny, int values = -1)
{
    auto grid = std::make_unique<clf::GridValues>(false, 0.0);
    grid->setNx(nx);
    grid->setNy(ny);
    grid->setXOrigin(1.0);
    grid->setYOrigin(2.0);
    grid->setDx(0.5);
    // The negative step makes the rows run downwards from the origin: 2, 1.75, 1.5.
    grid->setDy(-0.25);
    const int count = values < 0 ? nx * ny : values;
    for (int i = 0; i < count; ++i)
        grid->gridValues()->add(new clf::GridValue(i % ny, i / ny, i));
    return grid;
}

TEST_F(ReportTest, GridTablesOfTenColumnsAtMost)
{
    // 25 columns need three tables of 10, 10 and 5. Ten still fit in one, whose caption then
    // carries no page number, and the eleventh opens a second table of its own.
    const struct {
        int columns;
        QStringList captions;
        std::vector<int> valueColumns;
    } cases[] = {
        {25, {"text9 G 1/3", "table 0", "text9 G 2/3", "table 1", "text9 G 3/3", "table 2"}, {10, 10, 5}},
        {7, {"text9 G", "table 0"}, {7}},
        {10, {"text9 G", "table 0"}, {10}},
        {11, {"text9 G 1/2", "table 0", "text9 G 2/2", "table 1"}, {10, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.columns);
        report->record();
        const auto grid = numberedGrid(c.columns, 2);
        // The entry without a grid adds neither a caption nor a table, as the log below shows.
        report->addGridValues({{grid.get(), QStringLiteral("G")}, {nullptr, QStringLiteral("none")}});
        EXPECT_EQ(report->log(), c.captions);
        ASSERT_EQ(report->tableCount(), c.valueColumns.size());
        for (std::size_t t = 0; t < c.valueColumns.size(); ++t) {
            // Cuts off the row's "h: " mark before splitting it into cells. The first cell is the
            // corner, hence one more than the value columns.
            const QStringList header = report->table(t).rows.front().mid(3).split(QStringLiteral(" | "));
            EXPECT_EQ(header.size(), c.valueColumns[t] + 1);
            EXPECT_EQ(header.front(), QStringLiteral("y/\\/x"));
            // Eleven widths on every page, the last one too.
            EXPECT_EQ(report->table(t).widths, lo::ReportData::equalWidths(11));
        }
    }
}

TEST_F(ReportTest, GridTableReadsColumnByColumn)
{
    const auto grid = numberedGrid(11, 3);
    // Columns and pages count from 1 here: with ten columns a page, page 2 of 2 holds column 11
    // alone.
    int first = 11;
    int last = 11;
    int page = 2;
    int pages = 2;
    int perPage = 10;
    report->addGridValuesTable(grid.get(), QStringLiteral("Depth"), first, last, page, pages, perPage);
    EXPECT_EQ(report->log(), (QStringList{"text9 Depth 2/2", "table 0"}));
    // Column 11 lies at 1 + 10 * 0.5; row j of column k is value 3k + j.
    EXPECT_EQ(report->table(0).rows,
              (QStringList{"h: y/\\/x | 6", "b: 2! | 30", "b: 1.75! | 31", "b: 1.5! | 32"}));
    EXPECT_EQ(report->recorder->texts.front().colour, QColor(140, 140, 140));
}

// A grid far from the origin: its first column and row as given, each other
// at its own place from the origin, no two alike.
TEST_F(ReportTest, FarGridPositionsKeepTheirDigits)
{
    const auto grid = numberedGrid(3, 2);
    // Sixteen digits, close to what a double can hold. With six, the usual default, the three
    // columns would all read 4e+06.
    grid->setXOrigin(4000000.123456789);
    grid->setYOrigin(2500000.987654321);
    int first = 1;
    int last = 3;
    int page = 1;
    int pages = 1;
    int perPage = 10;
    report->addGridValuesTable(grid.get(), QStringLiteral("Far"), first, last, page, pages, perPage);
    const QStringList header = report->table(0).rows.front().mid(3).split(QStringLiteral(" | "));
    ASSERT_EQ(header.size(), 4);
    EXPECT_EQ(header[1], QStringLiteral("4000000.123456789"));
    // Reads the text back as a number and expects exactly the computed position, so no digit that
    // matters may be lost in the table.
    for (int k = 1; k < 3; ++k)
        EXPECT_EQ(header[k + 1].toDouble(), grid->xOrigin() + 0.5 * k) << header[k + 1].toStdString();
    EXPECT_TRUE(report->table(0).rows[1].startsWith(QStringLiteral("b: 2500000.987654321! | ")))
        << report->table(0).rows[1].toStdString();
    EXPECT_TRUE(report->table(0).rows[2].startsWith(QStringLiteral("b: 2500000.737654321! | ")))
        << report->table(0).rows[2].toStdString();
}

TEST_F(ReportTest, GridWithMissingValuesRaisesAndWritesNoTable)
{
    // Three columns of two rows need six values, and the grid has five.
    const auto grid = numberedGrid(3, 2, 5);
    try {
        report->addGridValues({{grid.get(), QStringLiteral("Short")}});
        // Reached only if the call returns normally, which would otherwise pass unnoticed.
        ADD_FAILURE() << "no exception";
    } catch (const clf::Exception& exception) {
        EXPECT_STREQ(exception.message(), "Index out of range\n");
    }
    // The caption is written before the values are read, so it is there while the table is not.
    EXPECT_EQ(report->log(), QStringList{"text9 Short"});
}

// ---- whole reports

// Every section of the layer in one report, and a short grid when asked.
class WholeReport : public lo::ReportData {
public:
    // Not owned: the grid has to live until generate returns. Null leaves the section out.
    clf::GridValues* grid = nullptr;
    void addContent() override
    {
        // Comes first because it starts the report's key numbering, before any section can ask for
        // a key.
        lo::ReportData::addContent();
        addAbout();
        addSummary();
        addAnalysisOptions();
        addFailureMechanism();
        addPartialFactors();
        addGeometry();
        addLoads();
        if (grid)
            addGridValues({{grid, QStringLiteral("Grid")}});
    }
};

TEST_F(ReportTest, WholeReportInBothFormats)
{
    const Slab made = slab();
    project->setLoadCaseCount(2);
    auto* load = new eng::AttachedLoad;
    load->setFy(-1.0);
    // Puts a load on one boundary, so that the loads section has something to list.
    made.boundaries[0]->load(load);
    QTemporaryDir folder;
    WholeReport whole;
    // Listed in the order in which addContent calls the sections, because the search below moves
    // forward through the text.
    const QStringList headings{"This report was generated by Quellmarch:ZELK2.3.1.26620", "About this Report",
                               "Summary",        "Analysis Options",  "Failure Mechanism (Scenario 1)",
                               "Partial Factors", "Geometry",          "Boundary Objects",
                               "Loads"};
    for (int format : {clf::ReportData::Html, clf::ReportData::Rtf}) {
        SCOPED_TRACE(format);
        const QString file = folder.filePath(format == clf::ReportData::Html ? "whole.html" : "whole.rtf");
        ASSERT_TRUE(whole.generate(format, file, false));
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QString text = QString::fromLocal8Bit(written.readAll());
        int at = 0;
        for (const QString& heading : headings) {
            // Searches from the place of the heading before, so a heading in the wrong order is
            // not found. After a miss the position stays, and the remaining headings are still
            // looked for.
            const int found = text.indexOf(heading, at);
            EXPECT_GE(found, 0) << heading.toStdString();
            if (found >= 0)
                at = found;
        }
    }

    // Without a current project the sections that read it write nothing.
    application->setProject(nullptr);
    EXPECT_TRUE(whole.generate(clf::ReportData::Rtf, folder.filePath("none.rtf"), false));
    // The project is made current again, since the last report below and the end of the test
    // expect it.
    application->setProject(project);

    // A grid short of values fails the report, which answers false.
    const auto grid = numberedGrid(3, 2, 5);
    // The exception that addGridValues raises for the missing value must not leave generate: it
    // answers false, and no half-written file stays behind.
    whole.grid = grid.get();
    EXPECT_FALSE(whole.generate(clf::ReportData::Rtf, folder.filePath("short.rtf"), false));
    EXPECT_FALSE(QFile::exists(folder.filePath("short.rtf")));
}

} // namespace
