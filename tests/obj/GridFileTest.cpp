// Spatial values, grid values and grids in the project file: the switch,
// the attributes each level writes, the nesting of levels and containers,
// and files whose grids are damaged.
#include "att/PEAttrib.h"
#include "att/PEAttributes.h"
#include "kernel/KeyReorder.h"
#include "obj/GridValue.h"
#include "obj/GridValues.h"
#include "obj/SpatialFunctionBilinearGrid.h"
#include "kernelObj/SpatialValues.h"
#include "ObjFixture.h"

#include <cmath>
#include <limits>

namespace {

using clf::GridValue;
using clf::GridValues;
using clf::SpatialValues;

// Adds nothing to ObjTest; it gives these tests a suite of their own.
class GridFileTest : public ObjTest
{
};

// Finds the element of one class level. Each level holds its base level as its first child, so the
// search starts at the element itself and goes down through first children, without looking at
// siblings. A tag that is not on that path gives a null element.
QDomElement levelOf(const QDomElement& element, const QString& tag)
{
    for (QDomElement child = element; !child.isNull(); child = child.firstChildElement())
        if (child.tagName() == tag)
            return child;
    return QDomElement();
}

TEST_F(GridFileTest, SwitchIsWrittenOnlyWhenOffAndTestAlways)
{
    SpatialValues values;
    QDomDocument document;
    QDomElement element = levelOf(write(values, document), QStringLiteral("clf_SpatialValues"));
    ASSERT_FALSE(element.isNull());
    // The number is written even at its default of 0.9, while the switch appears in the file just
    // when it is off. A file without the switch therefore has to read as on.
    EXPECT_EQ(element.attribute(QStringLiteral("test")), QStringLiteral("0.9"));
    EXPECT_FALSE(element.hasAttribute(QStringLiteral("isEnabled")));
    EXPECT_EQ(element.firstChildElement().tagName(), QStringLiteral("clf_Object"));

    values.setEnabled(false);
    QDomDocument second;
    element = levelOf(write(values, second), QStringLiteral("clf_SpatialValues"));
    EXPECT_EQ(element.attribute(QStringLiteral("isEnabled")), QStringLiteral("false"));
    EXPECT_FALSE(read<SpatialValues>(element)->isEnabled());

    // Missing attributes: the switch on, the stored number kept.
    QDomDocument bare;
    const auto plain = read<SpatialValues>(parse(bare, QStringLiteral("<clf_SpatialValues><clf_Object/></clf_SpatialValues>")));
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->isEnabled());
    EXPECT_EQ(plain->test(), 0.9);
    // This level has no function of its own and answers null, which callers have to expect.
    EXPECT_EQ(plain->createSpatialFunction(), nullptr);
}

TEST_F(GridFileTest, GridValueWritesItsIndicesAndComparesByValue)
{
    const struct {
        int row, column;
        double value;
        // The attribute x holds the row and y the column, not the other way round: row 2, column 5
        // is written as x="2" y="5".
        QString x, y, text;
    } cases[] = {{0, 0, 0.0, "0", "0", "0"}, {2, 5, 1.5, "2", "5", "1.5"}};
    for (const auto& c : cases) {
        GridValue value(c.row, c.column, c.value);
        EXPECT_EQ(value.rowIndex(), c.row);
        EXPECT_EQ(value.columnIndex(), c.column);
        QDomDocument document;
        const QDomElement element = write(value, document);
        EXPECT_EQ(element.tagName(), QStringLiteral("clf_GridValue"));
        EXPECT_EQ(element.attribute(QStringLiteral("x")), c.x);
        EXPECT_EQ(element.attribute(QStringLiteral("y")), c.y);
        EXPECT_EQ(element.attribute(QStringLiteral("value")), c.text);
        const auto back = read<GridValue>(element);
        ASSERT_TRUE(back);
        EXPECT_TRUE(*back == value);
    }
    // The value is the same but the indices are swapped, so position counts in the comparison as
    // well.
    EXPECT_FALSE(GridValue(1, 0, 3.0) == GridValue(0, 1, 3.0));
    EXPECT_TRUE(GridValue(1, 0, 3.0) == GridValue(1, 0, 3.0));
    // The numbers are compared as doubles, and NaN equals nothing, so such a value differs even
    // from itself. There is no shortcut for comparing an object with itself.
    const GridValue notANumber(0, 0, std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(notANumber == notANumber);
}

TEST_F(GridFileTest, DeletingAGridValueTakesItOutOfItsGrid)
{
    GridValues grid(false, 0.0);
    for (int i = 0; i < 5; ++i)
        grid.gridValues()->add(new GridValue(i, 0, i));
    // The deletion goes through the value, not the list, and the grid's list must close the gap:
    // index 2 then holds 3, and the count falls from 5 to 4.
    grid.gridValues()->at(2)->deleteObject();
    ASSERT_EQ(grid.gridValues()->count(), 4);
    const double left[] = {0, 1, 3, 4};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(grid.gridValues()->at(i)->value(), left[i]);
    // Without a grid it is only destroyed.
    (new GridValue(1, 1, 1.0))->deleteObject();
}

TEST_F(GridFileTest, GridSavesAndReopensWhole)
{
    GridValues grid(false, 0.0);
    grid.setXOrigin(0.5);
    grid.setYOrigin(2.0);
    grid.setDx(4.0);
    grid.setDy(-2.0);
    grid.setEnabled(false);
    const double values[] = {0.0, 300.0, 0.0, 300.0};
    // Values are filed column by column: i % 2 is the row and i / 2 the column, giving (0,0),
    // (1,0), (0,1), (1,1). Row 1 thus holds 300 in both columns.
    for (int i = 0; i < 4; ++i)
        grid.gridValues()->add(new GridValue(i % 2, i / 2, values[i]));
    QDomDocument document;
    const QDomElement element = write(grid, document);
    ASSERT_EQ(element.tagName(), QStringLiteral("clf_GridValues"));
    const QStringList attributes{"xOrigin", "yOrigin", "dx", "dy", "nx", "ny"};
    // The count is compared as well as the names, so an attribute added to this level would fail
    // here. The switch is off but belongs to the nested base level, so it is not among these.
    EXPECT_EQ(element.attributes().count(), attributes.size());
    for (const QString& name : attributes)
        EXPECT_TRUE(element.hasAttribute(name)) << name.toStdString();
    EXPECT_EQ(element.attribute(QStringLiteral("dy")), QStringLiteral("-2"));
    EXPECT_EQ(element.firstChildElement().tagName(), QStringLiteral("clf_SpatialValues"));
    // The base level comes first and the container of values follows it as a sibling, not inside
    // it.
    const QDomElement container = element.firstChildElement().nextSiblingElement();
    EXPECT_EQ(container.tagName(), QStringLiteral("gridValues_container"));
    EXPECT_EQ(container.elementsByTagName(QStringLiteral("clf_GridValue")).count(), 4);

    const auto back = read<GridValues>(element);
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == grid);
    // Shows that the switch came back through the nested base level.
    EXPECT_FALSE(back->isEnabled());
    // The file does not name a value's owner, so reading has to set each parent to the new grid.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(back->gridValues()->at(i)->parent(), back.get());
}

TEST_F(GridFileTest, DamagedGridsOpenAndMakeNoFunction)
{
    // The rows that are not usable must still open as a grid, and differ from the others in making
    // no function. The values may be fewer than the cells in either case.
    const struct {
        const char* name;
        const char* attributes;
        const char* values;
        bool usable;
        double valueAtCentre;
    } cases[] = {
        {"one row", R"(xOrigin="0" yOrigin="0" dx="1" dy="1" nx="2" ny="1")", "", false, 0},
        {"no columns", R"(xOrigin="0" yOrigin="0" dx="1" dy="1" nx="0" ny="2")", "", false, 0},
        {"negative count", R"(xOrigin="0" yOrigin="0" dx="1" dy="1" nx="-3" ny="2")", "", false, 0},
        {"a million", R"(xOrigin="0" yOrigin="0" dx="1" dy="1" nx="1000000" ny="2")", "", false, 0},
        {"zero spacing", R"(xOrigin="0" yOrigin="0" dx="0" dy="1" nx="2" ny="2")", "", false, 0},
        {"nan origin", R"(xOrigin="nan" yOrigin="0" dx="1" dy="1" nx="2" ny="2")", "", false, 0},
        {"inf spacing", R"(xOrigin="0" yOrigin="0" dx="inf" dy="1" nx="2" ny="2")", "", false, 0},
        // Outside the table: left out; repeated: the later wins; missing: 0.
        {"indices outside", R"(xOrigin="0" yOrigin="0" dx="1" dy="1" nx="2" ny="2")",
         R"(<clf_GridValue x="5" y="0" value="100"><clf_Object/></clf_GridValue>
            <clf_GridValue x="0" y="-1" value="100"><clf_Object/></clf_GridValue>
            <clf_GridValue x="0" y="0" value="3"><clf_Object/></clf_GridValue>
            <clf_GridValue x="0" y="0" value="4"><clf_Object/></clf_GridValue>)",
         true, 1.0},
        {"reversed spacing", R"(xOrigin="1" yOrigin="1" dx="-1" dy="-1" nx="2" ny="2")",
         R"(<clf_GridValue x="0" y="0" value="4"><clf_Object/></clf_GridValue>
            <clf_Object/>)",
         true, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDomDocument document;
        // The base level is written out without attributes, so each grid opens switched on.
        const QString text = QStringLiteral("<clf_GridValues %1><clf_SpatialValues><clf_Object/></clf_SpatialValues>"
                                            "<gridValues_container>%2</gridValues_container></clf_GridValues>")
                                 .arg(QString::fromLatin1(c.attributes), QString::fromLatin1(c.values));
        const auto grid = read<GridValues>(parse(document, text));
        ASSERT_TRUE(grid);
        EXPECT_EQ(grid->isUsable(), c.usable);
        // In the row with indices outside, the file lists four values for four cells, yet two lie
        // outside the table and two share cell (0, 0). Counting the entries would not show that
        // cells are missing.
        EXPECT_FALSE(grid->hasEveryValue());
        // The caller owns the function that is returned, hence the smart pointer.
        std::unique_ptr<clf::SpatialFunction> function(grid->createSpatialFunction());
        EXPECT_EQ(function != nullptr, c.usable);
        if (function) {
            // One corner holds 4 and the three missing ones count as 0, so the centre gives (4 + 0
            // + 0 + 0) / 4 = 1. The reversed grid runs from 1 down to 0 and covers the same
            // square, so its centre is the same point.
            EXPECT_DOUBLE_EQ(function->value(0.5, 0.5, 0.0), c.valueAtCentre);
        }
        // The report's tables and the export meet a short grid as an exception.
        if (grid->nx() > 0 && grid->ny() > 0 && grid->nx() < 10 &&
            grid->gridValues()->count() < grid->nx() * grid->ny()) {
            // The condition lets through small tables with fewer values than cells, such as the
            // single row with 2 cells and no values. Zero and negative counts and the million
            // columns are kept away from the call.
            EXPECT_THROW(grid->csvLines(nullptr), clf::Exception);
        }
    }
}

TEST_F(GridFileTest, EqualityAndResolution)
{
    GridValues grid(true, 1.0);
    GridValues copy(grid);
    EXPECT_TRUE(copy == grid);
    // Changing the copy must leave the original alone. If the two shared their values, they would
    // still compare equal.
    copy.gridValues()->at(3)->setValue(2.0);
    EXPECT_FALSE(copy == grid);
    GridValues flipped(grid);
    // The spacing in y starts at -1, so this changes nothing but the sign.
    flipped.setDy(1.0);
    EXPECT_FALSE(flipped == grid);
    EXPECT_TRUE(GridValues(false, 0.0) == GridValues(false, 0.0));
    GridValues notANumber(grid);
    notANumber.setXOrigin(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(notANumber == notANumber);

    const struct {
        // The expected numbers are a fifth of the magnitude of the smaller spacing, with the sign
        // counted when choosing it. For 0.5 and -2 the smaller is -2, giving 2 / 5 = 0.4; for 3
        // and -0.5 it is -0.5, giving 0.1.
        double dx, dy, resolution;
    } cases[] = {{1, -1, 0.2}, {0.5, -2, 0.4}, {2, 3, 0.4}, {-2, 3, 0.4}, {3, -0.5, 0.1}};
    for (const auto& c : cases) {
        grid.setDx(c.dx);
        grid.setDy(c.dy);
        EXPECT_DOUBLE_EQ(grid.resolution(), c.resolution) << c.dx << " " << c.dy;
    }
}

TEST_F(GridFileTest, ResetWhileReadingLeavesTheValuesToTheFile)
{
    GridValues grid(true, 1.0);
    for (int i = 0; i < 8; ++i)
        grid.gridValues()->add(new GridValue(0, 0, 1.0));
    reading = true;
    grid.setDx(3.0);
    // Asks for a grid filled with 1.0, but while reading the list is just emptied. Default values
    // put in here would stand beside those that the file adds afterwards. The spacing does go back
    // to its default of 1.
    grid.resetGrid(true, 1.0);
    reading = false;
    EXPECT_EQ(grid.dx(), 1.0);
    EXPECT_EQ(grid.gridValues()->count(), 0);
}

// A grid far from the origin keeps its place to the last digit given; six
// digits made every such origin "4e+06".
TEST_F(GridFileTest, CsvLinesKeepEveryDigitOfTheGridsPlace)
{
    GridValues grid(true, 1.0);
    // A fixed key makes the first column predictable.
    grid.setKey(7);
    grid.setXOrigin(4000000.123456789);
    grid.setYOrigin(2500000.987654321);
    grid.setDx(0.1);
    grid.setDy(-4000000.5);
    EXPECT_EQ(grid.csvLines(nullptr).at(1),
              QStringLiteral("7,Bilinear Grid,4000000.123456789,2500000.987654321,0.1,-4000000.5,2,2"));
}

TEST_F(GridFileTest, CsvLinesOfAGrid)
{
    GridValues grid(true, 1.0);
    grid.setKey(7);
    EXPECT_EQ(grid.csvLines(nullptr), (QStringList{"Function Key,Type,xOrigin,yOrigin,dx,dy,nx,ny",
                                                    "7,Bilinear Grid,0,0,1,-1,2,2", ",Col 1,Col 2", "Row 1,1,1",
                                                    "Row 2,1,1"}));
    clf::KeyReorder keys;
    // A grid whose key has not been added to the reordering gives no lines at all, not even the
    // heading.
    EXPECT_TRUE(grid.csvLines(&keys).isEmpty());
    keys.add(3);
    // Keys are numbered from 1 in the order they are added: 3 became 1, so 7 becomes 2, and the
    // grid's line then starts with 2 in place of 7.
    EXPECT_EQ(keys.add(7), 2);
    EXPECT_EQ(grid.csvLines(&keys).at(1), QStringLiteral("2,Bilinear Grid,0,0,1,-1,2,2"));
    keys.clear();
    // Clearing forgets the keys and restarts the numbering: 7 is unknown, which lookup answers
    // with -1, and the next key added gets 1.
    EXPECT_EQ(keys.lookup(7), -1);
    EXPECT_EQ(keys.add(1000), 1);

    // 3 columns, 2 rows, read by position: row r of column c at c * ny + r.
    GridValues wide(false, 0.0);
    wide.setKey(1000);
    wide.setNx(3);
    // Columns are the outer loop because of that order. The value encodes its place: row 1 of
    // column 2 is 10 + 2 + 0.25 = 12.25 and sits at 2 * 2 + 1 = 5.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 2; ++r)
            wide.gridValues()->add(new GridValue(r, c, 10 * r + c + 0.25));
    const QStringList lines = wide.csvLines(nullptr);
    // A heading, the grid's data, the column names and one line for each of the 2 rows.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines.at(1), QStringLiteral("1000,Bilinear Grid,0,0,1,-1,3,2"));
    EXPECT_EQ(lines.at(2), QStringLiteral(",Col 1,Col 2,Col 3"));
    EXPECT_EQ(lines.at(3), QStringLiteral("Row 1,0.25,1.25,2.25"));
    EXPECT_EQ(lines.at(4), QStringLiteral("Row 2,10.25,11.25,12.25"));
    // Removes the last value, 12.25. Five values remain for six cells, so reading position 5 has
    // to raise an exception instead of giving a shortened table.
    wide.gridValues()->at(5)->deleteObject();
    try {
        wide.csvLines(nullptr);
        ADD_FAILURE() << "a short grid gave lines";
    } catch (const clf::Exception& error) {
        // The line break at the end is part of the message.
        EXPECT_STREQ(error.message(), "Index out of range\n");
    }
}

} // namespace

namespace {

TEST_F(GridFileTest, SixReadOnlyEntriesLengthsInTheLengthUnit)
{
    // The list belongs to the class, so no grid has to be made to inspect it.
    const clf::PEAttributes& list = clf::GridValues::classAttributes().pe;
    const struct {
        const char* name;
        // The origins and spacings are lengths and share one unit number; the counts nx and ny
        // have -1 there.
        int unit;
    } expected[] = {{"X origin", 2}, {"Y origin", 2}, {"dx", 2}, {"dy", 2}, {"nx", -1}, {"ny", -1}};
    // Stops the test if the size differs, since the loop below reads six entries by index. Their
    // order is checked along with their names.
    ASSERT_EQ(list.size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(list.at(i)->name().toQString(), QString::fromLatin1(expected[i].name));
        EXPECT_TRUE(list.at(i)->isReadOnly()) << expected[i].name;
        EXPECT_EQ(list.at(i)->unit(), expected[i].unit) << expected[i].name;
    }
    // The spatial-values level lists nothing in the editor.
    EXPECT_TRUE(clf::SpatialValues::classAttributes().pe.isEmpty());
}

} // namespace
