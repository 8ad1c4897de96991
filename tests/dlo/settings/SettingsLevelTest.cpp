/*
 * Puts a clf::Settings object in place with the level set to "clf", then checks that
 * lo::Settings::instance() returns null and prints an error to standard output. The text is
 * matched by prefix, so its ending may vary.
 */
#include "lo/Settings.h"

#include <gtest/gtest.h>

namespace {

// The level in use has the framework's settings, no layout-optimisation ones.
TEST(LoSettingsLevel, ALevelWithoutLayoutSettingsIsReportedAsNone)
{
    static clf::Settings framework;
    clf::Settings::level = "clf";
    testing::internal::CaptureStdout();
    EXPECT_EQ(lo::Settings::instance(), nullptr);
    const QString line = QString::fromStdString(testing::internal::GetCapturedStdout());
    EXPECT_TRUE(line.startsWith(QStringLiteral(
        "clf::Error: Settings class was not found, the application may crash, you can try to set "
        "clf::Settings::level to the right library\n in function lo::Settings::instance")))
        << line.toStdString();
}

} // namespace
