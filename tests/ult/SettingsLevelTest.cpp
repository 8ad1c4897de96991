/*
 * Checks what the limit-analysis settings do when the level in use offers only the framework's:
 * the lookup answers null with an error line, yet the default solver code is still chosen from the
 * application name.
 */
#include "ult/Settings.h"

#include "mpl/Matrix.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// The only test of this program that reads the settings object: the level
// in use has the framework's settings, no limit-analysis ones.
TEST(UltSettingsLevel, ALevelWithoutLimitAnalysisSettingsIsReportedAndTheDefaultsHold)
{
    static clf::Settings framework;
    // The code is a global shared with other tests, so it is put back at the end.
    const int savedCode = mpl::defaultSolverCode;
    clf::Settings::level = "clf";
    testing::internal::CaptureStdout();
    EXPECT_EQ(ult::Settings::instance(), nullptr);
    const QString line = QString::fromStdString(testing::internal::GetCapturedStdout());
    EXPECT_TRUE(line.startsWith(QStringLiteral(
        "clf::Error: Settings class was not found, the application may crash, you can try to set "
        "clf::Settings::level to the right library\n in function ult::Settings::instance")))
        << line.toStdString();

    QCoreApplication::setApplicationName(QStringLiteral("vorn"));
    // Cleared first, so that the 5 expected below can only have been written by
    // applyOptimizerBrand().
    mpl::defaultSolverCode = 0;
    testing::internal::CaptureStdout();
    ult::Settings::applyOptimizerBrand();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(mpl::defaultSolverCode, 5);
    QCoreApplication::setApplicationName(QStringLiteral("zelk"));
    ult::Settings::applyOptimizerBrand();
    EXPECT_EQ(mpl::defaultSolverCode, 2);
    mpl::defaultSolverCode = savedCode;
}

} // namespace
