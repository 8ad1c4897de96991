// The ASCII DXF reader: the count lines of a drawing of every kind, units,
// polylines, construction lines, refused files, a round trip through the
// R2000 export, and hostile input that must end in a message or the shapes
// read so far.

#include "dxf/DxfTestSupport.h"
#include "kernel/project/ProjectTestSupport.h"

#include "clfbase/Exception.h"
#include "dxf/DxfBuffer.h"
#include "dxf/DxfGeneral.h"
#include "dxf/EntityList.h"
#include "geometry/IntersectLine.h"
#include "geometry/PointShape.h"
#include "kernel/Settings.h"
#include "shape/Circle.h"
#include "shape/ConstructionLine.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "shape/SingleArc.h"
#include "shape/StraightLine.h"

#include <QRandomGenerator>

#include <cmath>
#include <cstring>
#include <memory>

using namespace dxftest;
using namespace projecttest;

namespace {

// One read of a text or a file: the answer, the message, the shapes.
struct Read {
    bool answer = false;
    QString message;
    std::unique_ptr<dxf::EntityList> entities;

    // Formats each line as "x1,y1-x2,y2 layer" in list order, so the expected lists also fix the
    // order in which shapes are added. A minus sign follows the separator directly: "-1,0--3,2 "
    // runs from (-1,0) to (-3,2), and the blank at its end is an empty layer name. Numbers go
    // through QString's default format with six significant digits, so finer differences do not
    // show here.
    QStringList lines() const
    {
        QStringList result;
        for (geometry::IntersectShape* shape : entities->shapes())
            if (auto* line = dynamic_cast<geometry::IntersectLine*>(shape))
                result << QStringLiteral("%1,%2-%3,%4 %5")
                              .arg(line->firstPoint()->x())
                              .arg(line->firstPoint()->y())
                              .arg(line->lastPoint()->x())
                              .arg(line->lastPoint()->y())
                              .arg(line->layer());
        return result;
    }
    // The same for points, as "x,y layer". Shapes that fail the cast are passed over, so a list
    // holding both kinds can be checked one kind at a time.
    QStringList points() const
    {
        QStringList result;
        for (geometry::IntersectShape* shape : entities->shapes())
            if (auto* point = dynamic_cast<geometry::PointShape*>(shape))
                result << QStringLiteral("%1,%2 %3").arg(point->x()).arg(point->y()).arg(point->layer());
        return result;
    }
};

// What the reader answered, said and read.
Read taken(dxf::DxfBuffer& reader, bool answer)
{
    // The reader comes by reference and the read, being an argument of the call, has finished
    // before this body starts. Message and entities are therefore those after the read.
    Read read;
    read.answer = answer;
    read.message = reader.message();
    read.entities = reader.takeEntities();
    return read;
}

// Each call has its own reader, so nothing kept inside one read can reach the next. An exception
// from readData passes straight through to the caller, which the tests of the unit declaration
// rely on.
Read readBytes(const QByteArray& text)
{
    dxf::DxfBuffer reader;
    return taken(reader, reader.readData(text));
}

Read readFile(const QString& path)
{
    dxf::DxfBuffer reader;
    return taken(reader, reader.readDxf(path));
}

// Group pairs as a drawing's lines: "0", "SECTION", ... with an ENTITIES
// section around the entity pairs and a header before it.
QByteArray drawing(const QByteArray& header, const QByteArray& entities)
{
    // The parts are joined as they are, so a header or entity text that is not empty has to end in
    // a newline. Without it the following "0" would stick to the last value and shift all later
    // pairs.
    return "0\nSECTION\n2\nHEADER\n" + header + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entities +
           "0\nENDSEC\n0\nEOF\n";
}

// A line from (1000,0) to (2000,0) on layer "0". Many tests put it behind the entity under test:
// if it comes out unharmed, the reader has found its way back to the next entity.
const QByteArray line1000 = "0\nLINE\n8\n0\n10\n1000\n20\n0\n11\n2000\n21\n0\n";

// Fixture of the reader tests. It adds two helpers for construction lines, which are looked up in
// the current project and not in the entity list a read returns.
class Reader : public ProjectTest {
protected:
    void TearDown() override
    {
        // The settings are one shared instance, and an ASSERT that fails in an imperial row leaves
        // its test at once. Resetting here keeps feet from leaking into the next test.
        clf::Settings::instance()->setIsImperialUnits(false);
        ProjectTest::TearDown();
    }
    // The construction lines of the current project.
    static std::vector<clf::ConstructionLine*> constructionLines()
    {
        // Without a project, or without a part for construction lines, the answer is an empty
        // vector. The pointers are borrowed from the project's part and must not be used once that
        // project is gone.
        std::vector<clf::ConstructionLine*> lines;
        clf::Project* project = application()->currentProject();
        if (clf::Part* part = project ? project->constructionLinesPart() : nullptr)
            for (auto it = part->allShapes()->begin(); !it.atEnd(); it.next())
                if (auto* line = dynamic_cast<clf::ConstructionLine*>(it.current()))
                    lines.push_back(line);
        return lines;
    }
    // Whether the line runs through the point, parallel to the direction.
    static bool through(const clf::ConstructionLine* line, const geometry::Point& point, double dx, double dy)
    {
        // Two cross products with the line's direction u: the first vanishes if the wanted
        // direction is parallel, the second if the point lies on the line. For a line through
        // (1,1) and (5,3), u is (4,2), and the direction (2,1) gives 4*1 - 2*2 = 0. Dividing the
        // offset by the length of u would give the distance, so scaling the tolerance by that
        // length keeps the limit at 1e-9 however far apart the two points are. Coinciding points
        // give 0 < 0, hence false. z is ignored.
        const geometry::Point& a = *line->firstPoint();
        const geometry::Point& b = *line->lastPoint();
        const double ux = b.x() - a.x(), uy = b.y() - a.y();
        const double cross = ux * dy - uy * dx;
        const double offset = (point.x() - a.x()) * uy - (point.y() - a.y()) * ux;
        return std::fabs(cross) < 1e-9 * std::hypot(ux, uy) && std::fabs(offset) < 1e-9 * std::hypot(ux, uy);
    }
};

} // namespace

TEST_F(Reader, EveryKindIsCountedAndTheZeroLengthLineGivesNoShape)
{
    freshProject();
    const Read read = readFile(dataPath(QStringLiteral("reader/mixed.dxf")));
    ASSERT_TRUE(read.answer);
    // The whole text is compared, so the order of the count lines matters as well as the numbers.
    // It counts three LINEs, while the list below has just two segments on layer "edges": counted
    // does not mean that a shape was made.
    EXPECT_EQ(read.message, "Identified 2 DXF Point(s) available for import\n"
                            "Identified 3 DXF Line(s) available for import\n"
                            "Identified 1 DXF Polyline(s) available for import\n"
                            "Identified 1 DXF Polygon(s) available for import\n"
                            "1 DXF Spline(s) ignored\n"
                            "1 DXF Circle(s) ignored\n"
                            "1 DXF Arc(s) ignored\n"
                            "Identified 1 DXF Text string(s) available for import\n"
                            "Identified 1 construction line(s) available for import\n"
                            "2 unrecognised object(s) ignored\n");
    EXPECT_EQ(read.points(), QStringList({"1,2 WALL", "3.5,4 0"}));
    EXPECT_EQ(read.lines(), QStringList({"0,0-10,0 edges", "10,0-10,5 edges", "0,0-4,0 slab", "4,0-4,3 slab",
                                         "0,3-4,3 slab", "0,0-0,3 slab", "1,1-2,1 hole", "2,1-2,2 hole"}));
    EXPECT_EQ(read.entities->unitsCode(), 6);
    // Text contents do not come back with the entities; they are fetched through the free function
    // dxfTexts.
    EXPECT_TRUE(dxf::dxfTexts().contains(QStringLiteral("Slab A")));
    // The XLINE: through its base along its direction, owned by the project.
    const std::vector<clf::ConstructionLine*> lines = constructionLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(through(lines.front(), geometry::Point(1, 2, 0), 0, 1));
}

TEST_F(Reader, DrawingsWrittenByEzdxfInBothVersionsAndLineEnds)
{
    freshProject();
    const Read r12 = readFile(dataPath(QStringLiteral("reader/r12.dxf")));
    ASSERT_TRUE(r12.answer);
    EXPECT_EQ(r12.message, "Identified 2 DXF Point(s) available for import\n"
                           "Identified 3 DXF Line(s) available for import\n"
                           "Identified 1 DXF Polygon(s) available for import\n"
                           "1 DXF Circle(s) ignored\n"
                           "1 DXF Arc(s) ignored\n"
                           "Identified 1 DXF Text string(s) available for import\n"
                           "1 unrecognised object(s) ignored\n");
    // Code 0 is what a drawing without a unit declaration reports.
    EXPECT_EQ(r12.entities->unitsCode(), 0);
    // The last three entries form a closed triangle, so the side back to its first corner is among
    // them.
    EXPECT_EQ(r12.lines(), QStringList({"0,0-1000,0 0", "1000,0-1000,500 0", "0,0-10,0 0", "10,0-10,10 0",
                                        "0,0-10,10 0"}));
    EXPECT_EQ(r12.points(), QStringList({"1,2 0", "3,4 WALL"}));

    const Read lf = readFile(dataPath(QStringLiteral("reader/r2000.dxf")));
    const Read crlf = readFile(dataPath(QStringLiteral("reader/r2000-crlf.dxf")));
    ASSERT_TRUE(lf.answer);
    EXPECT_EQ(lf.message, "Identified 2 DXF Point(s) available for import\n"
                          "Identified 3 DXF Line(s) available for import\n"
                          "Identified 1 DXF Polyline(s) available for import\n"
                          "Identified 1 DXF Polygon(s) available for import\n"
                          "1 DXF Spline(s) ignored\n"
                          "1 DXF Circle(s) ignored\n"
                          "1 DXF Arc(s) ignored\n"
                          "Identified 1 DXF Text string(s) available for import\n"
                          "Identified 1 construction line(s) available for import\n"
                          "2 unrecognised object(s) ignored\n");
    // The file with CRLF line ends is measured against the one with LF, not against a text of its
    // own. A carriage return left on a value would show up here, for instance at the end of a
    // layer name.
    EXPECT_EQ(crlf.message, lf.message);
    EXPECT_EQ(crlf.lines(), lf.lines());
    EXPECT_EQ(lf.entities->unitsCode(), 6);
    EXPECT_EQ(lf.lines().size(), 9);
}

TEST_F(Reader, RefusedFiles)
{
    // The first row gives its length, 18 letters and blanks plus four control bytes, because the
    // text holds a zero byte at which QByteArray would otherwise stop. The word SECTION behind it
    // must not rescue the file. The second row has well-formed pairs but no SECTION.
    const struct {
        QByteArray text;
        const char* message;
    } rows[] = {
        {QByteArray("AutoCAD Binary DXF\r\n\x1a\0", 22) + "SECTION", "Cannot read binary DXF file; please convert to ASCII DXF and try again."},
        {"0\nLINE\n10\n1\n", "Failed to import DXF. Invalid file."},
        {"", "Failed to import DXF. Invalid file."},
    };
    for (const auto& row : rows) {
        const Read read = readBytes(row.text);
        EXPECT_FALSE(read.answer) << row.message;
        EXPECT_EQ(read.message, QLatin1String(row.message));
    }
    // The text has no ENTITIES section either: a drawing without entities is accepted, not
    // refused.
    EXPECT_TRUE(readBytes("0\nsection\n0\nEOF\n").answer) << "SECTION in any case";

    // Files that cannot be read say so.
    const QString empty = folder.filePath(QStringLiteral("empty.dxf"));
    // A null QString leaves a file of no bytes, so the three paths below are an empty file, a
    // directory and a name that does not exist. Just the start of the message is compared, as the
    // rest may differ between them.
    writeText(empty, QString());
    for (const QString& path : {empty, folder.path(), folder.filePath(QStringLiteral("none.dxf"))}) {
        const Read read = readFile(path);
        EXPECT_FALSE(read.answer) << path.toStdString();
        EXPECT_TRUE(read.message.startsWith(QStringLiteral("Failed to import DXF."))) << read.message.toStdString();
    }

    // The value of $INSUNITS is expected under group code 70. Under 71 the read ends in an
    // exception instead of a false answer and a message, so callers have to be ready for both ways
    // of failing.
    try {
        readBytes(drawing("9\n$INSUNITS\n71\n4\n", line1000));
        ADD_FAILURE() << "no exception";
    } catch (const clf::Exception& error) {
        EXPECT_EQ(error.code(), 4001);
        EXPECT_STREQ(error.message(), "Invalid DXF unit declaration");
    }
}

TEST_F(Reader, UnitsConvertCoordinatesWhileTheyAreRead)
{
    // This is the US survey foot, 1200/3937 m, not the international foot of 0.3048 m. At x = 1000
    // the two lie about 0.0006 apart, far more than the tolerance below, so exchanging them fails
    // the test.
    const double foot = 0.3048006096012;
    const struct {
        QByteArray header;
        // Decides the unit where the header names none: the two "zelk" rows with an empty header
        // differ in this flag alone and give 1 and one foot.
        bool imperial;
        // The running application sets the unit of the result. Code 4, millimetres, gives 0.001
        // under "zelk" but 1 under "vorn", and a drawing without a unit gives 1 and 1000.
        const char* application;
        double factor;
        // The code is reported as the header has it, even where it is unknown: 99 is kept while
        // the coordinates stay unscaled.
        int code;
    } rows[] = {
        {"9\n$INSUNITS\n70\n4\n", false, "zelk", 0.001, 4},
        {"9\n$INSUNITS\n70\n2\n", false, "zelk", foot, 2},
        {"9\n$INSUNITS\n70\n6\n", false, "zelk", 1.0, 6},
        {"", false, "zelk", 1.0, 0},
        {"", true, "zelk", foot, 0},
        {"9\n$INSUNITS\n70\n4\n", false, "vorn", 1.0, 4},
        {"", false, "vorn", 1000.0, 0},
        {"9\n$INSUNITS\n70\n99\n", false, "zelk", 1.0, 99},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.header.toStdString() + row.application);
        clf::Settings::instance()->setIsImperialUnits(row.imperial);
        // A named object, so that it lives until the end of the row. An unnamed temporary would be
        // destroyed before the read starts.
        RunningAs running(row.application);
        const Read read = readBytes(drawing(row.header, line1000));
        // Has to be an ASSERT, since first() below needs a list that is not empty.
        ASSERT_EQ(read.entities->shapes().size(), 1);
        auto* line = dynamic_cast<geometry::IntersectLine*>(read.entities->shapes().first());
        EXPECT_NEAR(line->firstPoint()->x(), 1000 * row.factor, 1e-9 * row.factor);
        EXPECT_NEAR(line->lastPoint()->x(), 2000 * row.factor, 1e-9 * row.factor);
        EXPECT_EQ(read.entities->unitsCode(), row.code);
    }
    // After the ENTITIES section nothing is read.
    const Read late = readBytes(drawing("", line1000) + "0\nSECTION\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n");
    // Had the late declaration of millimetres counted, the line would read 1,0-2,0.
    EXPECT_EQ(late.lines(), QStringList({"1000,0-2000,0 0"}));
    EXPECT_EQ(late.entities->unitsCode(), 0);
}

TEST_F(Reader, PolylinesCloseByTheirFirstFlagBit)
{
    const QByteArray square = "10\n0\n20\n0\n10\n1\n20\n0\n10\n1\n20\n1\n10\n0\n20\n1\n";
    // The first vertex carries a flag 70 of 1 of its own. It must not be taken for the polyline's
    // flag: the rows with 0 on the POLYLINE stay open and give two sides.
    const QByteArray vertices = "0\nVERTEX\n10\n0\n20\n0\n70\n1\n0\nVERTEX\n10\n1\n20\n0\n0\nVERTEX\n10\n1\n20\n1\n";
    // Closing depends on bit 1 alone, so 129 (128 + 1) and 9 (8 + 1) close as well. Group 90
    // limits the corners of an LWPOLYLINE: 3 drops the fourth and leaves two sides, 9 does no harm
    // with four present, and a negative or absent count gives no side at all. The last row lacks
    // its SEQEND and still ends properly at the LINE that follows.
    const struct {
        QByteArray entity;
        // Sides expected from the entity alone; the check adds one for the LINE behind it.
        int lines;
    } rows[] = {
        {"0\nLWPOLYLINE\n90\n4\n70\n1\n" + square, 4},
        {"0\nLWPOLYLINE\n90\n4\n70\n0\n" + square, 3},
        {"0\nLWPOLYLINE\n90\n4\n70\n129\n" + square, 4},
        {"0\nLWPOLYLINE\n90\n9\n70\n1\n" + square, 4},
        {"0\nLWPOLYLINE\n90\n-4\n70\n1\n" + square, 0},
        {"0\nLWPOLYLINE\n70\n1\n" + square, 0},
        {"0\nLWPOLYLINE\n90\n3\n70\n0\n" + square, 2},
        {"0\nPOLYLINE\n70\n0\n" + vertices + "0\nSEQEND\n", 2},
        {"0\nPOLYLINE\n70\n1\n" + vertices + "0\nSEQEND\n", 3},
        {"0\nPOLYLINE\n70\n9\n" + vertices + "0\nSEQEND\n", 3},
        {"0\nPOLYLINE\n70\n0\n" + vertices, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.entity.toStdString());
        const Read read = readBytes(drawing("", row.entity + line1000));
        EXPECT_EQ(read.lines().size(), row.lines + 1) << "the LINE after it is read too";
    }
    // A mirrored polyline (extrusion 0, 0, -1) comes in with its x negated.
    const Read mirrored =
        readBytes(drawing("", "0\nLWPOLYLINE\n90\n2\n70\n0\n10\n1\n20\n0\n10\n3\n20\n2\n210\n0\n220\n0\n230\n-1\n"));
    // The corners (1,0) and (3,2) come out at x = -1 and x = -3, with y unchanged.
    EXPECT_EQ(mirrored.lines(), QStringList({"-1,0--3,2 "}));
}

// A corner that is no number would move to 0 and bend the outline: the
// polyline is dropped whole and counted, as one with a corner at nan is.
TEST_F(Reader, APolylineWithACornerThatIsNoNumberIsDroppedWhole)
{
    // Two sound corners ahead of the bad one, which would be enough for a side if the reader kept
    // the part read so far.
    const QByteArray vertex = "0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\n4\n20\n0\n";
    const struct {
        const char* name;
        QByteArray entity;
    } rows[] = {
        {"x is text", "0\nLWPOLYLINE\n90\n3\n70\n1\n10\n0\n20\n0\n10\nabc\n20\n0\n10\n4\n20\n3\n"},
        {"y is empty", "0\nLWPOLYLINE\n90\n3\n70\n1\n10\n0\n20\n0\n10\n4\n20\n\n10\n4\n20\n3\n"},
        {"x is nan", "0\nLWPOLYLINE\n90\n3\n70\n1\n10\n0\n20\n0\n10\nnan\n20\n0\n10\n4\n20\n3\n"},
        {"a vertex's y is text", "0\nPOLYLINE\n70\n1\n" + vertex + "0\nVERTEX\n10\n4\n20\nthree\n0\nSEQEND\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Read read = readBytes(drawing("", row.entity + line1000));
        ASSERT_TRUE(read.answer);
        // An exact comparison, so a single side left over from the broken outline fails it too.
        EXPECT_EQ(read.lines(), QStringList({"1000,0-2000,0 0"}));
        EXPECT_TRUE(read.message.contains(QStringLiteral("1 unrecognised object(s) ignored\n")))
            << read.message.toStdString();
    }
}

// A drawing cut inside its ENTITIES section is only part of the drawing: it
// is refused naming its last line, and nothing of it reaches the project.
// One complete up to that section's ENDSEC reads without the EOF.
TEST_F(Reader, ADrawingCutBeforeTheEndOfItsEntitiesIsRefused)
{
    freshProject();
    // The XLINE stands complete before each of the cuts. If construction lines went into the
    // project while the text is being read, it would already be there when the read is refused.
    const QByteArray head = "0\nSECTION\n2\nENTITIES\n0\nXLINE\n10\n0\n20\n0\n11\n1\n21\n0\n";
    // Announces four corners but gives three, so the text ends in the middle of the outline. The
    // complete drawing further down supplies the fourth as 10/0, 20/3.
    const QByteArray triangle = "0\nLWPOLYLINE\n90\n4\n70\n1\n10\n0\n20\n0\n10\n4\n20\n0\n10\n4\n20\n3\n";
    const struct {
        const char* name;
        QByteArray text;
        // Counted in lines of text from 1: the head has 14 and the triangle 18, which makes 32. A
        // group code without its value adds one, giving 33; the fourth corner and the LINE add 4
        // and 12, giving 48. A missing newline at the end does not change the number.
        int lastLine;
    } cut[] = {
        {"inside a closed polyline", head + triangle, 32},
        {"without the newline of its last line", head + triangle.chopped(1), 32},
        {"between a group code and its value", head + triangle + "10\n", 33},
        {"after a whole entity", head + triangle + "10\n0\n20\n3\n" + line1000, 48},
    };
    for (const auto& c : cut) {
        SCOPED_TRACE(c.name);
        const Read read = readBytes(c.text);
        EXPECT_FALSE(read.answer);
        EXPECT_EQ(read.message, QStringLiteral("The DXF file ends unexpectedly at line %1.").arg(c.lastLine));
        // A refused read still hands over an entity list; it is empty, not null.
        EXPECT_TRUE(read.entities->shapes().isEmpty());
        EXPECT_TRUE(constructionLines().empty());
    }

    const Read whole = readBytes(head + triangle + "10\n0\n20\n3\n0\nENDSEC\n");
    ASSERT_TRUE(whole.answer);
    EXPECT_EQ(whole.lines().size(), 4);
    EXPECT_EQ(whole.message, "Identified 1 DXF Polyline(s) available for import\n"
                             "Identified 1 construction line(s) available for import\n");
    // The project is the same one as for the four refused texts, so a count of one also shows that
    // none of them left a line behind.
    EXPECT_EQ(constructionLines().size(), 1u);
}

TEST_F(Reader, TextsLayersAndConstructionLines)
{
    freshProject();
    const QByteArray text = "0\nTEXT\n1\nin blocks\n";
    // A TEXT is counted in either section, but inside ENTITIES it also adds to the unrecognised
    // objects, as the next message shows. The BLOCKS section is put in front of the whole drawing
    // because reading stops after ENTITIES.
    const Read blocks = readBytes("0\nSECTION\n2\nBLOCKS\n" + text + "0\nENDSEC\n" + drawing("", ""));
    EXPECT_EQ(blocks.message, "Identified 1 DXF Text string(s) available for import\n");
    const Read entities = readBytes(drawing("", "0\nTEXT\n1\nin entities\n"));
    EXPECT_EQ(entities.message, "Identified 1 DXF Text string(s) available for import\n"
                                "1 unrecognised object(s) ignored\n");
    EXPECT_TRUE(dxf::dxfTexts().contains(QStringLiteral("in entities")));

    // The LINE has blanks and a carriage return around its name and gives no y coordinates. It
    // makes a line nevertheless.
    const Read wall = readBytes(drawing("", "0\nPOINT\n8\nWALL\n10\n1\n20\n2\n0\n  LINE  \r\n10\n0\n11\n1\n"));
    EXPECT_EQ(wall.points(), QStringList({"1,2 WALL"}));
    EXPECT_EQ(wall.lines().size(), 1) << "a padded entity name matches";

    // Groups 11, 21 and 31 of an XLINE are a direction, not a second point. Both entities are
    // counted as construction lines, and the one with direction (0,0,0) is counted again as
    // unrecognised.
    const Read xline = readBytes(drawing("", "0\nXLINE\n10\n1\n20\n2\n30\n0\n11\n0\n21\n1\n31\n0\n"
                                            "0\nXLINE\n10\n1\n20\n2\n30\n0\n11\n0\n21\n0\n31\n0\n"));
    EXPECT_EQ(xline.message, "Identified 2 construction line(s) available for import\n"
                             "1 unrecognised object(s) ignored\n")
        << "a zero direction is no line";
    const std::vector<clf::ConstructionLine*> lines = constructionLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(through(lines.front(), geometry::Point(1, 2, 0), 0, 1));
    // Base (1,2) plus direction (0,1) is (1,3). Read as a second point, the direction would tilt
    // the line through (0,1), and it would miss this point.
    EXPECT_TRUE(through(lines.front(), geometry::Point(1, 3, 0), 0, 1));
}

TEST_F(Reader, TheR2000ExportReadsBack)
{
    clf::Project* project = freshProject();
    auto* part = new clf::Part;
    project->parts()->add(part);
    part->addShape(new clf::StraightLine(geometry::Point(10, 0, 0), geometry::Point(20, 5, 0)));
    auto* square = new clf::Polygon;
    std::vector<clf::Point*> corners;
    // Only the first corner spells out std::pair; the other braces take their type from it.
    for (const auto& [x, y] : {std::pair{0, 0}, {4, 0}, {4, 4}, {0, 4}}) {
        corners.push_back(new clf::Point(x, y, 0));
        part->addShape(corners.back());
    }
    std::vector<clf::Line*> edges;
    for (int i = 0; i < 4; ++i) {
        // The remainder takes the last edge from corner 3 back to corner 0. Edges and polygon
        // share these same corner objects.
        edges.push_back(new clf::StraightLine(corners[i], corners[(i + 1) % 4]));
        part->addShape(edges.back());
    }
    square->setVerticesAndEdges(corners, edges);
    part->addShape(square);
    auto* circle = new clf::Circle;
    part->addShape(circle);
    circle->setRadius(1.0);
    circle->setCentre(corners[2]);
    // Three points on the circle of radius 1 about (2,2), at 0, 90 and 45 degrees.
    part->addShape(new clf::SingleArc(geometry::Point(3, 2, 0), geometry::Point(2, 3, 0),
                                      geometry::Point(2 + std::sqrt(0.5), 2 + std::sqrt(0.5), 0)));
    // The pointer is not kept. The count of one after the round trip shows that constructing the
    // line is enough to get it exported.
    new clf::ConstructionLine(geometry::Point(1, 1, 0), geometry::Point(5, 3, 0), false);
    const QString path = folder.filePath(QStringLiteral("round.dxf"));
    dxf::DxfGeneral().ExportFile(path, project);

    // A new project, so that the construction line found afterwards can only come from the file.
    // The pointers into the exported project are not used from here on.
    freshProject();
    const Read read = readFile(path);
    ASSERT_TRUE(read.answer);
    EXPECT_EQ(read.message, "Identified 4 DXF Point(s) available for import\n"
                            "Identified 5 DXF Line(s) available for import\n"
                            "Identified 1 DXF Polyline(s) available for import\n"
                            "1 DXF Circle(s) ignored\n"
                            "1 DXF Arc(s) ignored\n"
                            "Identified 1 construction line(s) available for import\n");
    EXPECT_EQ(read.points(), QStringList({"0,0 mainlayer", "4,0 mainlayer", "4,4 mainlayer", "0,4 mainlayer"}));
    // The square's sides come twice: the edges are shapes of their own and are written as LINEs,
    // and the polygon is written as a polyline over the same corners. With the single line that
    // makes 5 + 4 = 9. The side from (0,4) back to (0,0) is listed as 0,0-0,4.
    EXPECT_EQ(read.lines(),
              QStringList({"10,0-20,5 mainlayer", "0,0-4,0 mainlayer", "4,0-4,4 mainlayer", "0,4-4,4 mainlayer",
                           "0,0-0,4 mainlayer", "0,0-4,0 mainlayer", "4,0-4,4 mainlayer", "0,4-4,4 mainlayer",
                           "0,0-0,4 mainlayer"}));
    const std::vector<clf::ConstructionLine*> lines = constructionLines();
    ASSERT_EQ(lines.size(), 1u);
    // The line was built through (1,1) and (5,3), a direction of (4,2). The check is for
    // parallels, so (2,1) serves as well.
    EXPECT_TRUE(through(lines.front(), geometry::Point(1, 1, 0), 2, 1));
}

TEST_F(Reader, HostileInputEndsInAMessageOrTheShapesReadSoFar)
{
    freshProject();
    const QByteArray mixed = [] {
        QFile file(dataPath(QStringLiteral("reader/mixed.dxf")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // Without this a file that cannot be opened would pass unnoticed, as the loop below would try
    // nothing but the empty text.
    ASSERT_FALSE(mixed.isEmpty());
    // Cut anywhere: cut inside the unit declaration it is refused by the
    // exception that importDxf reports.
    int refused = 0;
    // Runs from the empty text up to and including the whole file. The results are dropped: each
    // read has to return or throw the one expected exception.
    for (int size = 0; size <= mixed.size(); ++size) {
        try {
            readBytes(mixed.left(size));
        } catch (const clf::Exception& error) {
            EXPECT_EQ(error.code(), 4001);
            ++refused;
        }
    }
    // An upper limit on the cuts that may throw. If cuts elsewhere in the file started to throw as
    // well, the count would soon pass it.
    EXPECT_LE(refused, 6);

    // A line of over 1000 characters keeps the pairs after it in step.
    const QByteArray longLayer = "0\nLINE\n8\n" + QByteArray(5000, 'W') + "\n10\n1\n20\n0\n11\n2\n21\n0\n";
    const Read longLine = readBytes(drawing("", longLayer + line1000));
    EXPECT_EQ(longLine.lines(), QStringList({QStringLiteral("1,0-2,0 ") + QString(1000, QLatin1Char('W')),
                                             "1000,0-2000,0 0"}));

    // Numbers that are no numbers read as 0; coordinates that are not
    // finite drop their entity.
    const Read words = readBytes(drawing("", "zero\nLINE\n10\nabc\n20\n0\n11\n1\n21\n0\n" + line1000 +
                                                "0\nLINE\n10\n1e999\n11\n1\n0\nPOINT\n10\nnan\n"));
    // The group code "zero" counts as 0 and so starts the LINE, and its x of "abc" becomes 0. A
    // polyline with such a corner is dropped instead. 1e999 exceeds the range of a double, so that
    // LINE goes, as does the POINT at nan: three lines and one point counted, two objects ignored.
    EXPECT_EQ(words.lines(), QStringList({"0,0-1,0 ", "1000,0-2000,0 0"}));
    EXPECT_EQ(words.message, "Identified 1 DXF Point(s) available for import\n"
                             "Identified 3 DXF Line(s) available for import\n"
                             "2 unrecognised object(s) ignored\n");

    // Zero bytes and noise.
    readBytes(QByteArray(4096, '\0'));
    // 50 MiB, a multiple of 4, so the last four-byte copy in the loop ends exactly at the end of
    // the array.
    QByteArray noise(50 * 1024 * 1024, '\0');
    // The fixed seed gives the same noise in each run, so a failure can be repeated.
    QRandomGenerator random(52);
    for (int i = 0; i < noise.size(); i += 4) {
        const quint32 word = random.generate();
        std::memcpy(noise.data() + i, &word, 4);
    }
    EXPECT_FALSE(readBytes(noise).answer);
    // The same noise with the words SECTION and ENTITIES set into it, so that it resembles a
    // drawing more closely. The read merely has to return; its answer is left open.
    noise.replace(0, 8, "SECTION\n");
    noise.replace(noise.size() / 2, 16, "\n2\nENTITIES\n0\nL");
    readBytes(noise);
}

namespace {

// The reader with its arc import in reach; every chord it hands on is kept
// on its way to the entity list.
class ArcReader : public dxf::DxfBuffer {
public:
    // An empty drawing is read first, so importArc is called on a reader that has been through a
    // complete read. It holds no entity, so chords is still empty afterwards.
    ArcReader() { readData(drawing("", "")); }
    using dxf::DxfBuffer::importArc;
    std::vector<LineRecord> chords;

protected:
    void importLine(const LineRecord& line) override
    {
        chords.push_back(line);
        // Passing the record on is necessary: without it the chords would be recorded here but
        // never reach the entity list that takeEntities hands out.
        dxf::DxfBuffer::importLine(line);
    }
};

// Angles are in degrees and run anticlockwise from the positive x axis.
dxf::ArcRecord arcRecord(double cx, double cy, double radius, double start, double end)
{
    dxf::ArcRecord arc;
    arc.centreX = cx;
    arc.centreY = cy;
    arc.radius = radius;
    arc.startAngle = start;
    arc.endAngle = end;
    arc.layer = QStringLiteral("ARCS");
    return arc;
}

} // namespace

TEST_F(Reader, AnArcIsImportedAsTenChordsJoinedEndToEndOnTheCircle)
{
    ArcReader reader;
    reader.importArc(arcRecord(1, -1, 2, 0, 90));
    ASSERT_EQ(reader.chords.size(), 10u);
    // A chord is 2 r sin(step / 2). Ninety degrees in ten steps are 9 degrees each, half of that
    // is 4.5 degrees or pi/40, and with r = 2 the length is about 0.314.
    const double chord = 2 * 2 * std::sin(3.141592653589793 / 40);
    // Lies below the angle at which the first chord ends, 9 degrees or about 0.157, so the first
    // comparison holds. Over this quarter circle atan2 grows without a jump.
    double previousAngle = -1;
    for (std::size_t i = 0; i < reader.chords.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& c = reader.chords[i];
        // The centre is (1,-1), hence the + 1 on y.
        EXPECT_NEAR(std::hypot(c.x1 - 1, c.y1 + 1), 2.0, 1e-9);
        EXPECT_NEAR(std::hypot(c.x2 - 1, c.y2 + 1), 2.0, 1e-9);
        EXPECT_NEAR(std::hypot(c.x2 - c.x1, c.y2 - c.y1), chord, 1e-9);
        EXPECT_EQ(c.z1, 0.0);
        EXPECT_EQ(c.z2, 0.0);
        EXPECT_EQ(c.layer, QStringLiteral("ARCS"));
        // Anticlockwise, each chord starting where the one before ended.
        const double angle = std::atan2(c.y2 + 1, c.x2 - 1);
        EXPECT_GT(angle, previousAngle);
        previousAngle = angle;
        if (i > 0) {
            // Compared exactly, not within a tolerance: neighbouring chords must share the very
            // same coordinates, or the outline would have tiny gaps.
            EXPECT_EQ(c.x1, reader.chords[i - 1].x2);
            EXPECT_EQ(c.y1, reader.chords[i - 1].y2);
        }
    }
    // 0 degrees is (1 + 2, -1) = (3,-1), and 90 degrees is (1, -1 + 2) = (1,1).
    EXPECT_NEAR(reader.chords.front().x1, 3.0, 1e-9);
    EXPECT_NEAR(reader.chords.front().y1, -1.0, 1e-9);
    EXPECT_NEAR(reader.chords.back().x2, 1.0, 1e-9);
    EXPECT_NEAR(reader.chords.back().y2, 1.0, 1e-9);
    // Each chord reached the entity list as a line on the arc's layer.
    const std::unique_ptr<dxf::EntityList> entities = reader.takeEntities();
    ASSERT_EQ(entities->shapes().size(), 10);
    for (geometry::IntersectShape* shape : entities->shapes()) {
        EXPECT_EQ(shape->kind(), 2);
        EXPECT_EQ(shape->layer(), QStringLiteral("ARCS"));
    }
}

TEST_F(Reader, ArcsAcrossZeroDegreesAndArcsWithoutALength)
{
    // From 270 degrees anticlockwise to 90: the half right of the centre.
    ArcReader across;
    // The end angle is smaller than the start, so the sweep is 90 - 270 + 360 = 180 degrees, from
    // (0,-1) to (0,1). Going the other way round would pass through (-1,0), which the check on x2
    // would catch.
    across.importArc(arcRecord(0, 0, 1, 270, 90));
    ASSERT_EQ(across.chords.size(), 10u);
    EXPECT_NEAR(across.chords.front().y1, -1.0, 1e-9);
    EXPECT_NEAR(across.chords.back().y2, 1.0, 1e-9);
    for (const auto& c : across.chords)
        EXPECT_GE(c.x2, -1e-9);

    // Three points that define no arc give no chord.
    for (const dxf::ArcRecord& arc : {arcRecord(0, 0, 0, 0, 90), arcRecord(0, 0, 1, 45, 45)}) {
        // With radius 0, or with equal start and end angles, the points of the arc coincide. In
        // particular 45 to 45 is not taken for a full circle.
        ArcReader reader;
        reader.importArc(arc);
        EXPECT_TRUE(reader.chords.empty()) << arc.radius << " " << arc.startAngle;
    }

    // The parse still drops an ARC entity, and counts it.
    const Read read = readBytes(drawing("", "0\nARC\n8\n0\n10\n0\n20\n0\n40\n1\n50\n0\n51\n90\n"));
    EXPECT_TRUE(read.entities->shapes().isEmpty());
    EXPECT_EQ(read.message, "1 DXF Arc(s) ignored\n");
}

// Arcs are not imported: an ARC entity is dropped and a polyline segment
// with a bulge comes in straight. Either leaves the outline other than
// drawn, so the message counts them; the shapes stay as they were.
TEST_F(Reader, DroppedArcsAndBulgedSegmentsAreCounted)
{
    // A 4 x 4 square; the bulge of 1 on its second corner makes the east
    // side a half circle.
    const auto square = [](const QByteArray& flags, const QByteArray& bulges) {
        // Entry i belongs to corner i, and an empty or absent entry writes no group 42 at all:
        // ",1" gives just the second corner a bulge. value(i) returns an empty array past the end
        // of the list, so short lists are fine.
        const QList<QByteArray> bulge = bulges.split(',');
        const char* corners[] = {"10\n0\n20\n0\n", "10\n4\n20\n0\n", "10\n4\n20\n4\n", "10\n0\n20\n4\n"};
        QByteArray entity = "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n" + flags + "\n";
        for (int i = 0; i < 4; ++i)
            entity += corners[i] + (bulge.value(i).isEmpty() ? QByteArray() : "42\n" + bulge.value(i) + "\n");
        return entity;
    };
    // Bulges on the first and third of three vertices. The polyline that uses them is closed, so
    // the third one bends the side back to the start and both are counted.
    const QByteArray vertices = "0\nVERTEX\n10\n0\n20\n0\n42\n0.5\n0\nVERTEX\n10\n4\n20\n0\n0\nVERTEX\n10\n4\n20\n4\n"
                                "42\n-1\n0\nSEQEND\n";
    // Centre (4,2) and radius 2 from 270 to 90 degrees: it runs from (4,0) to (4,4) and closes the
    // gap that the three sides below leave open.
    const QByteArray arc = "0\nARC\n8\n0\n10\n4\n20\n2\n40\n2\n50\n270\n51\n90\n";
    const QByteArray threeSides = "0\nLINE\n10\n4\n20\n0\n11\n0\n21\n0\n0\nLINE\n10\n0\n20\n0\n11\n0\n21\n4\n"
                                  "0\nLINE\n10\n0\n20\n4\n11\n4\n21\n4\n";
    // A bulge belongs to the side that starts at its corner. In the open polyline 0.3 on the third
    // corner counts, while 0.4 on the last has no side to bend. The sign does not matter, and a
    // bulge of 0 is not counted. In the messages an LWPOLYLINE appears as "Polyline" and a
    // POLYLINE as "Polygon".
    const struct {
        const char* name;
        QByteArray entities;
        int lines;
        const char* message;
    } rows[] = {
        {"a closed square with a half circle", square("1", ",1"), 4,
         "Identified 1 DXF Polyline(s) available for import\n"
         "1 DXF Polyline arc segment(s) imported as straight lines\n"},
        {"bulges of 0 are straight", square("1", "0,0,0,0"), 4, "Identified 1 DXF Polyline(s) available for import\n"},
        {"the last corner's bulge bends the closing side", square("1", ",,,-0.4"), 4,
         "Identified 1 DXF Polyline(s) available for import\n"
         "1 DXF Polyline arc segment(s) imported as straight lines\n"},
        {"an open polyline has no side after its last corner", square("0", ",,0.3,0.4"), 3,
         "Identified 1 DXF Polyline(s) available for import\n"
         "1 DXF Polyline arc segment(s) imported as straight lines\n"},
        {"a POLYLINE's vertices carry their bulges", "0\nPOLYLINE\n70\n1\n" + vertices, 3,
         "Identified 1 DXF Polygon(s) available for import\n"
         "2 DXF Polyline arc segment(s) imported as straight lines\n"},
        {"three sides closed by an ARC", threeSides + arc, 3,
         "Identified 3 DXF Line(s) available for import\n1 DXF Arc(s) ignored\n"},
        {"a face is still dropped without a word", "0\n3DFACE\n10\n0\n20\n0\n11\n1\n21\n0\n12\n1\n22\n1\n", 0, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Read read = readBytes(drawing("", row.entities));
        ASSERT_TRUE(read.answer);
        // Compares the complete message, so the empty text of the last row shows that a 3DFACE is
        // not even added to the unrecognised objects.
        EXPECT_EQ(read.message.toStdString(), row.message);
        EXPECT_EQ(read.lines().size(), row.lines);
    }
    // The half circle's square comes in as the plain square.
    EXPECT_EQ(readBytes(drawing("", square("1", ",1"))).lines(),
              QStringList({"0,0-4,0 0", "4,0-4,4 0", "0,4-4,4 0", "0,0-0,4 0"}));
}
