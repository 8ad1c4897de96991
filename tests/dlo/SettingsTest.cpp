// The settings levels of the layout-optimisation and DLO layers: their
// registration and the free-body diagram preferences.
#include "dlo/DloClasses.h"
#include "dlo/Settings.h"
#include "lo/LayoutClasses.h"
#include "ult/LimitAnalysisClasses.h"

#include <QSettings>

#include <gtest/gtest.h>

namespace {

// A settings object of its own that registers nothing, so that each test
// starts with empty values.
class FreshSettings : public dlo::Settings {
public:
    FreshSettings()
        : dlo::Settings(false)
    {
    }
};

TEST(DloSettings, TheLayersRegisterTheirLevels)
{
    ult::registerLimitAnalysisClasses();
    lo::registerLayoutClasses();
    dlo::registerDloClasses();
    dlo::registerDloClasses();
    EXPECT_NE(dynamic_cast<lo::Settings*>(clf::BaseSettings::find("lo")), nullptr);
    EXPECT_EQ(dynamic_cast<dlo::Settings*>(clf::BaseSettings::find("lo")), nullptr);
    EXPECT_NE(dynamic_cast<dlo::Settings*>(clf::BaseSettings::find("dlo")), nullptr);

    clf::Settings::level = "dlo";
    EXPECT_EQ(lo::Settings::instance(), clf::BaseSettings::find("dlo"));
}

TEST(DloSettings, FreeBodyPreferencesAreShownWithoutAStoredValue)
{
    clf::Settings::qSettings()->clear();
    FreshSettings settings;
    EXPECT_TRUE(settings.showNormal());
    EXPECT_TRUE(settings.showShear());
    EXPECT_TRUE(settings.showMoment());
}

TEST(DloSettings, AStoredPreferenceIsReadOnceForTheRun)
{
    QSettings* store = clf::Settings::qSettings();
    store->clear();
    store->setValue(clf::Settings::key("showShear"), false);
    FreshSettings settings;
    EXPECT_FALSE(settings.showShear());
    EXPECT_TRUE(settings.showNormal());

    store->setValue(clf::Settings::key("showShear"), true);
    store->setValue(clf::Settings::key("showMoment"), false);
    EXPECT_FALSE(settings.showShear());
    // Not read before the change, so the new value holds for this one.
    EXPECT_FALSE(settings.showMoment());
    store->setValue(clf::Settings::key("showMoment"), true);
    EXPECT_FALSE(settings.showMoment());
    store->clear();
}

} // namespace
