// The group-code writer and the project's geometry as an R2000 drawing:
// exact texts against golden files, and the file read back by ezdxf.

#include "dxf/DxfTestSupport.h"
#include "kernel/project/ProjectTestSupport.h"

#include "clfbase/Exception.h"
#include "dxf/DxfGeneral.h"
#include "dxf/UnitName.h"
#include "dxf/WriterA.h"
#include "kernelObj/Prototype.h"
#include "shape/Circle.h"
#include "shape/ConstructionLine.h"
#include "shape/CurveLine.h"
#include "shape/MultiArc.h"
#include "shape/Point.h"
#include "shape/PolyLine.h"
#include "shape/Polygon.h"
#include "shape/SingleArc.h"
#include "shape/StraightLine.h"
#include "shape/Triangle.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <functional>

using namespace dxftest;
using namespace projecttest;

namespace {

// The two lines of each group written by the calls.
QStringList groups(const std::function<void(dxf::WriterA&)>& calls)
{
    // The temporary folder deletes itself and its contents when the function returns, so the text
    // must be read before that.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("g.dxf"));
    {
        // The inner block ends the writer's life before the file is read. close() has to report
        // success, or the text on disk may be incomplete.
        dxf::WriterA writer(path);
        EXPECT_FALSE(writer.openFailed());
        calls(writer);
        EXPECT_TRUE(writer.close());
    }
    // A text that ends in a newline leaves one empty string at the end of the split. It is dropped
    // so that codes stand at even indexes, values at odd ones, and the size is twice the number of
    // groups.
    QStringList lines = readText(path).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A DXF drawing writer whose table writers a test can call on its own writer.
class RecordWriter : public dxf::DxfGeneral {
public:
    // Points the inherited writer_ at a writer the caller owns, so that single records can be
    // written without ExportFile() and the whole drawing around them.
    void attach(dxf::WriterA* writer) { writer_ = writer; }
};

QStringList recordGroups(const std::function<void(RecordWriter&)>& calls)
{
    // The writer lives on the stack of groups(). The pointer to it is cleared before records is
    // destroyed at the end of the lambda, so the base class destructor does not find a writer that
    // belongs to someone else.
    return groups([&](dxf::WriterA& writer) {
        RecordWriter records;
        records.attach(&writer);
        calls(records);
        records.attach(nullptr);
    });
}

// A point kind derived from the model point (as calculation, force and
// vover points are): not written.
class DerivedPoint : public clf::Point {
public:
    using clf::Point::Point;
};

} // namespace

TEST(DxfGroupWriter, CodeLinesRealsHexAndHandles)
{
    // Group codes are right-aligned in three columns and longer codes keep all their digits: 5
    // becomes "  5", 1000 stays "1000". The searched texts further down rely on this padding.
    const struct {
        int code;
        const char* text;
    } codes[] = {{5, "  5"}, {62, " 62"}, {100, "100"}, {1000, "1000"}, {0, "  0"}};
    for (const auto& row : codes)
        EXPECT_EQ(dxf::Writer::codeText(row.code), row.text);

    // The expected texts fit sixteen decimals with the trailing zeros cut back to at least one
    // digit. So 286.3055555555555 shows the digits of its binary value, 1e20 has no exponent, and
    // -1e-17 rounds to zero but keeps its sign.
    const struct {
        double value;
        const char* text;
    } reals[] = {{1.0, "1.0"},
                 {-2.25, "-2.25"},
                 {1e20, "100000000000000000000.0"},
                 {286.3055555555555, "286.3055555555554861"},
                 {-1e-17, "-0.0"},
                 {1e-17, "0.0"},
                 {0.0, "0.0"},
                 {0.5, "0.5"},
                 {0.03937007874016, "0.03937007874016"}};
    for (const auto& row : reals)
        EXPECT_EQ(dxf::Writer::realText(row.value), row.text) << row.value;
    // The largest magnitudes need far more than 256 characters.
    const std::string largest = dxf::Writer::realText(-1.7976931348623157e308);
    // One minus sign, 309 digits before the point and ".0" make 1 + 309 + 2 = 312 characters.
    EXPECT_EQ(largest.size(), 312u);
    EXPECT_EQ(largest.substr(0, 4), "-179");
    EXPECT_EQ(largest.substr(largest.size() - 2), ".0");

    EXPECT_EQ(dxf::Writer::hexText(255), "FF");
    EXPECT_EQ(dxf::Writer::hexText(65535), "FFFF");
    EXPECT_EQ(dxf::Writer::hexText(0), "0");

    // Free handles count up from hexadecimal 30. The order of the calls matters: the fixed handle
    // 10 stands between two free ones, and the second of these must still be 31.
    const QStringList handles = groups([](dxf::WriterA& w) {
        w.writeHandle(5);
        w.tableLayerEntry(0x10);
        w.writeHandle(5);
        w.blockBegin(0x1C);
        w.blockBegin(0x20);
    });
    // Indexes count lines, two to a group: the first handle is at 0, the four groups of the layer
    // entry at 2 to 9, the next handle at 10, the first block at 12 to 21, and the second block
    // fills the rest.
    EXPECT_EQ(handles.mid(0, 2), QStringList({"  5", "30"}));
    EXPECT_EQ(handles.mid(2, 4), QStringList({"  0", "LAYER", "  5", "10"})) << "a fixed handle moves nothing";
    EXPECT_EQ(handles.mid(10, 2), QStringList({"  5", "31"}));
    EXPECT_EQ(handles.mid(12, 10), QStringList({"  0", "BLOCK", "  5", "1C", "100", "AcDbEntity", " 67", "1", "  8", "0"}));
    EXPECT_EQ(handles.mid(22).indexOf(QStringLiteral(" 67")), -1) << "67 only for the paper space block";
}

TEST(DxfGroupWriter, NullTextWritesNothingAndSaysSo)
{
    testing::internal::CaptureStderr();
    const QStringList lines = groups([](dxf::WriterA& w) {
        w.writeChars(1, nullptr);
        w.writeInt(70, -3);
    });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Null String\n");
    // The null text drops its code line together with its value. A code line left alone would
    // shift the later pairs by one line, and a reader would take values for codes.
    EXPECT_EQ(lines, QStringList({" 70", "-3"}));
}

TEST(DxfGroupWriter, UnitNames)
{
    // Both edges are probed: 20 still has a name, while its neighbour 21 and the negative -1 give
    // "unknown" instead of an index outside the names.
    const struct {
        int code;
        const char* name;
    } rows[] = {{0, "unitless"}, {4, "millimeters"}, {6, "meters"}, {18, "astronomical"},
                {19, "light years"}, {20, "parsecs"}, {21, "unknown"}, {-1, "unknown"}};
    for (const auto& row : rows)
        EXPECT_EQ(dxf::unitName(row.code), QLatin1String(row.name)) << row.code;
}

TEST(DxfGroupWriter, LayerAndLineTypeRecordsCheckTheirValues)
{
    testing::internal::CaptureStderr();
    const QStringList zero = recordGroups([](RecordWriter& r) {
        // The colours 0 and 256 lie just outside 1 to 255, and both are replaced by 7 with a
        // message. The third layer has no name, which is reported on standard error and not
        // thrown.
        r.ExportLayer({QStringLiteral("DefPoints"), 0}, dxf::AttributesRecord(QString(), 0, -1, QString()));
        r.ExportLayer({QStringLiteral("walls"), 0}, dxf::AttributesRecord(QString(), 256, 5, QString()));
        r.ExportLayer({QString(), 0}, dxf::AttributesRecord());
    });
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Layer color cannot be 0. Changed to 7.\nLayer color cannot be 256. Changed to 7.\n"
              "dxf::DxfGeneral::ExportLayer: Layer name must not be empty\n");
    // Ten groups make the 20 lines of the first record. An empty line type is written as BYLAYER,
    // and the width -1 leaves out group 370, which the second record has with its width of 5.
    EXPECT_EQ(zero.mid(0, 20),
              QStringList({"  0", "LAYER", "  5", "30", "100", "AcDbSymbolTableRecord", "100", "AcDbLayerTableRecord",
                           "  2", "DefPoints", " 70", "0", " 62", "7", "  6", "BYLAYER", "290", "0", "390", "F"}));
    // Twenty lines skip the first record, and twelve more skip the six groups that come before the
    // colour.
    EXPECT_EQ(zero.mid(20 + 12, 6), QStringList({" 62", "7", "  6", "BYLAYER", "370", "5"})) << "no 290 for walls";

    testing::internal::CaptureStderr();
    const QStringList dashed = recordGroups([](RecordWriter& r) { r.ExportLineType({QStringLiteral("DASHED"), 0}); });
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "dxflib warning: dxf::DxfGeneral::ExportLineType: Unknown Line Type\n");
    EXPECT_EQ(dashed.size(), 12);
    EXPECT_EQ(dashed.mid(8), QStringList({"  2", "DASHED", " 70", "0"}));

    const QStringList block = recordGroups([](RecordWriter& r) {
        dxf::BlockRecord model;
        model.name = QStringLiteral("*MODEL_SPACE");
        r.ExportBlock(model);
    });
    // The model space block has the fixed handle 20; a block that drew a free handle would show 30
    // here.
    EXPECT_EQ(block.mid(2, 2), QStringList({"  5", "20"}));
}

class DrawingExport : public ProjectTest {
protected:
    QString exported(const QString& name, clf::Project* project)
    {
        const QString path = folder.filePath(name);
        dxf::DxfGeneral drawing;
        drawing.ExportFile(path, project);
        return path;
    }
    // The value line after the first group of the code at or after the line.
    static QString valueAfter(const QStringList& lines, const QString& code, const QString& value, const QString& next)
    {
        // Both loops step by two, so they compare codes with codes and not with values that look
        // like one. The search for the next code does not stop at the end of a record, so that
        // code must occur in the wanted record. With no match the result is empty, which fails
        // against the expected text.
        for (int i = 0; i + 3 < lines.size(); i += 2)
            if (lines[i] == code && lines[i + 1] == value)
                for (int j = i + 2; j + 1 < lines.size(); j += 2)
                    if (lines[j] == next)
                        return lines[j + 1];
        return QString();
    }
    static clf::Point* point(clf::Part* part, double x, double y)
    {
        // The caller gets the same object that the part holds, so several shapes can share one
        // point as their common corner.
        auto* made = new clf::Point(x, y, 0.0);
        part->addShape(made);
        return made;
    }
    // One shape of each kind the writer knows, and those it skips.
    clf::Project* everyShape()
    {
        clf::Project* project = freshProject();
        auto* part = new clf::Part;
        project->parts()->add(part);
        point(part, 1.5, 2.0);
        // No other shape here has the coordinates (7, 7), so the test can search the text for that
        // pair to show that this point was left out.
        auto* derived = new DerivedPoint(7.0, 7.0, 0.0);
        part->addShape(derived);
        part->addShape(new clf::StraightLine(geometry::Point(10, 0, 0), geometry::Point(20, 5, 0)));

        auto* square = new clf::Polygon;
        std::vector<clf::Point*> corners{point(part, 0, 0), point(part, 4, 0), point(part, 4, 4), point(part, 0, 4)};
        std::vector<clf::Line*> edges;
        for (int i = 0; i < 4; ++i) {
            // The remainder closes the ring: edge 3 runs from corner 3 back to corner 0. Edge i
            // starts at corner i, so both lists go to the polygon in the same order.
            edges.push_back(new clf::StraightLine(corners[i], corners[(i + 1) % 4]));
            part->addShape(edges.back());
        }
        square->setVerticesAndEdges(corners, edges);
        part->addShape(square);

        auto* triangle = dynamic_cast<clf::Triangle*>(clf::Prototype::createByClassName(QStringLiteral("clf::Triangle")));
        // Each call passes null as the point to replace. The corners are expected in the drawing
        // in the order in which they are given here.
        for (clf::Point* corner : {point(part, 30, 0), point(part, 31, 0), point(part, 30, 1)})
            triangle->replacePoint(nullptr, corner);
        part->addShape(triangle);

        auto* circle = new clf::Circle;
        part->addShape(circle);
        circle->setRadius(0.5);
        circle->setCentre(point(part, 5, 5));

        // The third point, about (2.707, 2.707), lies at 45 degrees on the circle of radius 1
        // about (2, 2). It selects the short way from (3, 2) to (2, 3), read back as an arc from 0
        // to 90 degrees.
        const double r = std::sqrt(0.5);
        part->addShape(new clf::SingleArc(geometry::Point(3, 2, 0), geometry::Point(2, 3, 0),
                                          geometry::Point(2 + r, 2 + r, 0)));

        auto* chain = new clf::PolyLine;
        part->addShape(chain);
        clf::Point* a = point(part, 40, 0);
        clf::Point* b = point(part, 41, 0);
        clf::Point* c = point(part, 41, 2);
        // The two lines share the point b, so the polyline of two lines is expected with three
        // vertices, not four.
        auto* ab = new clf::StraightLine(a, b);
        auto* bc = new clf::StraightLine(b, c);
        part->addShape(ab);
        part->addShape(bc);
        chain->appendLine(ab);
        chain->appendLine(bc);

        part->addShape(new clf::CurveLine(point(part, 50, 0), point(part, 51, 1), point(part, 52, 0)));
        part->addShape(new clf::MultiArc);
        // This line is not added to the part, yet the test expects exactly one XLINE from it.
        // Creating it while the project is there is enough.
        new clf::ConstructionLine(geometry::Point(1, 1, 0), geometry::Point(5, 3, 0), false);
        return project;
    }
};

TEST_F(DrawingExport, EmptyProjectMatchesItsGoldenFile)
{
    const QString text = readText(exported(QStringLiteral("empty.dxf"), freshProject()));
    // With this variable set, the golden file is replaced before the comparison, which then
    // compares the text with itself. In such a run only the literal checks below can fail.
    if (qEnvironmentVariableIsSet("ZELK_WRITE_GOLDEN"))
        writeText(dataPath(QStringLiteral("empty.dxf")), text);
    EXPECT_EQ(text, readText(dataPath(QStringLiteral("empty.dxf"))));
    const QStringList lines = text.split(QLatin1Char('\n'));
    EXPECT_EQ(lines.mid(0, 12), QStringList({"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1015",
                                             "  9", "$HANDSEED", "  5", "FFFF"}));
    EXPECT_EQ(valueAfter(lines, "  2", "*Active", " 12"), "286.3055555555554861");
    // The view port takes the first free handle, 30. With no entities in between, the dictionary
    // entries follow directly with 31, 32 and 33, while the layer has its fixed handle 10.
    EXPECT_EQ(valueAfter(lines, "  0", "VPORT", "  5"), "30");
    EXPECT_EQ(valueAfter(lines, "  2", "0", " 62"), "250");
    EXPECT_EQ(valueAfter(lines, "  2", "0", "  6"), "CONTINUOUS");
    EXPECT_EQ(valueAfter(lines, "  0", "LAYER", "  5"), "10");
    EXPECT_EQ(valueAfter(lines, "  3", "AcDbVariableDictionary", "350"), "31");
    EXPECT_EQ(valueAfter(lines, "  3", "HIDETEXT", "350"), "32");
    EXPECT_EQ(valueAfter(lines, "  3", "DIMASSOC", "350"), "33");
    // The entries above name the handles 32 and 33; here the objects behind those handles are
    // looked up by handle and their values checked.
    EXPECT_EQ(valueAfter(lines, "  5", "32", "  1"), "2");
    EXPECT_EQ(valueAfter(lines, "  5", "33", "  1"), "1");
    for (const char* handle : {"20", "21", "1C", "1D", "24", "25"})
        EXPECT_TRUE(text.contains(QStringLiteral("\n  5\n%1\n100\nAcDbEntity\n").arg(QLatin1String(handle))))
            << handle;
    EXPECT_TRUE(text.contains(QStringLiteral("  5\n1C\n100\nAcDbEntity\n 67\n1\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("  5\n1D\n100\nAcDbEntity\n 67\n1\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("  0\nENDSEC\n  0\nEOF\n")));
}

TEST_F(DrawingExport, OneLineTakesTheFirstEntityHandleWithWholeCoordinates)
{
    clf::Project* project = freshProject();
    auto* part = new clf::Part;
    project->parts()->add(part);
    part->addShape(new clf::StraightLine(geometry::Point(10, 0, 0), geometry::Point(0, 2.5, 0)));
    const QString text = readText(exported(QStringLiteral("line.dxf"), project));
    // The handle is 31 because the view port already took 30. Entity coordinates are written
    // without a trailing ".0", unlike the reals of realText(). Colour 256, width -1 and BYLAYER
    // leave the look to the layer.
    EXPECT_TRUE(text.contains(QStringLiteral(
        "  0\nLINE\n  5\n31\n100\nAcDbEntity\n100\nAcDbLine\n  8\nmainlayer\n 62\n256\n370\n-1\n  6\nBYLAYER\n"
        " 10\n10\n 20\n0\n 30\n0\n 11\n0\n 21\n2.5\n 31\n0\n")))
        << text.toStdString();
    // The one entity pushes the dictionary entry from 31, its handle in the empty drawing, to 32.
    EXPECT_EQ(valueAfter(text.split(QLatin1Char('\n')), "  3", "AcDbVariableDictionary", "350"), "32");
}

TEST_F(DrawingExport, EveryShapeKindMatchesItsGoldenFileAndEzdxfReadsIt)
{
    const QString path = exported(QStringLiteral("shapes.dxf"), everyShape());
    const QString text = readText(path);
    if (qEnvironmentVariableIsSet("ZELK_WRITE_GOLDEN"))
        writeText(dataPath(QStringLiteral("shapes.dxf")), text);
    EXPECT_EQ(text, readText(dataPath(QStringLiteral("shapes.dxf"))));
    EXPECT_FALSE(text.contains(QStringLiteral("\n7\n 20\n7\n"))) << "the derived point is not written";
    EXPECT_TRUE(text.contains(QStringLiteral("AcDbXline")));

    // The skip leaves the test here, after the golden comparison, so the exact text is checked on
    // machines without ezdxf too.
    if (!haveEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed (scripts/install-deps.sh installs it)";
    for (const QString& file : {path, dataPath(QStringLiteral("empty.dxf"))}) {
        const ToolRun run = ezdxfSummary(file);
        ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
        EXPECT_TRUE(run.output.contains(QStringLiteral("version AC1015\n")));
        EXPECT_TRUE(run.output.contains(QStringLiteral("audit errors 0\n"))) << run.output.toStdString();
    }
    const QStringList summary = ezdxfSummary(path).output.split(QLatin1Char('\n'));
    const QStringList expected = {
        "POINT mainlayer 1.5,2,0",
        "LINE mainlayer 10,0,0 20,5,0",
        "LWPOLYLINE mainlayer closed 0,0 4,0 4,4 0,4",
        "LWPOLYLINE mainlayer closed 30,0 31,0 30,1",
        "CIRCLE mainlayer 5,5,0 0.5",
        "ARC mainlayer 2,2,0 1 0 90",
        "LWPOLYLINE mainlayer open 40,0 41,0 41,2",
    };
    // Only the presence of each line is checked, so further entities in the summary do not fail
    // here; the golden file covers them.
    for (const QString& line : expected)
        EXPECT_TRUE(summary.contains(line)) << line.toStdString() << "\n" << summary.join('\n').toStdString();
    const QStringList xlines = summary.filter(QRegularExpression(QStringLiteral("^XLINE ")));
    ASSERT_EQ(xlines.size(), 1);
    // The summary line splits into kind, layer, base point and direction, so the base is part 2
    // and the direction part 3.
    const QStringList parts = xlines.first().split(QLatin1Char(' '));
    const QStringList direction = parts.at(3).split(QLatin1Char(','));
    // From (1, 1) to (5, 3) the step is (4, 2), which has the unit vector (2, 1) / sqrt(5), about
    // (0.894, 0.447).
    EXPECT_NEAR(direction.at(0).toDouble(), 2 / std::sqrt(5.0), 1e-9);
    EXPECT_NEAR(direction.at(1).toDouble(), 1 / std::sqrt(5.0), 1e-9);
    const QStringList base = parts.at(2).split(QLatin1Char(','));
    // Any point of the line may serve as its base, so only the slope of one half through (1, 1) is
    // checked: (y - 1) * 2 = x - 1.
    EXPECT_NEAR((base.at(1).toDouble() - 1) * 2, base.at(0).toDouble() - 1, 1e-9) << "the base lies on the line";
}

TEST_F(DrawingExport, AFolderThatDoesNotExistGives1025)
{
    clf::Project* project = freshProject();
    try {
        dxf::DxfGeneral drawing;
        drawing.ExportFile(folder.filePath(QStringLiteral("missing/x.dxf")), project);
        // FAIL() records the failure and returns from the test; it does not throw, so the handler
        // below does not see it.
        FAIL() << "no exception";
    } catch (const clf::Exception& error) {
        EXPECT_EQ(error.code(), 1025);
        EXPECT_STREQ(error.message(), "Could not open DXF file for writing. Please select a different location.");
    }
}
