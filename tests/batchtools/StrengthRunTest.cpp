// Every strength the programme holds is judged by one rule. A Partially Fixed
// edge's moment is its ratio times the slab's capacity: the sample with its
// four edges Partially Fixed settles at 18.07309 from a ratio of 10 to 1e6,
// then left it with exit 0 (18.54444 at 1e10, no answer in 300 s from 1e12).
// A capacity of 0 solves as the floor, which lies no higher than the contrast
// the solve resolves: the sample with no capacity in its direction 2 is a
// one-way slab, 8 m/L^2 = 3.2, and answered 3.26471 at its target of 500
// (and 3.23743 at 2000) while the floor was 1e-4 of the definition's largest.
#include "EndToEnd.h"

#include <QStringList>

using namespace batchtest;

namespace {

class StrengthRun : public EndToEnd {
protected:
    // The exit code and the CSV's answer for the sample with the overrides.
    int solve(const QStringList& overrides, QString* answer, QString* console)
    {
        write(work(QStringLiteral("s.zelk")), read(QStringLiteral(ZELK_SAMPLE_FILE)));
        return solveToCsv(QStringLiteral("s.zelk"), overrides, answer, console);
    }
};

QStringList partiallyFixed(const char* ratio)
{
    QStringList overrides;
    for (const char* edge : {"52", "56", "60", "64"})
        overrides << QStringLiteral("-p:SupportType:%1=Partially Fixed").arg(QLatin1String(edge))
                  << QStringLiteral("-p:supportStrengthRatio:%1=%2").arg(QLatin1String(edge), QLatin1String(ratio));
    return overrides;
}

// A small ratio is never refused, as 0 is not: 9e-7 and 1e-7 were, where
// capacities that small are raised to the floor.
TEST_F(StrengthRun, APartiallyFixedEdgesMomentIsJudgedAsEveryStrength)
{
    const QString fix = QStringLiteral("give it a strength ratio of at most 1e+06, or make it Fixed.");
    const struct {
        const char* ratio;
        const QString* remedy; // none: it answers
    } rows[] = {{"10", nullptr},   {"1e6", nullptr},  {"1.01e6", &fix},  {"1e10", &fix},
                {"1e12", &fix},    {"1e-6", nullptr}, {"9e-7", nullptr}, {"1e-7", nullptr}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.ratio);
        QString answer;
        QString console;
        const int code = solve(partiallyFixed(row.ratio), &answer, &console);
        if (!row.remedy) {
            EXPECT_EQ(code, 0) << console.toStdString();
            // A tiny ratio answers as a Simple edge.
            const double expected = QByteArray(row.ratio).contains("e-") ? 9.6 : 18.07309;
            EXPECT_NEAR(answer.toDouble(), expected, 3e-3 * expected) << console.toStdString();
            continue;
        }
        EXPECT_EQ(code, 65) << console.toStdString();
        EXPECT_TRUE(answer.isEmpty()) << answer.toStdString();
        EXPECT_TRUE(console.contains(QStringLiteral("Partially Fixed edge E1 has a support moment of")))
            << console.toStdString();
        EXPECT_TRUE(console.contains(*row.remedy)) << console.toStdString();
        EXPECT_FALSE(console.contains(QStringLiteral("Solving problem"))) << console.toStdString();
    }
}

// A strip spanning where its definition has no capacity has no strength as
// written: the floor alone answered 3.20159E-06 with exit 0. Refused, naming
// the capacities the floor raised and their share of the answer.
TEST_F(StrengthRun, AStripWithNoCapacityAlongItsSpanIsRefusedNamingIt)
{
    QString answer;
    QString console;
    EXPECT_EQ(solve({"-p:momentCapacity1Sag:24=0", "-p:momentCapacity1Hog:24=0", "-p:SupportType:56=Free",
                     "-p:SupportType:64=Free"},
                    &answer, &console),
              65)
        << console.toStdString();
    EXPECT_TRUE(answer.isEmpty()) << answer.toStdString();
    EXPECT_TRUE(console.contains(QStringLiteral(
        "Load Case 1: the capacities raised to the least the solve takes (momentCapacity1Sag = 0 and "
        "momentCapacity1Hog = 0 of Isotropic slab) carry 100 % of its answer: as written the slab has no strength")))
        << console.toStdString();
}

// Its floor now costs it under 0.02 %: with no floor at all it answers
// 3.21569 at 500 (3.21515 at 2000); the rest above 3.2 is the node spacing's.
TEST_F(StrengthRun, AOneWaySlabAnswersItsSpanAsTheNodeSpacingAllows)
{
    QString answer;
    QString console;
    ASSERT_EQ(solve({"-p:momentCapacity2Sag:24=0", "-p:momentCapacity2Hog:24=0"}, &answer, &console), 0)
        << console.toStdString();
    EXPECT_GE(answer.toDouble(), 3.2) << console.toStdString();
    EXPECT_LT(answer.toDouble(), 3.2 * 1.006) << console.toStdString();
}

} // namespace
