// The masonry panel with its override grid of stresses (the fuzz seed: 4 m by
// 2 m, simple top and bottom, f1 = 150 kN/m², 0 on the top row and 300 on
// the bottom row) solved by the program, and with the grid switched off on
// the command line, which gives the panel without a grid.
#include "EndToEnd.h"

#include <QRegularExpression>

#include <cmath>

using namespace batchtest;

TEST_F(EndToEnd, OverrideGridIsSolvedAndSwitchedOffFromTheCommandLine)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELK_STRESS_GRID_SEED), work("panel.zelk")));
    const struct {
        const char* what;
        QStringList overrides;
        double exact;
    } runs[] = {
        {"grid on", {}, 1.0 / (8.0 - 4.0 * std::sqrt(3.0))},
        {"grid off", {QStringLiteral("-p:isEnabled:900=false")}, 0.5},
    };
    for (const auto& row : runs) {
        QFile::remove(work("res.csv"));
        QString console;
        ASSERT_EQ(run(ZELK_PROGRAM, QStringList{"-x", "-nr", "-sl:res"} + row.overrides + QStringList{"panel.zelk"},
                      &console),
                  0)
            << row.what << "\n" << console.toStdString();
        // A sound project: keys unique, every definition coloured.
        EXPECT_FALSE(console.contains(QStringLiteral("corrupted"))) << console.toStdString();
        EXPECT_FALSE(console.contains(QStringLiteral("clf::Error"))) << console.toStdString();
        const QStringList lines = read(work("res.csv")).split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 3) << row.what;
        const double answer = answerField(lines.at(1)).toDouble();
        // The mechanism is an upper bound: never below the exact load.
        EXPECT_GE(answer, row.exact * (1.0 - 1e-5)) << row.what;
        EXPECT_NEAR(answer, row.exact, 0.01 * row.exact) << row.what;
    }
}
