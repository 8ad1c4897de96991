// A slab drawn at an angle solves wherever a surveyed drawing puts it: the
// 5 x 3 m rectangle, every edge Simple, m = 10 kNm/m under 1 kN/m^2, turned
// and moved millions of metres from the origin, gives its answer as at the
// origin. Turned by 30 degrees with its corners near (4e6, 2.5e6) it gave no
// answer in 400 s: the lines along its skew edges differed in direction by
// the rounding of their nodes' coordinates, its area, taken from products of
// those coordinates, moved the node spacing, and the optimiser's multipliers
// on those lines' nodes, sums of terms of 1e10, were refused for their
// rounding.
#include "EndToEnd.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <iterator>
#include <string>
#include <tuple>

using namespace batchtest;

namespace {

// The vover-line answer of a simply supported a x b rectangle (a >= b):
// 24 m / (b^2 (sqrt(3 + (b/a)^2) - b/a)^2).
double rectangleAnswer(double a, double b, double m)
{
    const double r = b / a;
    const double root = std::sqrt(3.0 + r * r) - r;
    return 24.0 * m / (b * b * root * root);
}

struct Place {
    const char* name;
    double x;
    double y;
};

const Place places[] = {{"origin", 0.0, 0.0},
                        {"northeast", 4e6, 2.5e6},
                        {"southwest", -4e6, -2.5e6},
                        {"northwest", -4e6, 2.5e6},
                        {"southeast", 4e6, -2.5e6}};

// The smallest target at which each of these turns gives the exact value
// within 0.1 % (at 150 and 175 some are 0.15-0.36 % above it).
constexpr int target = 200;

class TurnedSlabRun : public EndToEnd, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    // The sample (a 5 m square, every edge Simple, m = 10 kNm/m, 1 kN/m^2)
    // made a 5 x 3 m rectangle turned by degrees about its first corner, that
    // corner at (x, y), as m.zelk.
    void rectangleAt(double degrees, double x, double y)
    {
        QString text = read(QStringLiteral(ZELK_SAMPLE_FILE));
        ASSERT_EQ(text.count(QStringLiteral("refinement=\"500\"")), 1) << "the sample's nodal density has moved";
        text.replace(QStringLiteral("refinement=\"500\""), QStringLiteral("refinement=\"%1\"").arg(target));
        const double pi = std::acos(-1.0);
        const double c = std::cos(degrees * pi / 180.0);
        const double s = std::sin(degrees * pi / 180.0);
        const double local[4][2] = {{0.0, 0.0}, {5.0, 0.0}, {5.0, 3.0}, {0.0, 3.0}};
        const QRegularExpression point(QStringLiteral("<clf_Point ([^>]*) thisObject=\"([0-9]+)\"[^>]*/>"));
        QString moved;
        int from = 0;
        int index = 0;
        for (auto match = point.globalMatch(text); match.hasNext(); ++index) {
            const QRegularExpressionMatch found = match.next();
            ASSERT_LT(index, 4) << "the sample has more than its four corners";
            const double* p = local[index];
            moved += text.mid(from, found.capturedStart() - from) +
                     QStringLiteral("<clf_Point %1 thisObject=\"%2\" x=\"%3\" y=\"%4\"/>")
                         .arg(found.captured(1), found.captured(2))
                         .arg(x + p[0] * c - p[1] * s, 0, 'g', 17)
                         .arg(y + p[0] * s + p[1] * c, 0, 'g', 17);
            from = found.capturedEnd();
        }
        ASSERT_EQ(index, 4) << "the sample's corners have moved";
        moved += text.mid(from);
        write(work(QStringLiteral("m.zelk")), moved);
    }

    // The rectangle's answer from the run's CSV line.
    void solve(double degrees, double x, double y, double* answer)
    {
        ASSERT_NO_FATAL_FAILURE(rectangleAt(degrees, x, y));
        QFile::remove(work(QStringLiteral("a.csv")));
        QString console;
        ASSERT_EQ(run(ZELK_PROGRAM, {"-x", "-nr", "-nl", "-ns", "m.zelk", "-sl:a.csv"}, &console), 0)
            << console.toStdString();
        const QStringList lines = read(work(QStringLiteral("a.csv"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 2) << console.toStdString();
        bool number = false;
        *answer = answerField(lines[1]).toDouble(&number);
        ASSERT_TRUE(number) << lines[1].toStdString();
    }
};

TEST_P(TurnedSlabRun, GivesTheRectanglesAnswerAsAtTheOrigin)
{
    const int degrees = std::get<0>(GetParam());
    const Place& place = places[std::get<1>(GetParam())];
    double answer = 0.0;
    ASSERT_NO_FATAL_FAILURE(solve(degrees, place.x, place.y, &answer));
    const double exact = rectangleAnswer(5.0, 3.0, 10.0);
    ASSERT_NEAR(exact, 17.54, 0.005);
    // An upper bound: never below the exact value, and within 0.1 % above it.
    EXPECT_GE(answer, exact * (1.0 - 1e-6));
    EXPECT_LE(answer, exact * 1.001);
    if (place.x == 0.0 && place.y == 0.0)
        return;
    // The same programme as at the origin, so the same answer to the CSV's
    // seven digits: with the node spacing drawn from an area of products of
    // the far coordinates, the 17 and 30 degree turns came out one in the
    // last digit apart.
    double atOrigin = 0.0;
    ASSERT_NO_FATAL_FAILURE(solve(degrees, 0.0, 0.0, &atOrigin));
    EXPECT_NEAR(answer, atOrigin, 3e-7 * atOrigin);
}

INSTANTIATE_TEST_SUITE_P(
    AtTheOriginAndFarFromIt, TurnedSlabRun,
    ::testing::Combine(::testing::Values(0, 17, 30, 45), ::testing::Range(0, static_cast<int>(std::size(places)))),
    [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
        return "turned" + std::to_string(std::get<0>(info.param)) + "_" + places[std::get<1>(info.param)].name;
    });

} // namespace
