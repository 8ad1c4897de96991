/*
 * Checks the point, line and pressure load definitions: how they are made from a shape code, what
 * a new one holds, how two compare, and how they and their loads come through being written to XML
 * and read back. Most round trips write an object into a QDomDocument, edit an attribute of its
 * element and read the element again. Definitions and loads name one another by key there, so the
 * user list on one side and the info attribute on the other have to agree after reading. Default
 * definitions and instance counters outlive a single test, which is why counts are compared with a
 * starting number or checked in a separate process.
 */
#include "EngFixture.h"

#include "clfbase/Exception.h"
#include "eng/LineLoadInfo.h"
#include "eng/PointLoad.h"
#include "eng/PointLoadInfo.h"
#include "eng/PressureLoadInfo.h"
#include "shape/Point.h"

#include <QCoreApplication>
#include <QTranslator>

#include <cmath>
#include <cstdlib>

namespace {

using eng::LoadInfo;

// Brackets the shape words of the definition kinds, nothing else.
class ShapeWordTranslator : public QTranslator
{
public:
    // A context ending in LoadInfo with the text Point gives "[Point]". Other contexts get a null
    // string, which Qt takes as no translation found, so their source text passes through
    // unchanged.
    QString translate(const char* context, const char* sourceText, const char* = nullptr, int = -1) const override
    {
        if (!QByteArray(context).endsWith("LoadInfo"))
            return QString();
        return QStringLiteral("[%1]").arg(QString::fromUtf8(sourceText));
    }
    // The base class would report an empty translator, since no catalogue is loaded here; false
    // makes Qt treat this one as having content.
    bool isEmpty() const override { return false; }
};

// Expected results by shape code, shared by the tests that loop over the kinds. roundedImperial is
// the value a new definition starts with when the imperial and the rounded preference are both on;
// otherwise it starts with 1.
struct Kind {
    int shape;
    const char* typeName;
    const char* shapeWord;
    int dimension;
    double roundedImperial;
};
// The last column holds round imperial amounts converted to the stored units. The line value
// follows from the point value: 0.444822 / 0.3048 = 1.45939, the same pounds spread over a foot
// expressed in metres.
const Kind kinds[] = {{1, "Point Load", "Point", 6, 0.444822},
                      {2, "Line Load", "Line", 7, 1.45939},
                      {3, "Pressure Load", "Pressure", 8, 0.478803}};

// Accepts both layouts: the element is the wanted level itself, or holds it as a direct child.
// Deeper levels are not searched, and a missing one gives a null element, so callers that depend
// on it assert isNull() first. A QDomElement is a handle to a shared node, so setting an attribute
// on the result changes the tree that is read later.
QDomElement levelOf(const QDomElement& element, const QString& tag)
{
    return element.tagName() == tag ? element : element.firstChildElement(tag);
}

// Codes 1 to 3 make a definition and their neighbours 0 and 4 make none. shape() returns the code
// itself while shapeType() is a different number, here the code plus 5, so the two must not be
// mixed up.
TEST_F(EngTest, KindsNamesAndNewDefinition)
{
    const struct {
        int shape;
        const char* name;
        int dimension;
    } kinds[] = {{1, "Point Load", 6}, {2, "Line Load", 7}, {3, "Pressure Load", 8}};
    for (const auto& kind : kinds) {
        // create returns a raw pointer that the caller owns. The empty name makes the definition
        // take the default name of its kind.
        std::unique_ptr<LoadInfo> info(LoadInfo::create(kind.shape, QString()));
        ASSERT_NE(info, nullptr) << kind.shape;
        EXPECT_EQ(info->name().toQString(), QString::fromLatin1(kind.name));
        EXPECT_EQ(info->shape(), kind.shape);
        EXPECT_EQ(info->shapeType(), kind.dimension);
        EXPECT_EQ(LoadInfo::defaultName(kind.shape), QString::fromLatin1(kind.name));
    }
    // The temporary unique_ptr lives until the end of the whole expression, so the cast pointer is
    // compared before the object is deleted.
    EXPECT_NE(dynamic_cast<eng::LineLoadInfo*>(std::unique_ptr<LoadInfo>(LoadInfo::create(2, "L")).get()), nullptr);
    for (int code : {0, 4})
        EXPECT_EQ(LoadInfo::create(code, QStringLiteral("x")), nullptr) << code;
    EXPECT_EQ(eng::PointLoadInfo::defaultInstance()->name().toQString(), QStringLiteral("default"));

    eng::PressureLoadInfo pressure;
    EXPECT_EQ(pressure.value(), 1.0);
    EXPECT_EQ(pressure.category(), 0);
    EXPECT_EQ(pressure.numberOfLoads(), 0);
    EXPECT_EQ(pressure.valueText(), QStringLiteral("1"));
    QDomDocument document;
    const QDomElement level = levelOf(write(pressure, document), QStringLiteral("eng_LoadInfo"));
    ASSERT_FALSE(level.isNull());
    EXPECT_EQ(level.attribute(QStringLiteral("value")), QStringLiteral("1"));
    EXPECT_EQ(level.attribute(QStringLiteral("shape")), QStringLiteral("3"));
    EXPECT_EQ(level.attribute(QStringLiteral("category")), QStringLiteral("0"));
    // With no loads the user list is left out altogether rather than written as an empty
    // attribute.
    EXPECT_FALSE(level.hasAttribute(QStringLiteral("usedInLoads")));
}

// setInfo enters the load in the definition's list, and the order of those calls is the order of
// the keys in the usedInLoads attribute.
TEST_F(EngTest, UsersListInOrderAndIndexChecks)
{
    eng::PointLoadInfo info(QStringLiteral("P"));
    auto a = std::make_unique<CountingLoad>();
    auto b = std::make_unique<CountingLoad>();
    auto c = std::make_unique<CountingLoad>();
    for (CountingLoad* load : {a.get(), b.get(), c.get()})
        load->setInfo(&info);
    QDomDocument document;
    EXPECT_EQ(levelOf(write(info, document), QStringLiteral("eng_LoadInfo")).attribute(QStringLiteral("usedInLoads")),
              QStringLiteral("%1,%2,%3").arg(a->key()).arg(b->key()).arg(c->key()));
    // Destroying the middle load takes it out of the list and closes the gap: c moves from index 2
    // to index 1, and index 2 is now one past the end.
    b.reset();
    ASSERT_EQ(info.numberOfLoads(), 2);
    EXPECT_EQ(info.load(1), c.get());
    try {
        // The message and the code are checked as well as the type, hence the try block; FAIL()
        // covers the case where the call returns normally.
        info.load(2);
        FAIL() << "no exception";
    } catch (const clf::Exception& error) {
        EXPECT_STREQ(error.message(), "Index out of range\n");
        EXPECT_EQ(error.code(), 0);
    }
}

// Values count as equal within a tolerance that lies between 1e-7 and 1e-5, while names must match
// in case. Both operators are checked in each row, so they cannot drift apart.
TEST_F(EngTest, DefinitionComparison)
{
    const struct {
        const char* what;
        double value;
        const char* name;
        int category;
        bool equal;
    } cases[] = {
        {"same", 1.0, "Load", 0, true},
        {"values 1e-7 apart", 1.0 + 1e-7, "Load", 0, true},
        {"values 1e-5 apart", 1.0 + 1e-5, "Load", 0, false},
        {"name in other case", 1.0, "load", 0, false},
        {"category", 1.0, "Load", 1, false},
    };
    for (const auto& c : cases) {
        eng::PointLoadInfo reference(QStringLiteral("Load"));
        eng::PointLoadInfo other(QString::fromLatin1(c.name));
        other.setValue(c.value);
        other.setCategory(c.category);
        // Just one of the two definitions gets a user, so the "same" row would fail if the list of
        // loads took part in the comparison.
        CountingLoad user;
        user.setInfo(&other);
        EXPECT_EQ(reference == other, c.equal) << c.what;
        EXPECT_EQ(reference != other, !c.equal) << c.what;
    }
    // Name, value and category agree here, so the differing kind alone makes them unequal.
    eng::PointLoadInfo point(QStringLiteral("Load"));
    eng::LineLoadInfo line(QStringLiteral("Load"));
    EXPECT_TRUE(point != line);
}

TEST_F(EngTest, BindingWrittenAndReadBackHoldsOnBothSides)
{
    eng::PointLoadInfo info(QStringLiteral("Crane"));
    info.setValue(12.0);
    info.setCategory(1);
    eng::PointLoad first(&info, geometry::Point(1.0, 2.0, 0.0));
    eng::PointLoad second(&info, geometry::Point(3.0, 4.0, 0.0));
    QDomDocument document;
    // Elements come back in the order of the list and objects in the order of the elements, so
    // index 0 is the definition and 1 and 2 are its loads. The definition's keys therefore point
    // ahead to loads that come later.
    QList<QDomElement> elements = writeAll({&info, &first, &second}, document);
    // A file that lists a load twice still lists it once after reading.
    QDomElement infoLevel = levelOf(elements[0], QStringLiteral("eng_LoadInfo"));
    // With keys k1 and k2 the attribute grows from "k1,k2" to "k1,k2,k1", and the count after
    // reading must still be 2.
    infoLevel.setAttribute(QStringLiteral("usedInLoads"),
                           infoLevel.attribute(QStringLiteral("usedInLoads")) + "," + QString::number(first.key()));

    auto objects = readAll(elements);
    ASSERT_EQ(objects.size(), 3u);
    auto* readInfo = dynamic_cast<LoadInfo*>(objects[0].get());
    auto* readFirst = dynamic_cast<eng::PointLoad*>(objects[1].get());
    auto* readSecond = dynamic_cast<eng::PointLoad*>(objects[2].get());
    ASSERT_TRUE(readInfo && readFirst && readSecond);
    EXPECT_EQ(readInfo->name().toQString(), QStringLiteral("Crane"));
    EXPECT_EQ(readInfo->value(), 12.0);
    EXPECT_EQ(readInfo->category(), 1);
    ASSERT_EQ(readInfo->numberOfLoads(), 2);
    EXPECT_EQ(readInfo->load(0), readFirst);
    EXPECT_EQ(readInfo->load(1), readSecond);
    EXPECT_EQ(readFirst->info(), readInfo);
    EXPECT_EQ(readSecond->info(), readInfo);
    EXPECT_EQ(readFirst->category(), 1);
    EXPECT_TRUE(messages.isEmpty());

    // Either side may go first.
    objects[1].reset();
    EXPECT_EQ(readInfo->numberOfLoads(), 1);
    // The definition goes while readSecond is still bound to it. It has to clear that load's
    // pointer, or the next check would see a dangling one.
    objects[0].reset();
    EXPECT_EQ(readSecond->info(), nullptr);
}

// Both ends of the binding are edited to keys that do not lead to an object of the right class.
// Reading must still deliver the definition and the load, just without a link between them.
TEST_F(EngTest, BadReferencesOfABindingLeaveItEmpty)
{
    eng::PointLoadInfo info(QStringLiteral("P"));
    eng::PointLoad load(&info, geometry::Point(0.0, 0.0, 0.0));
    // This shape is written along with the others, so its key can be found, but it is neither a
    // load nor a load definition.
    clf::Point stranger(5.0, 5.0, 0.0);
    QDomDocument document;
    QList<QDomElement> elements = writeAll({&info, &load, &stranger}, document);
    QDomElement infoLevel = levelOf(elements[0], QStringLiteral("eng_LoadInfo"));
    // The load level sits two steps below the outer element, one deeper than levelOf looks, so the
    // path is walked by hand.
    QDomElement loadLevel = elements[1].firstChildElement().firstChildElement(QStringLiteral("eng_Load"));
    ASSERT_FALSE(loadLevel.isNull());

    const struct {
        const char* what;
        QString usedInLoads;
        QString info;
        // Number of messages that reading is expected to raise.
        int asked;
    } cases[] = {
        // A key of another class: an empty entry, no question.
        {"point as user, point as definition", QString::number(stranger.key()), QString::number(stranger.key()), 0},
        // A key naming nothing: an empty entry; the definition is asked about.
        {"missing keys", QStringLiteral("9999"), QStringLiteral("9999"), 1},
    };
    for (const auto& c : cases) {
        infoLevel.setAttribute(QStringLiteral("usedInLoads"), c.usedInLoads);
        loadLevel.setAttribute(QStringLiteral("info"), c.info);
        messages.clear();
        // Both rounds read the same elements with the same keys. Clearing the key registry, like
        // the messages, keeps the first round from influencing the second.
        clf::SearchKey::instance().clear();
        auto objects = readAll(elements);
        auto* readInfo = dynamic_cast<LoadInfo*>(objects[0].get());
        auto* readLoad = dynamic_cast<eng::PointLoad*>(objects[1].get());
        ASSERT_TRUE(readInfo && readLoad) << c.what;
        // An unresolved key still takes up a place: the count is 1 and the entry is null, so code
        // that walks the list has to allow for null loads.
        ASSERT_EQ(readInfo->numberOfLoads(), 1) << c.what;
        EXPECT_EQ(readInfo->load(0), nullptr) << c.what;
        EXPECT_EQ(readLoad->info(), nullptr) << c.what;
        EXPECT_EQ(messages.size(), c.asked) << c.what;
        // The empty entry is not written.
        QDomDocument again;
        EXPECT_FALSE(levelOf(write(*readInfo, again), QStringLiteral("eng_LoadInfo"))
                         .hasAttribute(QStringLiteral("usedInLoads")))
            << c.what;
    }
}

// Neither preference changes the value by itself; the rounded amount appears when both are on.
TEST_F(EngTest, NewValueFollowsImperialAndRoundedPreferences)
{
    const struct {
        bool imperial;
        bool rounded;
        bool roundedValue;
    } preferences[] = {{false, false, false}, {false, true, false}, {true, false, false}, {true, true, true}};
    for (const auto& p : preferences) {
        // The preferences take effect while a definition is being made, so they have to be set
        // before create is called.
        setUnitPreferences(p.imperial, p.rounded);
        for (const Kind& kind : kinds) {
            std::unique_ptr<LoadInfo> info(LoadInfo::create(kind.shape, QStringLiteral("named")));
            EXPECT_EQ(info->value(), p.roundedValue ? kind.roundedImperial : 1.0)
                << kind.typeName << " imperial " << p.imperial << " rounded " << p.rounded;
        }
    }
    setUnitPreferences(true, true);
    // 100 lb, 100 lb/ft and 10 psf shown in imperial units.
    eng::PointLoadInfo point(QStringLiteral("P"));
    // Dividing by the size of one pound in the stored unit gives 0.444822 / 0.00444822 = 100. The
    // tolerance absorbs the rounding of the constants.
    EXPECT_NEAR(point.value() / 0.00444822, 100.0, 1e-4);
}

// The shape word follows the translator, while the type name and the default name taken from it
// stay as they are in the table, whatever language is installed.
TEST_F(EngTest, ShapeWordsAreTranslatedTypeNamesAreNot)
{
    ShapeWordTranslator translator;
    QCoreApplication::installTranslator(&translator);
    for (const Kind& kind : kinds) {
        std::unique_ptr<LoadInfo> info(LoadInfo::create(kind.shape, QString()));
        EXPECT_EQ(info->shapeName(), QStringLiteral("[%1]").arg(QLatin1String(kind.shapeWord)));
        EXPECT_EQ(info->loadTypeName(), QLatin1String(kind.typeName));
        EXPECT_EQ(info->name().toQString(), QLatin1String(kind.typeName));
    }
    QCoreApplication::removeTranslator(&translator);
    // The plain words return once the translator is gone, so a translated word must not be cached
    // for the kind.
    for (const Kind& kind : kinds)
        EXPECT_EQ(std::unique_ptr<LoadInfo>(LoadInfo::create(kind.shape, QString()))->shapeName(),
                  QLatin1String(kind.shapeWord));
}

// Earlier tests may already have drawn numbers, so p, l and q serve as starting points. The calls
// are interleaved to expose a shared counter: with one, the second point number would be p + 2,
// because the line took p + 1.
TEST_F(EngTest, InstanceNumbersCountPerKind)
{
    eng::PointLoadInfo point(QStringLiteral("P"));
    eng::LineLoadInfo line(QStringLiteral("L"));
    eng::PressureLoadInfo pressure(QStringLiteral("Q"));
    const int p = point.nextInstanceNumber();
    const int l = line.nextInstanceNumber();
    EXPECT_EQ(point.nextInstanceNumber(), p + 1);
    const int q = pressure.nextInstanceNumber();
    EXPECT_EQ(line.nextInstanceNumber(), l + 1);
    EXPECT_EQ(pressure.nextInstanceNumber(), q + 1);
    EXPECT_EQ(point.nextInstanceNumber(), p + 2);
}

// Runs in a process of its own (the default definitions and the counters
// live as long as the process): the exit code names the first check that failed.
TEST_F(EngTest, DefaultDefinitionIsMadeByTheFirstUnnamedDefinitionOfItsKind)
{
    // The threadsafe style starts the test program afresh for the child instead of just forking,
    // so definitions made by earlier tests are not inherited.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Runs in the child, where gtest failures would not reach the parent, so results travel as
    // exit codes. std::exit does not destroy the local definitions.
    const auto run = [] {
        const auto made = [] {
            return std::vector<bool>{eng::PointLoadInfo::defaultInstanceMade(),
                                     eng::LineLoadInfo::defaultInstanceMade(),
                                     eng::PressureLoadInfo::defaultInstanceMade()};
        };
        if (made() != std::vector<bool>{false, false, false})
            std::exit(2);
        eng::PointLoadInfo named(QStringLiteral("Crane"));
        eng::LineLoadInfo alsoNamed(QStringLiteral("Wall"));
        if (made() != std::vector<bool>{false, false, false})
            std::exit(3);
        // The first unnamed line definition sets the line flag and leaves the other two alone. It
        // keeps the name of its kind; the default definition is a separate object.
        eng::LineLoadInfo unnamed;
        if (made() != std::vector<bool>{false, true, false} || unnamed.name().toQString() != "Line Load")
            std::exit(4);
        eng::LineLoadInfo* first = eng::LineLoadInfo::defaultInstance();
        // The braces matter: with round brackets this would declare a function taking a function.
        // A second unnamed definition must leave the existing default in place.
        eng::LineLoadInfo again{QString()};
        if (eng::LineLoadInfo::defaultInstance() != first || first->name().toQString() != "default"
            || first->key() == again.key())
            std::exit(5);
        // Each kind counts from 1 on its own.
        eng::PressureLoadInfo pressure(QStringLiteral("Q"));
        // Each call uses up a number, and || evaluates from left to right, so the order of these
        // terms is part of the check: named gives 1 and 2, pressure 1, named 3, unnamed 1.
        if (named.nextInstanceNumber() != 1 || named.nextInstanceNumber() != 2 || pressure.nextInstanceNumber() != 1
            || named.nextInstanceNumber() != 3 || unnamed.nextInstanceNumber() != 1)
            std::exit(6);
        std::exit(0);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

TEST_F(EngTest, DefinitionElementsKeepWhatTheyDoNotSay)
{
    const struct {
        const char* what;
        const char* attribute;
        const char* text;
        double value;
        int shape;
        int category;
    } cases[] = {
        // Made by class name while imperial rounded values are chosen.
        {"no value", "value", nullptr, 1.45939, 2, 1},
        {"shape of another kind", "shape", "1", 7.5, 1, 1},
        {"shape outside the table", "shape", "9", 7.5, 9, 1},
        {"category outside the table", "category", "5", 7.5, 2, 5},
    };
    for (const auto& c : cases) {
        // Written under one set of preferences and read under another, so a value made while
        // reading, 1.45939, can be told from the written 7.5 and from the plain 1.
        setUnitPreferences(false, true);
        eng::LineLoadInfo info(QStringLiteral("Wall"));
        info.setValue(7.5);
        info.setCategory(1);
        QDomDocument document;
        const QDomElement element = write(info, document);
        QDomElement level = levelOf(element, QStringLiteral("eng_LoadInfo"));
        if (c.text)
            level.setAttribute(QLatin1String(c.attribute), QLatin1String(c.text));
        else
            level.removeAttribute(QLatin1String(c.attribute));
        setUnitPreferences(true, true);
        // The new variable hides the fixture's read within its own initializer, so this-> is
        // needed to reach the member.
        auto read = this->read<eng::LineLoadInfo>(element);
        ASSERT_NE(read, nullptr) << c.what;
        EXPECT_EQ(read->value(), c.value) << c.what;
        EXPECT_EQ(read->shape(), c.shape) << c.what;
        EXPECT_EQ(read->category(), c.category) << c.what;
        // The class decides the dimension; the code read is written back.
        EXPECT_EQ(read->shapeType(), 7) << c.what;
        EXPECT_EQ(read->name().toQString(), QStringLiteral("Wall")) << c.what;
        QDomDocument again;
        EXPECT_EQ(levelOf(write(*read, again), QStringLiteral("eng_LoadInfo")).attribute(QStringLiteral("shape")),
                  QString::number(c.shape))
            << c.what;
    }
}

// A value the file gives as no number, an empty one included, is kept as
// no number with its text, so that the checks name it; an absent value is
// the one made by name.
TEST_F(EngTest, AnEmptyValueIsNoNumberAsATextIs)
{
    const struct {
        const char* text;  // nullptr: no value attribute
        bool unread;
        // A blank text and a readable number give the same result here, so hasUnreadValue() is
        // what tells them apart, not the text.
        const char* unreadText;
    } cases[] = {
        {nullptr, false, ""},
        {"", true, ""},
        {"   ", true, ""},
        {"abc", true, "abc"},
        {"2.5", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(absent)");
        eng::PressureLoadInfo info(QStringLiteral("Unit pressure"));
        info.setValue(7.5);
        QDomDocument document;
        const QDomElement element = write(info, document);
        QDomElement level = levelOf(element, QStringLiteral("eng_LoadInfo"));
        if (c.text)
            level.setAttribute(QStringLiteral("value"), QLatin1String(c.text));
        else
            level.removeAttribute(QStringLiteral("value"));
        auto read = this->read<eng::PressureLoadInfo>(element);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->hasUnreadValue(), c.unread);
        EXPECT_EQ(read->unreadValue(), QLatin1String(c.unreadText));
        // NaN is unequal even to itself, so it needs isnan; an equality check would fail.
        if (c.unread)
            EXPECT_TRUE(std::isnan(read->value()));
        else
            EXPECT_EQ(read->value(), c.text ? 2.5 : 1.0);
        // Setting a number ends the unread state, whichever row it came from.
        read->setValue(3.0);
        EXPECT_FALSE(read->hasUnreadValue());
    }
}

} // namespace
