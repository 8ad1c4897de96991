/*
 * Checks the load side of the binding to a definition, along with category names, zone labels,
 * comparison and what a new load writes. Binding with setInfo copies the definition's value, name
 * and category into the load and enters the load in the definition's list; later changes to the
 * value or category arrive through updateFromInfo. The two sides point at each other without
 * owning each other, so destroying one has to clear what the other holds. CountingLoad stands in
 * for a real load, and its updates counter shows whether a change refreshed it.
 */
#include "EngFixture.h"

#include "att/PEAttrib.h"
#include "att/PEAttributes.h"
#include "eng/PointLoadInfo.h"
#include "eng/PressureLoadInfo.h"
#include "eng/Zone.h"
#include "shape/Polygon.h"

namespace {

using eng::Load;

// A category's position in the table is its code. Codes on either side of the range 0 to 2 give a
// fallback text instead of failing, and the long and the short form have different fallbacks.
TEST_F(EngTest, CategoryNamesAndWords)
{
    EXPECT_EQ(Load::categoryTable(),
              QStringList({"Permanent Load", "Variable Load", "Accidental Load"}));
    const struct {
        int code;
        const char* name;
        const char* word;
    } cases[] = {
        {0, "Permanent Load", "Permanent"},
        {1, "Variable Load", "Variable"},
        {2, "Accidental Load", "Accidental"},
        {3, "Undefined load category", "Unknown"},
        {-1, "Undefined load category", "Unknown"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Load::categoryName(c.code), QString::fromLatin1(c.name)) << c.code;
        EXPECT_EQ(Load::categoryText(c.code), QString::fromLatin1(c.word)) << c.code;
    }
}

// Names must match the table in full and in case. The rows that do not match end at 0, which is
// also the category of a new load.
TEST_F(EngTest, CategoryByNameTakesExactNamesAndReachesABoundDefinitionInZelk)
{
    const struct {
        const char* text;
        int category;
    } cases[] = {
        {"Variable Load", 1}, {"Accidental Load", 2}, {"variable load", 0}, {"Variable", 0}, {"", 0},
    };
    for (const auto& c : cases) {
        CountingLoad unbound;
        unbound.updates = 0;
        unbound.setLoadCategoryName(QString::fromLatin1(c.text));
        EXPECT_EQ(unbound.category(), c.category) << c.text;
        EXPECT_EQ(unbound.updates, 0) << c.text;
    }

    eng::PressureLoadInfo info(QStringLiteral("Snow"));
    CountingLoad bound;
    bound.setInfo(&info);
    // Binding may already have counted updates, so the counter is zeroed to measure the category
    // change alone.
    bound.updates = 0;
    bound.setLoadCategoryName(QStringLiteral("Accidental Load"));
    EXPECT_EQ(bound.category(), 2);
    // On a bound load the change goes through to the definition as well, and the load is updated
    // once.
    EXPECT_EQ(info.category(), 2);
    EXPECT_EQ(bound.updates, 1);
    // Another load of the definition keeps its category until pushed.
    CountingLoad other;
    other.setInfo(&info);
    info.setCategory(1);
    EXPECT_EQ(bound.category(), 2);
    other.updateFromInfo(&info);
    EXPECT_EQ(other.category(), 1);

    clf::PEAttributes pe;
    bound.peAttributes(pe);
    ASSERT_NE(pe.find(QStringLiteral("Load Type")), nullptr);
    // The choices offered come from the category table, whose exact spelling setLoadCategoryName
    // needs.
    EXPECT_EQ(pe.find(QStringLiteral("Load Type"))->choicesFor(&bound), Load::categoryTable());
}

TEST_F(EngTest, BindingCopiesTheDefinitionAndListsTheLoadOnce)
{
    eng::PressureLoadInfo info(QStringLiteral("Imposed"));
    info.setValue(2.5);
    info.setCategory(2);
    CountingLoad load;
    load.setInfo(&info);
    // The definition's value arrives with its sign reversed: 2.5 becomes an fz of -2.5.
    EXPECT_EQ(load.fz(), -2.5);
    EXPECT_EQ(load.name().toQString(), QStringLiteral("Imposed"));
    EXPECT_EQ(load.category(), 2);
    EXPECT_EQ(load.info(), &info);
    ASSERT_EQ(info.numberOfLoads(), 1);
    EXPECT_EQ(info.load(0), &load);

    // A repeat does not list the load twice.
    load.setInfo(&info);
    info.addLoad(&load);
    EXPECT_EQ(info.numberOfLoads(), 1);

    // Another definition: the load leaves the first one's list.
    eng::PressureLoadInfo second(QStringLiteral("Wind"));
    // Value and category match the first definition, so the list counts are what show that the
    // load has moved.
    second.setValue(2.5);
    second.setCategory(2);
    load.setInfo(&second);
    EXPECT_EQ(info.numberOfLoads(), 0);
    EXPECT_EQ(second.numberOfLoads(), 1);

    // None only clears the binding.
    load.setInfo(nullptr);
    EXPECT_EQ(load.info(), nullptr);
    EXPECT_EQ(load.fz(), -2.5);
    EXPECT_EQ(load.category(), 2);
    EXPECT_EQ(second.numberOfLoads(), 0);

    // A copy is bound but not listed.
    load.setInfo(&info);
    const CountingLoad copy(load);
    EXPECT_EQ(copy.info(), &info);
    EXPECT_EQ(info.numberOfLoads(), 1);

    // Values reach the loads only through updateFromInfo.
    info.setValue(4.0);
    EXPECT_EQ(load.fz(), -2.5);
    load.updateFromInfo(&info);
    EXPECT_EQ(load.fz(), -4.0);
    EXPECT_EQ(info.numberOfLoads(), 1);
}

TEST_F(EngTest, DestroyingEitherSideOfABindingLeavesNoDanglingPointer)
{
    eng::PointLoadInfo info(QStringLiteral("P"));
    auto first = std::make_unique<CountingLoad>();
    auto second = std::make_unique<CountingLoad>();
    auto third = std::make_unique<CountingLoad>();
    for (CountingLoad* load : {first.get(), second.get(), third.get()})
        load->setInfo(&info);
    // Removing the middle load keeps the order of the rest, so third moves up to index 1.
    second.reset();
    ASSERT_EQ(info.numberOfLoads(), 2);
    EXPECT_EQ(info.load(0), first.get());
    EXPECT_EQ(info.load(1), third.get());

    // An unbound load touches no definition.
    { CountingLoad unbound; }
    EXPECT_EQ(info.numberOfLoads(), 2);

    auto definition = std::make_unique<eng::PointLoadInfo>(QStringLiteral("Q"));
    definition->setValue(7.0);
    definition->setCategory(1);
    auto listed = std::make_unique<CountingLoad>();
    listed->setInfo(definition.get());
    // The copy is bound but not in the user list, yet its pointer must also be cleared when the
    // definition goes. The list alone is therefore not enough to find the loads that need
    // clearing.
    auto copy = std::make_unique<CountingLoad>(*listed);
    definition.reset();
    for (CountingLoad* load : {listed.get(), copy.get()}) {
        EXPECT_EQ(load->info(), nullptr);
        // What was copied at binding stays with the load after its definition is gone; just the
        // pointer is reset.
        EXPECT_EQ(load->fz(), -7.0);
        EXPECT_EQ(load->category(), 1);
    }
    EXPECT_EQ(listed->name().toQString(), QStringLiteral("Q"));
    // Destroying them afterwards touches nothing freed (the sanitizer run shows it).
    listed.reset();
    copy.reset();
}

TEST_F(EngTest, NewLoadWritesItsCategoryAndNoDefinition)
{
    CountingLoad load;
    EXPECT_EQ(load.category(), 0);
    EXPECT_EQ(load.info(), nullptr);
    QDomDocument document;
    const QDomElement element = write(load, document);
    // The load level may be the outer element itself or its direct child, so both layouts are
    // accepted.
    const QDomElement level = element.tagName() == QLatin1String("eng_Load")
        ? element
        : element.firstChildElement(QStringLiteral("eng_Load"));
    ASSERT_FALSE(level.isNull());
    EXPECT_EQ(level.attribute(QStringLiteral("loadCategory")), QStringLiteral("Permanent Load"));
    EXPECT_FALSE(level.hasAttribute(QStringLiteral("info")));
    // The base class level is nested inside the load level and comes first in it.
    EXPECT_EQ(level.firstChildElement().tagName(), QStringLiteral("clf_BaseLoad"));
}

TEST_F(EngTest, ZoneLabelAndComparisons)
{
    // No zone gives a null string, which Qt tells apart from an empty one.
    EXPECT_TRUE(Load::zoneLabel(nullptr).isNull());
    // A solid zone (its region holds a facet) numbered 3.
    eng::Zone zone;
    zone.createRegion();
    auto* triangle = new clf::Polygon;
    for (const auto& corner : {std::make_pair(0.0, 0.0), std::make_pair(1.0, 0.0), std::make_pair(0.0, 1.0)})
        triangle->addVertex(geometry::Point(corner.first, corner.second, 0.0));
    triangle->close();
    zone.addShape(triangle);
    zone.setZoneCounter(3);
    // The label joins a letter for the sort of zone with its counter, here S and 3.
    EXPECT_EQ(Load::zoneLabel(&zone), QStringLiteral("S3"));

    eng::PointLoadInfo a(QStringLiteral("A"));
    eng::PointLoadInfo b(QStringLiteral("B"));
    CountingLoad bound;
    bound.setInfo(&a);
    CountingLoad unbound;
    // A new load's fz need not match that of a bound one, so it is copied to leave the binding as
    // the difference under test. A definition on one side alone does not make loads unequal; two
    // different definitions do, even with equal values.
    unbound.setFz(bound.fz());
    EXPECT_FALSE(bound != unbound);
    CountingLoad otherDefinition;
    otherDefinition.setInfo(&b);
    EXPECT_TRUE(bound != otherDefinition);
    unbound.setCategory(2);
    EXPECT_TRUE(bound != unbound);
}

} // namespace
