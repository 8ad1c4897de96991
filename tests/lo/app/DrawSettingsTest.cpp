// The snap and grid options a project keeps: taken from the store, reset
// to factory values in either unit system, written and read with the file.
#include "LoApplication.h"

#include "kernel/Settings.h"
#include "kernelObj/UnitTable.h"

#include <QSettings>

namespace {

using lotest::LoAppTest;

// Gives an invalid QVariant when the key is absent, which reads as false or 0, so a check for a
// non-zero value also shows that the key was written.
QVariant stored(const char* key)
{
    return clf::Settings::qSettings()->value(clf::Settings::key(key));
}

// The project's options in table order, as numbers.
QList<double> values(const lo::DrawSettings& s)
{
    // The options differ in type, so the generic lambda takes each member pointer as auto and
    // converts its value to double; a bool becomes 0 or 1. One list can then be compared in a
    // single step.
    QList<double> list;
    lo::DrawSettings::forEachOption([&](const char*, const char*, auto member) { list << double(s.*member); });
    return list;
}

class DrawSettingsTest : public LoAppTest {
protected:
    void SetUp() override
    {
        // The keys go and the cache is dropped before the base fixture sets up, so nothing it
        // creates can pick up options left by an earlier test.
        lo::DrawSettings::forEachOption(
            [](const char*, const char* key, auto) { clf::Settings::qSettings()->remove(clf::Settings::key(key)); });
        lo::DrawSettings::forgetCache();
        LoAppTest::SetUp();
    }
    void TearDown() override
    {
        // The source is global state; an empty one replaces the lambda a test installed, so the
        // unit system does not leak into the next test.
        clf::UnitTable::setImperialSource({});
        LoAppTest::TearDown();
    }
};

TEST_F(DrawSettingsTest, EmptyStoreGivesTheStoreDefaults)
{
    EXPECT_EQ(values(project->drawSettings()),
              (QList<double>{1, 22, 0.1, 1, 0, 0, 0.2, 0.2, -1, -1, 1, 1, 4, 4}));
}

TEST_F(DrawSettingsTest, ResetInEitherUnitSystem)
{
    // In both rows the extent is five spacings: 5 × 1.0 = 5.0 and 5 × 0.9144 = 4.572. The interval
    // count does not follow that ratio and is listed separately.
    const struct {
        bool imperial;
        double spacing, maxExtent;
        int intervals;
    } cases[] = {{false, 1.0, 5.0, 10}, {true, 0.9144, 4.572, 3}};
    for (const auto& c : cases) {
        // The flag is captured by value, so the installed source does not depend on the loop
        // variable, which ends with each round.
        clf::UnitTable::setImperialSource([imperial = c.imperial] { return imperial; });
        project->resetDrawSettings();
        const QList<double> expected{1, 62, 0.5, 3, 0, 1, c.spacing, c.spacing, 0, 0,
                                     c.maxExtent, c.maxExtent, double(c.intervals), double(c.intervals)};
        const QList<double> held = values(project->drawSettings());
        // The sizes must agree before the loop indexes both lists.
        ASSERT_EQ(held.size(), expected.size());
        for (int i = 0; i < held.size(); ++i)
            EXPECT_NEAR(held.at(i), expected.at(i), 1e-9) << c.imperial << " option " << i;
        // The store holds them too, under their keys.
        EXPECT_EQ(stored("snapTypes").toInt(), 62);
        EXPECT_EQ(stored("autoCalculateExtents").toBool(), true);
        EXPECT_NEAR(stored("xSpacing").toDouble(), c.spacing, 1e-9);
        EXPECT_NEAR(stored("maxExtentY").toDouble(), c.maxExtent, 1e-9);
        EXPECT_EQ(stored("yIntervals").toInt(), c.intervals);
        // With the cache dropped, program() has to build the options from the store again. The
        // comparison is exact, so the doubles must survive storing without loss.
        lo::DrawSettings::forgetCache();
        EXPECT_EQ(values(lo::DrawSettings::program()), held);
    }
}

TEST_F(DrawSettingsTest, FileCarriesTheOptionsIntoTheProgram)
{
    QDomDocument document;
    const QDomElement element = written(*project, document);
    for (const char* name : {"snap", "snapTypes", "_i_x__i_Spacing", "_i_y__i_intervals", "AutocalculateGridextents",
                             "minxofgrid", "maxyofgrid", "showGrid"})
        EXPECT_TRUE(element.hasAttribute(QLatin1String(name))) << name;

    // A deep copy keeps the written element unchanged for the second half of the test.
    QDomElement shown = element.cloneNode(true).toElement();
    shown.setAttribute(QStringLiteral("showGrid"), QStringLiteral("true"));
    shown.setAttribute(QStringLiteral("_i_x__i_Spacing"), QStringLiteral("0.75"));
    readBack(shown);
    EXPECT_TRUE(stored("showGrid").toBool());
    EXPECT_EQ(stored("xSpacing").toDouble(), 0.75);
    EXPECT_TRUE(lo::DrawSettings::program().showGrid);

    // A file without them leaves the program's options in force.
    QDomElement bare = element.cloneNode(true).toElement();
    // The attribute names come from each option's text, not from its store key, so the same
    // conversion to an identifier is needed to find them.
    lo::DrawSettings::forEachOption([&](const char* text, const char*, auto) {
        bare.removeAttribute(clf::String(text).toIdentifier().toQString());
    });
    // This relies on the earlier read having put 0.75 and showGrid in force; the two checks below
    // would fail if reading absent attributes reset the options.
    readBack(bare);
    EXPECT_TRUE(stored("showGrid").toBool());
    EXPECT_EQ(project->drawSettings().xSpacing, 0.75);
}

} // namespace
