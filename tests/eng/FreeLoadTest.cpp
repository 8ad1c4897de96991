/*
 * Exercises point and line loads through their texts, property editor rows, creation by name, XML
 * round trip and scene hooks. A load takes its force from the info it is bound to and its place
 * from one or two kernel points; location texts and rows are derived from those points, and edits
 * go back into them. Much of this depends on process-wide state: the unit source, the default
 * locale, the drawing offset, the hooks and the list of live objects. Small guard structs set the
 * first three and put them back when their scope ends.
 */
#include "EngFixture.h"

#include "att/PEAttrib.h"
#include "att/PEAttributes.h"
#include "eng/LineLoad.h"
#include "eng/LineLoadInfo.h"
#include "eng/PointLoad.h"
#include "eng/PointLoadInfo.h"
#include "kernelObj/DrawingOffset.h"
#include "kernelObj/UnitTable.h"
#include "shape/Point.h"
#include "shape/StraightLine.h"

#include <QLocale>
#include <QRegExp>

namespace {

using eng::LineLoad;
using eng::PointLoad;

// The length unit is feet while it lives.
struct ImperialUnits {
    // The destructor clears the source and does not restore an earlier one. Guards of this kind
    // must not be nested, or the end of the inner one would also end the outer.
    ImperialUnits() { clf::UnitTable::setImperialSource([] { return true; }); }
    ~ImperialUnits() { clf::UnitTable::setImperialSource(nullptr); }
};

// The default locale while it lives.
struct DefaultLocale {
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    // This goes back to the C locale, not to the one found before, so what follows does not depend
    // on the machine's settings.
    ~DefaultLocale() { QLocale::setDefault(QLocale::c()); }
};

void expectAt(const geometry::Point& point, double x, double y, double z, const QString& what)
{
    // The tolerance absorbs rounding from unit conversion and from adding and subtracting the
    // drawing offset.
    EXPECT_NEAR(point.x(), x, 1e-9) << what.toStdString();
    EXPECT_NEAR(point.y(), y, 1e-9) << what.toStdString();
    EXPECT_NEAR(point.z(), z, 1e-9) << what.toStdString();
}

bool matches(const QString& pattern, const QString& text)
{
    // The whole text has to match, so one trailing space is enough to fail.
    return QRegExp(pattern, Qt::CaseSensitive).exactMatch(text);
}

// The points lie by (x, y) from where they are drawn while it lives, as
// while a solve works in a far slab's own frame.
struct SlabFrameOffset {
    // The offset is the base of the frame in drawing coordinates, and the drawing's value is the
    // point's plus the offset: 1.5 with an offset of 1000 shows as 1001.5.
    SlabFrameOffset(double x, double y) { clf::DrawingOffset::set(x, y); }
    ~SlabFrameOffset() { clf::DrawingOffset::clear(); }
};

// A label as the descriptors hold it: the unit placeholders replaced.
QString label(const char* text)
{
    // With metric units "x (#L)" becomes "x (m)". The result depends on the units in force at the
    // call, so a label must be made under the same units as the rows it is used to find.
    QString result = QString::fromLatin1(text);
    return clf::UnitTable::replacePlaceholders(result);
}

int liveObjects()
{
    // The count covers the whole process, not one test. It is meaningful only as a comparison,
    // taken before a scope and again after it with the same outer objects alive.
    return static_cast<int>(clf::List::instance().size());
}

TEST_F(EngTest, PointLoadValueAndPositionTexts)
{
    eng::PointLoadInfo info(QStringLiteral("P"));
    info.setValue(20.0);
    PointLoad load(&info, geometry::Point(1.5, 2.0, 0.0));
    // A positive value acts along negative z, so 20 gives -20 here, while the text keeps the sign
    // that was entered.
    EXPECT_EQ(load.fz(), -20.0);
    EXPECT_EQ(load.valueText(), QStringLiteral("20"));
    EXPECT_EQ(load.locationText(), QStringLiteral("(1.500000,2.000000)"));
    {
        ImperialUnits feet;
        // The point itself is not converted, only the text: 1.5 / 0.3048 gives 4.921260 and 2 /
        // 0.3048 gives 6.561680.
        EXPECT_EQ(load.locationText(), QStringLiteral("(4.921260,6.561680)"));
    }
    info.setValue(-5.0);
    PointLoad uplift(&info, geometry::Point(0.0, 0.0, 0.0));
    EXPECT_EQ(uplift.fz(), 5.0);
    EXPECT_EQ(uplift.valueText(), QStringLiteral("-5"));

    clf::PEAttributes pe;
    load.peAttributes(pe);
    clf::PEAttrib* value = pe.find(label("Value (#F)"));
    ASSERT_NE(value, nullptr);
    EXPECT_TRUE(value->isReadOnly());
    // The info has held -5 since the second load was made, yet this load still shows 20. Setting a
    // value on the info alone does not change a load that was bound earlier.
    EXPECT_EQ(value->getVal(&load).toQString(), QStringLiteral("20"));

    // A decimal comma in the locale changes neither the text nor its reading.
    DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    // In German form 1234.5 would have both a decimal comma and a group separator, so this number
    // tests both at once.
    EXPECT_EQ(PointLoad::positionText(geometry::Point(1234.5, -2.0, 0.0)), QStringLiteral("(1234.500000,-2.000000)"));
    expectAt(PointLoad::parsePosition(QStringLiteral("(1.500000,2.000000)")), 1.5, 2.0, 0.0, "german");
}

TEST_F(EngTest, PositionTextsParsedAndMatched)
{
    // Parsing is lenient and reports no failure: a part that is no number and a missing part both
    // become 0, and a doubled parenthesis is skipped. Whoever has to refuse a text must match it
    // against the pattern first.
    const struct {
        const char* text;
        double x;
        double y;
    } parsed[] = {
        {"(3,4)", 3.0, 4.0}, {"(abc,2)", 0.0, 2.0}, {"((1,2))", 1.0, 2.0}, {"(5)", 5.0, 0.0}, {"", 0.0, 0.0},
    };
    for (const auto& c : parsed)
        expectAt(PointLoad::parsePosition(QString::fromLatin1(c.text)), c.x, c.y, 0.0, c.text);

    // The pattern is stricter than the parser. It allows no spaces, needs a digit before the
    // decimal point and takes at most six decimals, so (1.1234567,2) fails on its seventh.
    const struct {
        const char* text;
        bool point;
    } points[] = {
        {"(1.5,-2)", true},           {"(-0.250000,0.000000)", true}, {"(1500.000000,2000.000000)", true},
        {"(+1,2.)", true},            {"( 1.5, 2)", false},           {"(1,5;2)", false},
        {"1.5,2", false},             {"(1.1234567,2)", false},       {"(.5,2)", false},
        {"(1,2) ", false},
    };
    for (const auto& c : points)
        EXPECT_EQ(matches(PointLoad::positionPattern(), QString::fromLatin1(c.text)), c.point) << c.text;

    // The dash needs exactly one whitespace character on each side. A tab will do, but no space or
    // two spaces will not.
    const struct {
        const char* text;
        bool line;
    } lines[] = {
        {"(1,2) - (3,4)", true},       {"(1,2)\t- (3,4)", true}, {"(1,2) -\t(3,4)", true},
        {"(0.000000,0.000000) - (4.000000,0.000000)", true},     {"(1,2)-(3,4)", false},
        {"(0,0)  -  (4,0)", false},    {"(1,2) - (3,4) - (5,6)", false},
    };
    for (const auto& c : lines)
        EXPECT_EQ(matches(LineLoad::positionPattern(), QString::fromLatin1(c.text)), c.line) << c.text;
}

TEST_F(EngTest, LocationTextsMoveThePoints)
{
    // In the imperial case the text is taken as feet: 10 * 0.3048 gives 3.048 and 20 * 0.3048
    // gives 6.096. The last two texts are refused and leave the point at its start, (1, 2).
    const struct {
        const char* text;
        bool imperial;
        double x;
        double y;
    } points[] = {
        {"(3,4)", false, 3.0, 4.0},
        {"(10,20)", true, 3.048, 6.096},
        {"(7)", false, 1.0, 2.0},
        {"", false, 1.0, 2.0},
    };
    for (const auto& c : points) {
        PointLoad load(nullptr, geometry::Point(1.0, 2.0, 1.0));
        // The guard is on the heap so that it can be left out for metric cases. It lives until the
        // end of the pass and so covers the call that reads the text.
        std::unique_ptr<ImperialUnits> feet(c.imperial ? new ImperialUnits : nullptr);
        load.setLocationText(QString::fromLatin1(c.text));
        // An accepted text also sets z to 0, so the starting z of 1 shows whether the text was
        // ignored. The flag is derived from x, so a new case that moves the point must use an x
        // other than 1.
        const bool moved = c.x != 1.0;
        expectAt(*load.point(), c.x, c.y, moved ? 0.0 : 1.0, c.text);
    }

    // A line text is taken whole or not at all: in "(1) - (3,4)" the second end is well formed,
    // yet both ends stay where they were, with z still 1.
    const struct {
        const char* text;
        double x1, y1, x2, y2;
        double z;
    } lines[] = {
        {"(1,2) - (3,4)", 1.0, 2.0, 3.0, 4.0, 0.0},
        {"(1,2)-(3,4)", 0.0, 0.0, 4.0, 0.0, 1.0},
        {"(1) - (3,4)", 0.0, 0.0, 4.0, 0.0, 1.0},
    };
    for (const auto& c : lines) {
        LineLoad load(nullptr, geometry::Point(0.0, 0.0, 1.0), geometry::Point(4.0, 0.0, 1.0));
        load.setLocationText(QString::fromLatin1(c.text));
        expectAt(*load.point1(), c.x1, c.y1, c.z, c.text);
        expectAt(*load.point2(), c.x2, c.y2, c.z, c.text);
    }
}

TEST_F(EngTest, PointLoadCoordinatesInThePropertyEditor)
{
    int modified = 0;
    clf::kernelHooks().hasCurrentProject = [] { return true; };
    // The hook keeps a reference to the local counter, so it must not be called after this test
    // has returned.
    clf::kernelHooks().setProjectModified = [&modified] { ++modified; };
    PointLoad load(nullptr, geometry::Point(1.0, 2.0, 0.0));
    clf::PEAttributes dynamic;
    load.dynamicPeAttributes(dynamic);
    clf::PEAttrib* group = dynamic.find(QStringLiteral("Position"));
    clf::PEAttrib* x = dynamic.find(label("x (#L)"));
    ASSERT_TRUE(group && x);
    ASSERT_EQ(group->children()->size(), 2);
    x->setVal(&load, clf::Variant(7.0));
    EXPECT_EQ(load.point()->x(), 7.0);
    // One edit of a row must report exactly one modification of the project.
    EXPECT_EQ(modified, 1);
}

// While a slab solves in its own frame, the texts and the editor's rows give
// and take where the user drew the loads, as every other reader does.
TEST_F(EngTest, LoadPositionsAreTheDrawingsWhileASolveWorksInTheSlabsFrame)
{
    // Drawn at (1001.5, 2002) and from (1000, 2001) to (1004, 2001) on a slab
    // whose frame's base is (1000, 2000).
    PointLoad point(nullptr, geometry::Point(1.5, 2.0, 0.0));
    LineLoad line(nullptr, geometry::Point(0.0, 1.0, 0.0), geometry::Point(4.0, 1.0, 0.0));
    // The offset stays set to the end of the test, so every text and row below is converted. The
    // points keep their coordinates in the frame.
    const SlabFrameOffset frame(1000.0, 2000.0);
    EXPECT_EQ(point.locationText(), QStringLiteral("(1001.500000,2002.000000)"));
    EXPECT_EQ(line.locationText(), QStringLiteral("(1000.000000,2001.000000) - (1004.000000,2001.000000)"));

    clf::PEAttributes pointRows;
    point.dynamicPeAttributes(pointRows);
    clf::PEAttributes lineRows;
    line.dynamicPeAttributes(lineRows);
    // Each row shows the drawing's coordinate; one written in the drawing's
    // coordinates puts the point there, in the frame.
    const struct {
        clf::Object* load;
        clf::PEAttributes& rows;
        const char* label;
        double shown;
        double written;
    } rows[] = {
        {&point, pointRows, "x (#L)", 1001.5, 1003.0},
        {&point, pointRows, "y (#L)", 2002.0, 2000.25},
        {&line, lineRows, "x<sub>1</sub> (#L)", 1000.0, 1000.5},
        {&line, lineRows, "y<sub>2</sub> (#L)", 2001.0, 2004.0},
    };
    for (const auto& row : rows) {
        clf::PEAttrib* attribute = row.rows.find(label(row.label));
        ASSERT_NE(attribute, nullptr) << row.label;
        // The row's text in the locale's numbers.
        const auto shown = [&] { return QLocale().toDouble(attribute->getVal(row.load).toQString()); };
        EXPECT_EQ(shown(), row.shown) << row.label;
        // Writing goes the other way: 1003 less the base 1000 puts x at 3 in the frame, and asking
        // the row again adds the base back.
        attribute->setVal(row.load, clf::Variant(row.written));
        EXPECT_EQ(shown(), row.written) << row.label;
    }
    expectAt(*point.point(), 3.0, 0.25, 0.0, "point row");
    // Each line row changes one coordinate of one end: only x of the first end and only y of the
    // second have moved.
    expectAt(*line.point1(), 0.5, 1.0, 0.0, "first end row");
    expectAt(*line.point2(), 4.0, 4.0, 0.0, "second end row");

    // The text is converted like the rows: (1005, 2006) less the base (1000, 2000) leaves (5, 6).
    point.setLocationText(QStringLiteral("(1005,2006)"));
    expectAt(*point.point(), 5.0, 6.0, 0.0, "point text");
    line.setLocationText(QStringLiteral("(1001,2002) - (1002.5,2003)"));
    expectAt(*line.point1(), 1.0, 2.0, 0.0, "line text");
    expectAt(*line.point2(), 2.5, 3.0, 0.0, "line text");
}

TEST_F(EngTest, LineLoadValuePositionAndEntries)
{
    eng::LineLoadInfo info(QStringLiteral("L"));
    info.setValue(12.5);
    LineLoad load(&info, geometry::Point(0.0, 0.0, 0.0), geometry::Point(4.0, 0.0, 0.0));
    EXPECT_EQ(load.fz(), -12.5);
    EXPECT_EQ(load.valueText(), QStringLiteral("12.5"));
    EXPECT_EQ(load.locationText(), QStringLiteral("(0.000000,0.000000) - (4.000000,0.000000)"));

    clf::PEAttributes dynamic;
    load.dynamicPeAttributes(dynamic);
    clf::PEAttrib* group = dynamic.find(QStringLiteral("Position"));
    ASSERT_NE(group, nullptr);
    QStringList names;
    for (clf::PEAttrib* child : *group->children())
        names << child->name().toQString();
    // The rows are ordered by coordinate and then by end, so both x rows come before the y rows.
    // The unit is spelled out here to check the replaced placeholder itself.
    EXPECT_EQ(names, QStringList({"x<sub>1</sub> (m)", "x<sub>2</sub> (m)", "y<sub>1</sub> (m)", "y<sub>2</sub> (m)"}));
    clf::PEAttrib* y2 = dynamic.find(label("y<sub>2</sub> (#L)"));
    ASSERT_NE(y2, nullptr);
    y2->setVal(&load, clf::Variant(3.0));
    expectAt(*load.point1(), 0.0, 0.0, 0.0, "first");
    expectAt(*load.point2(), 4.0, 3.0, 0.0, "second");

    LineLoad unbound;
    EXPECT_EQ(unbound.fz(), 0.0);
    EXPECT_EQ(unbound.info(), nullptr);
    // The info counts the loads bound to it. The default-made load has no info, so it adds nothing
    // to the count and has no force.
    EXPECT_EQ(info.numberOfLoads(), 1);
}

TEST_F(EngTest, FreeLoadsMadeByClassName)
{
    for (const char* name : {"eng::PointLoad", "eng::LineLoad"}) {
        // While this flag is set a new load makes no points, because they are to come from its
        // element. It must be off again before the second object is made, which then gets its own
        // points at the origin.
        reading = true;
        std::unique_ptr<clf::Object> whileReading(clf::Prototype::create(QString::fromLatin1(name)));
        reading = false;
        std::unique_ptr<clf::Object> outside(clf::Prototype::create(QString::fromLatin1(name)));
        ASSERT_TRUE(whileReading && outside) << name;
        EXPECT_TRUE(whileReading->xmlChildren()->isEmpty()) << name;
        ASSERT_FALSE(outside->xmlChildren()->isEmpty()) << name;
        for (clf::XmlIO* child : *outside->xmlChildren())
            expectAt(*dynamic_cast<clf::Point*>(child), 0.0, 0.0, 0.0, QString::fromLatin1(name));
    }
    EXPECT_EQ(clf::Prototype::create(QStringLiteral("eng::Load")), nullptr);
    EXPECT_EQ(clf::Prototype::create(QStringLiteral("eng::FreeLoad")), nullptr);
}

TEST_F(EngTest, FreeLoadsTakeTheirPointsAlongUnlessObserved)
{
    const int before = liveObjects();
    {
        PointLoad load(nullptr, geometry::Point(1.0, 1.0, 0.0));
        LineLoad line(nullptr, geometry::Point(0.0, 0.0, 0.0), geometry::Point(1.0, 0.0, 0.0));
    }
    // Three points were made along with the two loads, and all of them must be gone without anyone
    // deleting them.
    EXPECT_EQ(liveObjects(), before);

    auto load = std::make_unique<PointLoad>(nullptr, geometry::Point(1.0, 1.0, 0.0));
    clf::Point* point = load->point();
    // The key is taken while the point is alive. Later the list is searched by key, since the
    // pointer may by then lead to a deleted object.
    const int key = point->key();
    // The line now holds the load's point as well, so deleting the load must leave that point in
    // the list. The line's second point has no other holder and has to go with the line.
    auto* observer = new clf::StraightLine(point, new clf::Point(2.0, 2.0, 0.0));
    load.reset();
    EXPECT_EQ(clf::List::instance().find(key), point);
    // The line was the last to hold the point: both go with it.
    delete observer;
    EXPECT_EQ(clf::List::instance().find(key), nullptr);
    EXPECT_EQ(liveObjects(), before);
}

TEST_F(EngTest, FreeLoadsWrittenAndReadBackOwnTheirPointsOnce)
{
    PointLoad load(nullptr, geometry::Point(1.5, 2.0, 0.0));
    LineLoad line(nullptr, geometry::Point(0.0, 1.0, 0.0), geometry::Point(4.0, 1.0, 0.0));
    QDomDocument document;
    const QList<QDomElement> elements = writeAll({&load, &line}, document);
    const QDomElement pointElement = elements[0];
    EXPECT_EQ(pointElement.tagName(), QStringLiteral("eng_PointLoad"));
    EXPECT_EQ(pointElement.firstChildElement().tagName(), QStringLiteral("eng_FreeLoad"));
    EXPECT_EQ(pointElement.firstChildElement().nextSiblingElement().tagName(), QStringLiteral("clf_Point"));
    // The reference is the point's key, and the point itself is written as a child of the same
    // element.
    EXPECT_EQ(pointElement.attribute(QStringLiteral("point")), QString::number(load.point()->key()));
    EXPECT_EQ(elements[1].attribute(QStringLiteral("point1")), QString::number(line.point1()->key()));
    EXPECT_EQ(elements[1].attribute(QStringLiteral("point2")), QString::number(line.point2()->key()));

    const int before = liveObjects();
    {
        auto objects = readAll(elements);
        auto* readPoint = dynamic_cast<PointLoad*>(objects[0].get());
        auto* readLine = dynamic_cast<LineLoad*>(objects[1].get());
        ASSERT_TRUE(readPoint && readLine);
        ASSERT_NE(readPoint->point(), nullptr);
        // The original point is still alive under the key in the file, yet the reference has to
        // lead to the new point read from the load's own element.
        EXPECT_NE(readPoint->point(), load.point());
        EXPECT_EQ(readPoint->locationText(), QStringLiteral("(1.500000,2.000000)"));
        // The point is reached twice, as a child element and through the attribute, but may be
        // listed as a child only once. A second entry could release it twice.
        ASSERT_EQ(readPoint->xmlChildren()->size(), 1);
        EXPECT_EQ(readPoint->xmlChildren()->first(), static_cast<clf::XmlIO*>(readPoint->point()));
        EXPECT_EQ(readLine->locationText(), QStringLiteral("(0.000000,1.000000) - (4.000000,1.000000)"));
        // Five new objects: two loads, one point for the point load and two for the line.
        EXPECT_EQ(liveObjects(), before + 5);
    }
    // Each point released once, with its load.
    EXPECT_EQ(liveObjects(), before);
}

TEST_F(EngTest, PointReferencesOutsideTheLoadsOwnElementAreNoPoints)
{
    PointLoad load(nullptr, geometry::Point(1.0, 2.0, 0.0));
    LineLoad line(nullptr, geometry::Point(0.0, 0.0, 0.0), geometry::Point(4.0, 0.0, 0.0));
    clf::Point stranger(9.0, 9.0, 0.0);
    eng::PointLoadInfo info(QStringLiteral("P"));
    QDomDocument document;
    // The stranger and the info are written and read along with the loads, so their keys name real
    // objects. The references must be refused because of what they name, not because nothing is
    // found.
    QList<QDomElement> elements = writeAll({&load, &line, &stranger, &info}, document);
    const struct {
        const char* what;
        QString point;
        QString point2;
        // The number of messages expected. A key that finds nothing is reported once for each
        // load, so 9999 gives 2, while a key that finds an unsuitable object is dropped silently.
        int asked;
    } cases[] = {
        {"a point of the model", QString::number(stranger.key()), QString::number(line.point2()->key()), 0},
        {"another class", QString::number(info.key()), QString::number(line.point2()->key()), 0},
        {"a missing key", QStringLiteral("9999"), QString::number(line.point2()->key()), 2},
        {"the other end again", QString::number(stranger.key()), QString::number(line.point1()->key()), 0},
    };
    for (const auto& c : cases) {
        elements[0].setAttribute(QStringLiteral("point"), c.point);
        elements[1].setAttribute(QStringLiteral("point1"), c.point);
        elements[1].setAttribute(QStringLiteral("point2"), c.point2);
        messages.clear();
        // SearchKey is a singleton that outlives a pass, so it is emptied before each case along
        // with the messages.
        clf::SearchKey::instance().clear();
        const int before = liveObjects();
        {
            auto objects = readAll(elements);
            auto* readPoint = dynamic_cast<PointLoad*>(objects[0].get());
            auto* readLine = dynamic_cast<LineLoad*>(objects[1].get());
            ASSERT_TRUE(readPoint && readLine) << c.what;
            EXPECT_EQ(readPoint->point(), nullptr) << c.what;
            EXPECT_EQ(readLine->point1(), nullptr) << c.what;
            EXPECT_EQ(messages.size(), c.asked) << c.what;
            // Without its point: empty texts, 0 coordinates, edits ignored.
            EXPECT_TRUE(readPoint->locationText().isEmpty()) << c.what;
            EXPECT_TRUE(readLine->locationText().isEmpty()) << c.what;
            readPoint->setLocationText(QStringLiteral("(3,4)"));
            readLine->setLocationText(QStringLiteral("(1,2) - (3,4)"));
            clf::PEAttributes dynamic;
            readPoint->dynamicPeAttributes(dynamic);
            clf::PEAttrib* x = dynamic.find(label("x (#L)"));
            ASSERT_NE(x, nullptr) << c.what;
            // The row still exists without a point, but the edit has nowhere to go, and the row
            // keeps reading 0.
            x->setVal(readPoint, clf::Variant(7.0));
            EXPECT_EQ(x->getVal(readPoint).toDouble(), 0.0) << c.what;
            QDomDocument again;
            // A load without its point leaves the attribute out, so the refused reference is not
            // carried into the next file.
            EXPECT_FALSE(write(*readPoint, again).hasAttribute(QStringLiteral("point"))) << c.what;
        }
        // Points that were read from the child elements but not taken up by reference must be
        // released too.
        EXPECT_EQ(liveObjects(), before) << c.what;
    }
}

TEST_F(EngTest, FreeLoadsDrawThroughTheSceneLayerOnlyInRunsThatDraw)
{
    PointLoad point;
    LineLoad line;
    QList<clf::Object*> asked;
    // The hook only records who asked and makes nothing, so the loads have to accept null as the
    // answer.
    eng::engineHooks().createPointLoadSceneObject = [&asked](PointLoad* load) -> so::Base* {
        asked << load;
        return nullptr;
    };
    eng::engineHooks().createLineLoadSceneObject = [&asked](LineLoad* load) -> so::Base* {
        asked << load;
        return nullptr;
    };
    // The hooks are already in place, but drawing has not been enabled, so neither call may reach
    // them.
    point.sceneObject();
    line.sceneObject();
    EXPECT_TRUE(asked.isEmpty());
    clf::kernelHooks().sceneObjectsEnabled = [] { return true; };
    point.sceneObject();
    line.sceneObject();
    // List equality also checks that each load asked once, in the order of the calls.
    EXPECT_EQ(asked, (QList<clf::Object*>{&point, &line}));
}

} // namespace

namespace {

TEST_F(EngTest, FreeLoadsKeepTheValueTheFileGave)
{
    eng::PointLoadInfo info(QStringLiteral("P"));
    info.setValue(20.0);
    PointLoad point(&info, geometry::Point(1.0, 2.0, 0.0));
    LineLoad line(nullptr, geometry::Point(0.0, 0.0, 0.0), geometry::Point(4.0, 0.0, 0.0));
    QDomDocument document;
    const QList<QDomElement> elements = writeAll({&point, &line}, document);
    const struct {
        // A null value leaves the element as it was written, which stands for a load whose file
        // value was never set.
        const char* what;
        const char* value;
        const char* written;
    } cases[] = {
        {"made by the system", nullptr, "0"},
        {"a value in the file", "2.5", "2.5"},
        // The kernel's number for a text that is none.
        {"no number", "much", "1e+30"},
    };
    for (const QDomElement& element : elements) {
        for (const auto& c : cases) {
            QDomElement level = element.firstChildElement();
            ASSERT_EQ(level.tagName(), QStringLiteral("eng_FreeLoad"));
            // The attribute is 0 even for the point load, whose info holds 20, so it is not a copy
            // of the definition's value.
            EXPECT_EQ(level.attribute(QStringLiteral("value")), QStringLiteral("0")) << c.what;
            // Each case changes its own deep copy, so one case's value cannot reach the next, and
            // the check for 0 above holds in every pass.
            QDomElement changed = element.cloneNode(true).toElement();
            if (c.value)
                changed.firstChildElement().setAttribute(QStringLiteral("value"), QString::fromLatin1(c.value));
            // Only the load is read here, not its definition. The point load must still get its
            // force of -20 back, so the info has to stay alive for the whole test.
            auto objects = readAll({changed});
            auto* load = dynamic_cast<eng::FreeLoad*>(objects[0].get());
            ASSERT_NE(load, nullptr) << c.what;
            // The force and its text are the definition's, not the file's number.
            auto* original = dynamic_cast<eng::FreeLoad*>(element.tagName() == QStringLiteral("eng_PointLoad")
                                                               ? static_cast<clf::Object*>(&point)
                                                               : static_cast<clf::Object*>(&line));
            EXPECT_EQ(load->fz(), original->fz()) << c.what;
            EXPECT_EQ(load->valueText(), original->valueText()) << c.what;
            QDomDocument again;
            EXPECT_EQ(write(*load, again).firstChildElement().attribute(QStringLiteral("value")),
                      QString::fromLatin1(c.written))
                << c.what;
        }
    }
}

} // namespace
