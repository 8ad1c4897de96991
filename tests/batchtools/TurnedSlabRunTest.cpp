// A slab drawn at an angle solves wherever a surveyed drawing puts it: the
// 5 x 3 m rectangle, every edge Simple, m = 10 kNm/m under 1 kN/m^2, turned
// and moved millions of metres from the origin, gives its answer as at the
// origin, with its corners to 17 digits or rounded as a drawing, a survey or
// a hand-edited file gives them. Turned by 30 degrees with its corners near
// (4e6, 2.5e6) it gave no answer in 400 s, and rounded to 1e-5 m it ended in
// an assertion of the optimiser: the nodes made along its skew edges carried
// the rounding of their far coordinates, so the vover lines between them
// differed in direction by it. The solve works in the slab's own frame.
#include "EndToEnd.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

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

// How the corners are written: to 17 digits, or rounded to a millimetre or
// to 1e-5 m as files store them.
struct Rounding {
    const char* name;
    int decimals;
};

const Rounding roundings[] = {{"exact", -1}, {"mm", 3}, {"e5", 5}};

QString coordinate(double value, int decimals)
{
    return decimals < 0 ? QString::number(value, 'g', 17) : QString::number(value, 'f', decimals);
}

// An upper bound: never below the exact value by more than the rounding of
// the corners moves it, and within 0.3 % above it.
void expectRectanglesAnswer(double answer, double exact, bool rounded)
{
    EXPECT_GE(answer, exact * (1.0 - (rounded ? 1e-3 : 1e-6)));
    EXPECT_LE(answer, exact * (rounded ? 1.003 : 1.001));
}

class TurnedSlabRun : public EndToEnd,
                      public ::testing::WithParamInterface<std::tuple<int, int, int>> {
protected:
    // The sample (a 5 m square, every edge Simple, m = 10 kNm/m, 1 kN/m^2)
    // with the given corners and nodal target, as m.zelk.
    void slabWithCorners(const QStringList& corners, int nodes)
    {
        QString text = read(QStringLiteral(ZELK_SAMPLE_FILE));
        ASSERT_EQ(text.count(QStringLiteral("refinement=\"500\"")), 1) << "the sample's nodal density has moved";
        text.replace(QStringLiteral("refinement=\"500\""), QStringLiteral("refinement=\"%1\"").arg(nodes));
        const QRegularExpression point(QStringLiteral("<clf_Point ([^>]*) thisObject=\"([0-9]+)\"[^>]*/>"));
        QString moved;
        int from = 0;
        int index = 0;
        for (auto match = point.globalMatch(text); match.hasNext(); ++index) {
            const QRegularExpressionMatch found = match.next();
            ASSERT_LT(index, 4) << "the sample has more than its four corners";
            moved += text.mid(from, found.capturedStart() - from) +
                     QStringLiteral("<clf_Point %1 thisObject=\"%2\" %3/>")
                         .arg(found.captured(1), found.captured(2), corners[index]);
            from = found.capturedEnd();
        }
        ASSERT_EQ(index, 4) << "the sample's corners have moved";
        moved += text.mid(from);
        write(work(QStringLiteral("m.zelk")), moved);
    }

    // The 5 x 3 m rectangle turned by degrees about its first corner, that
    // corner at (x, y), its coordinates written with the decimals (-1: 17 digits).
    void rectangleAt(double degrees, double x, double y, int decimals)
    {
        const double pi = std::acos(-1.0);
        const double c = std::cos(degrees * pi / 180.0);
        const double s = std::sin(degrees * pi / 180.0);
        const double local[4][2] = {{0.0, 0.0}, {5.0, 0.0}, {5.0, 3.0}, {0.0, 3.0}};
        QStringList corners;
        for (const auto& p : local)
            corners << QStringLiteral("x=\"%1\" y=\"%2\"")
                           .arg(coordinate(x + p[0] * c - p[1] * s, decimals),
                                coordinate(y + p[0] * s + p[1] * c, decimals));
        slabWithCorners(corners, target);
    }

    // The slab's answer from the run's CSV line; the run must end normally.
    void solve(double* answer)
    {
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

    // bent-strip.zelk at target 200 with each of its six corners where
    // `place` puts it, written with the decimals (-1: 17 digits).
    QString lWithCorners(const std::function<void(int, double&, double&)>& place, int decimals)
    {
        QString text = read(QStringLiteral(ZELK_BENT_STRIP_FILE));
        EXPECT_EQ(text.count(QStringLiteral("refinement=\"500\"")), 1) << "the L's nodal density has moved";
        text.replace(QStringLiteral("refinement=\"500\""), QStringLiteral("refinement=\"200\""));
        const QRegularExpression point(QStringLiteral("<clf_Point ([^>]*) thisObject=\"([0-9]+)\"[^>]*/>"));
        QString written;
        int from = 0;
        int index = 0;
        for (auto match = point.globalMatch(text); match.hasNext(); ++index) {
            const QRegularExpressionMatch found = match.next();
            EXPECT_LT(index, 6) << "the L has more than its six corners";
            if (index >= 6)
                break;
            double x = 0.0;
            double y = 0.0;
            place(index, x, y);
            written += text.mid(from, found.capturedStart() - from) +
                       QStringLiteral("<clf_Point %1 thisObject=\"%2\" x=\"%3\" y=\"%4\"/>")
                           .arg(found.captured(1), found.captured(2), coordinate(x, decimals), coordinate(y, decimals));
            from = found.capturedEnd();
        }
        EXPECT_EQ(index, 6) << "the L's corners have moved";
        return written + text.mid(from);
    }

    void solveRectangle(double degrees, double x, double y, int decimals, double* answer)
    {
        ASSERT_NO_FATAL_FAILURE(rectangleAt(degrees, x, y, decimals));
        ASSERT_NO_FATAL_FAILURE(solve(answer));
    }
};

TEST_P(TurnedSlabRun, GivesTheRectanglesAnswerAsAtTheOrigin)
{
    const int degrees = std::get<0>(GetParam());
    const Place& place = places[std::get<1>(GetParam())];
    const Rounding& rounding = roundings[std::get<2>(GetParam())];
    double answer = 0.0;
    ASSERT_NO_FATAL_FAILURE(solveRectangle(degrees, place.x, place.y, rounding.decimals, &answer));
    const double exact = rectangleAnswer(5.0, 3.0, 10.0);
    ASSERT_NEAR(exact, 17.54, 0.005);
    expectRectanglesAnswer(answer, exact, rounding.decimals >= 0);
    if ((place.x == 0.0 && place.y == 0.0) || rounding.decimals >= 0)
        return;
    // With its corners to 17 digits, the same programme as at the origin, so
    // the same answer to the CSV's seven digits: with the node spacing drawn
    // from an area of products of the far coordinates, the 17 and 30 degree
    // turns came out one in the last digit apart.
    double atOrigin = 0.0;
    ASSERT_NO_FATAL_FAILURE(solveRectangle(degrees, 0.0, 0.0, rounding.decimals, &atOrigin));
    EXPECT_NEAR(answer, atOrigin, 3e-7 * atOrigin);
}

INSTANTIATE_TEST_SUITE_P(
    AtTheOriginAndFarFromIt, TurnedSlabRun,
    ::testing::Combine(::testing::Values(0, 17, 30, 45), ::testing::Range(0, static_cast<int>(std::size(places))),
                       ::testing::Range(0, static_cast<int>(std::size(roundings)))),
    [](const ::testing::TestParamInfo<std::tuple<int, int, int>>& info) {
        return "turned" + std::to_string(std::get<0>(info.param)) + "_" + places[std::get<1>(info.param)].name + "_" +
               roundings[std::get<2>(info.param)].name;
    });

// The rectangle turned by 30 degrees as a user's file gave it, its corners
// to 1e-5 m near (4e6, 2.5e6): at target 500 no answer in 400 s, at 200 and
// 300 an assertion of the optimiser (SIGABRT).
class TurnedSlabAsFiledRun : public TurnedSlabRun {};

TEST_F(TurnedSlabAsFiledRun, AnswersAtEveryTarget)
{
    const QStringList corners = {QStringLiteral("x=\"4000000\" y=\"2500000\""),
                                 QStringLiteral("x=\"4000004.33013\" y=\"2500002.5\""),
                                 QStringLiteral("x=\"4000002.83013\" y=\"2500005.09808\""),
                                 QStringLiteral("x=\"3999998.5\" y=\"2500002.59808\"")};
    const double exact = rectangleAnswer(5.0, 3.0, 10.0);
    for (int nodes : {200, 300, 500}) {
        SCOPED_TRACE(nodes);
        ASSERT_NO_FATAL_FAILURE(slabWithCorners(corners, nodes));
        double answer = 0.0;
        ASSERT_NO_FATAL_FAILURE(solve(&answer));
        expectRectanglesAnswer(answer, exact, true);
    }
}

} // namespace

// An L of two legs 1 m wide, every edge Simple, m = 10 kNm/m under 1 kN/m^2
// (the one-way span 8 m/b^2 = 80), turned by 30 degrees, with its corners as
// drawings store them: moved by 1e-10 to 3e-10 m each (as a CAD export that
// moved or scaled the drawing leaves them), near (4e6, 2.5e6), rounded to
// 1e-3 m and to 1e-5 m. Each answers within 0.3 % of its exact corners'
// answer. With legs of 1,000 m and corners moved by 1e-10 m the L answered
// after minutes or not at all: its leg grids came in another order, its
// cut at the inner corner and the lines along its legs differed from the
// exact corners' in digits no drawing holds.
class BentStripRun : public TurnedSlabRun {
protected:
    // The L of bent-strip.zelk with legs of that length, turned about its
    // outer corner, each corner moved by (dx, dy) and by `at`, written with
    // the decimals (-1: 17 digits).
    void lAt(double leg, const double (*moved)[2], double atX, double atY, int decimals)
    {
        const double pi = std::acos(-1.0);
        const double c = std::cos(pi / 6.0);
        const double s = std::sin(pi / 6.0);
        const double local[6][2] = {{0, 0}, {leg, 0}, {leg, 1}, {1, 1}, {1, leg}, {0, leg}};
        QString text;
        ASSERT_NO_FATAL_FAILURE(text = lWithCorners(
                                    [&](int index, double& x, double& y) {
                                        x = atX + local[index][0] * c - local[index][1] * s +
                                            (moved ? moved[index][0] : 0.0);
                                        y = atY + local[index][0] * s + local[index][1] * c +
                                            (moved ? moved[index][1] : 0.0);
                                    },
                                    decimals));
        write(work(QStringLiteral("m.zelk")), text);
    }
};

// The L of bent-strip.zelk along x with the corners given, every coordinate
// times the size; its sides (every edge but the legs' ends) take the support.
class BentStripSizeRun : public TurnedSlabRun {
protected:
    void drawnAt(const double (*corners)[2], double size, const char* sides)
    {
        QString written;
        ASSERT_NO_FATAL_FAILURE(written = lWithCorners(
                                    [&](int index, double& x, double& y) {
                                        x = corners[index][0] * size;
                                        y = corners[index][1] * size;
                                    },
                                    -1));
        // Edges E1 to E6 in the file's order; E2 and E5 are the legs' ends.
        const QString simple = QStringLiteral("SupportType=\"Simple\"");
        ASSERT_EQ(written.count(simple), 6) << "the L's edges have moved";
        int at = 0;
        for (int edge = 1; edge <= 6; ++edge) {
            at = written.indexOf(simple, at);
            const QString support = QStringLiteral("SupportType=\"%1\"")
                                        .arg(edge == 2 || edge == 5 ? QStringLiteral("Simple") : QLatin1String(sides));
            written.replace(at, simple.size(), support);
            at += support.size();
        }
        write(work(QStringLiteral("m.zelk")), written);
    }
};

// Drawn from 1/1000 to a million times its size, the same outline makes the
// same programme and answers as its size squared: the strips of legs of
// 1,000 m drawn ten to ten thousand times larger answered right but crossed
// over (25-40 s against 1 s), a corridor of legs 50 m and 30 m by 2 m with
// Free sides drawn in millimetres took 200 s against 2 s.
TEST_F(BentStripSizeRun, AnswersAsItsSizeSquaredAtEverySizeItIsDrawnAt)
{
    const double strip[6][2] = {{0, 0}, {1000, 0}, {1000, 1}, {1, 1}, {1, 1000}, {0, 1000}};
    const double corridor[6][2] = {{0, 0}, {50, 0}, {50, 2}, {2, 2}, {2, 30}, {0, 30}};
    // The corridor at 1/1000 is below the smallest area a slab may have.
    const struct {
        const char* what;
        const double (*corners)[2];
        const char* sides;
        std::vector<double> sizes;
    } outlines[] = {
        {"strip, every edge Simple", strip, "Simple", {1e-3, 1e-2, 10, 1e3, 1e6}},
        {"corridor, sides Free", corridor, "Free", {1e-2, 10, 1e3}},
    };
    for (const auto& outline : outlines) {
        SCOPED_TRACE(outline.what);
        double atItsSize = 0.0;
        ASSERT_NO_FATAL_FAILURE(drawnAt(outline.corners, 1.0, outline.sides));
        ASSERT_NO_FATAL_FAILURE(solve(&atItsSize));
        for (const double size : outline.sizes) {
            SCOPED_TRACE(size);
            double answer = 0.0;
            ASSERT_NO_FATAL_FAILURE(drawnAt(outline.corners, size, outline.sides));
            ASSERT_NO_FATAL_FAILURE(solve(&answer));
            EXPECT_NEAR(answer * size * size, atItsSize, 3e-3 * atItsSize);
        }
    }
}

TEST_F(BentStripRun, AnswersAsWithExactCornersHoweverTheDrawingStoresThem)
{
    // 1e-10 to 3e-10 m each, in all directions.
    const double moved[6][2] = {{1.2e-10, -0.9e-10}, {-2.1e-10, 1.4e-10}, {0.8e-10, 2.7e-10},
                                {-1.5e-10, -1.1e-10}, {2.4e-10, 0.6e-10}, {-0.7e-10, -2.2e-10}};
    // The far corner of a leg's inner side moved by a millimetre (turned
    // with the L): across, the leg's sides are 1e-6 rad out of parallel;
    // along, its end is 1e-3 rad off square.
    const double sine = std::sin(std::acos(-1.0) / 6.0);
    const double cosine = std::cos(std::acos(-1.0) / 6.0);
    const double across[6][2] = {{0, 0}, {0, 0}, {-1e-3 * sine, 1e-3 * cosine}, {0, 0}, {0, 0}, {0, 0}};
    const double along[6][2] = {{0, 0}, {0, 0}, {1e-3 * cosine, 1e-3 * sine}, {0, 0}, {0, 0}, {0, 0}};
    const struct {
        const char* what;
        double leg;
        const double (*move)[2];
        double atX, atY;
        int decimals;
    } cases[] = {
        {"moved by 1e-10 m", 1000, moved, 0, 0, -1},
        {"near (4e6, 2.5e6)", 1000, nullptr, 4e6, 2.5e6, -1},
        {"rounded to 1e-3 m", 1000, nullptr, 0, 0, 3},
        {"a corner moved by 1e-3 m across its leg", 1000, across, 0, 0, -1},
        {"a corner moved by 1e-3 m along its leg", 1000, along, 0, 0, -1},
        {"rounded to 1e-3 m", 100, nullptr, 0, 0, 3},
        {"rounded to 1e-5 m", 100, nullptr, 0, 0, 5},
    };
    for (const double leg : {1000.0, 100.0}) {
        double exact = 0.0;
        ASSERT_NO_FATAL_FAILURE(lAt(leg, nullptr, 0, 0, -1));
        ASSERT_NO_FATAL_FAILURE(solve(&exact));
        // Never below the one-way span, within 1.2 % above it.
        EXPECT_GE(exact, 80.0 * (1.0 - 1e-6)) << leg;
        EXPECT_LE(exact, 80.0 * 1.012) << leg;
        for (const auto& c : cases) {
            if (c.leg != leg)
                continue;
            SCOPED_TRACE(c.what);
            double answer = 0.0;
            ASSERT_NO_FATAL_FAILURE(lAt(c.leg, c.move, c.atX, c.atY, c.decimals));
            ASSERT_NO_FATAL_FAILURE(solve(&answer));
            EXPECT_NEAR(answer, exact, 3e-3 * exact);
        }
    }
}
