/*
 * Stores texts in a temporary settings folder and checks what so::sceneSettings() makes of them:
 * the default for unreadable ones, the value for readable ones. A clear() stands between a change
 * of the store and the getters, so that they read the store anew.
 */
#include "kernel/Settings.h"
#include "so/SceneSettings.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Stored texts that are no values of their kind read as the defaults.
TEST(SceneSettings, StoredValuesThatDoNotReadGiveTheDefaults)
{
    QTemporaryDir folder;
    // Both formats are redirected before qSettings() is asked for here, since setPath has no
    // effect on QSettings objects that already exist.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    // The texts "nan" and "inf" do convert to a double in Qt, so a successful conversion is not
    // enough; the value must also be finite.
    const struct {
        const char* key;
        QVariant stored;
    } rows[] = {{"arrowScale", QStringLiteral("big")},      {"arrowConeHeight", QStringLiteral("nan")},
                {"supportConeHeight", QStringLiteral("")},  {"pointDefaultColor", QStringLiteral("green")},
                {"viewPoints", QStringLiteral("perhaps")},  {"lineDot", QStringLiteral("inf")}};
    QSettings* store = clf::Settings::qSettings();
    for (const auto& row : rows)
        store->setValue(clf::Settings::key(row.key), row.stored);
    so::SceneSettings& values = so::sceneSettings();
    values.clear();
    EXPECT_EQ(values.arrowScale(), 1.0);
    EXPECT_EQ(values.arrowConeHeight(), 2.5);
    EXPECT_EQ(values.supportConeHeight(), 0.15);
    EXPECT_EQ(values.pointDefaultColor(), 0x00FF00FFu);
    EXPECT_FALSE(values.viewPoints());
    EXPECT_EQ(values.lineDot(), 2.0);

    // Readable texts are taken, as the store keeps them.
    store->setValue(clf::Settings::key("arrowScale"), QStringLiteral("2.5"));
    store->setValue(clf::Settings::key("viewPoints"), QStringLiteral("true"));
    store->setValue(clf::Settings::key("pointDefaultColor"), QStringLiteral("0xFF0000FF"));
    values.clear();
    EXPECT_EQ(values.arrowScale(), 2.5);
    EXPECT_TRUE(values.viewPoints());
    EXPECT_EQ(values.pointDefaultColor(), 0xFF0000FFu);
    // The three readable values used keys from rows, so this loop removes them as well.
    for (const auto& row : rows)
        store->remove(clf::Settings::key(row.key));
    values.clear();
}

} // namespace
