// Solves under an address-space cap: a target the program refuses names one
// that then solves under the same cap, and outlines of every size get the
// nodes their target asks for, so that they solve; nothing ends on a signal.
#include "EndToEnd.h"

#include <QList>
#include <QPointF>
#include <QRegularExpression>

#include <cmath>

using namespace batchtest;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool sanitizedBuild = true;
#else
constexpr bool sanitizedBuild = false;
#endif
#else
constexpr bool sanitizedBuild = false;
#endif

constexpr qint64 mebibyte = 1024 * 1024;

double numberIn(const QString& console, const QString& pattern)
{
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(console);
    return match.hasMatch() ? match.captured(1).toDouble() : std::nan("");
}

// The corners turned by degrees about the origin.
QList<QPointF> turned(QList<QPointF> corners, double degrees)
{
    const double pi = std::acos(-1.0);
    const double c = std::cos(degrees * pi / 180.0);
    const double s = std::sin(degrees * pi / 180.0);
    for (QPointF& p : corners)
        p = QPointF(p.x() * c - p.y() * s, p.x() * s + p.y() * c);
    return corners;
}

// An L of two legs that long and 1 wide.
QList<QPointF> lOfLegs(double leg)
{
    return {{0, 0}, {leg, 0}, {leg, 1}, {1, 1}, {1, leg}, {0, leg}};
}

class MemoryCapRun : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        if (sanitizedBuild)
            GTEST_SKIP() << "AddressSanitizer cannot start under an address-space cap";
    }

    // The sample at the target with its corners at the given coordinates (in
    // the order of the sample's vertices V1 to V4), as m.zelk.
    void sampleAt(unsigned int target, const QList<QPointF>& corners = {})
    {
        QString text = read(QStringLiteral(ZELK_SAMPLE_FILE));
        text.replace(QStringLiteral("refinement=\"500\""), QStringLiteral("refinement=\"%1\"").arg(target));
        const QRegularExpression point(QStringLiteral("<clf_Point ([^>]*) thisObject=\"([0-9]+)\"[^>]*/>"));
        int index = 0;
        QString moved;
        int from = 0;
        for (auto match = point.globalMatch(text); match.hasNext() && index < corners.size(); ++index) {
            const QRegularExpressionMatch found = match.next();
            moved += text.mid(from, found.capturedStart() - from) +
                     QStringLiteral("<clf_Point %1 thisObject=\"%2\" x=\"%3\" y=\"%4\"/>")
                         .arg(found.captured(1), found.captured(2))
                         .arg(corners[index].x(), 0, 'g', 17)
                         .arg(corners[index].y(), 0, 'g', 17);
            from = found.capturedEnd();
        }
        moved += text.mid(from);
        write(work(QStringLiteral("m.zelk")), moved);
    }

    // A strip of these corners in order, every edge Simple under the unit
    // pressure (the L of bent-strip.zelk with its vertex and edge zones
    // made again), at the target, as m.zelk.
    void bentStrip(const QList<QPointF>& corners, unsigned int target)
    {
        const QString text = read(QStringLiteral(ZELK_BENT_STRIP_FILE));
        const int first = text.indexOf(QLatin1String("        <zelk_Zone>"));
        const int last = text.indexOf(QLatin1String("       </parts_container>"));
        ASSERT_GT(first, 0);
        ASSERT_GT(last, first);
        const QRegularExpression zone(QStringLiteral("        <zelk_Zone>\\n.*?        </zelk_Zone>\\n"),
                                      QRegularExpression::DotMatchesEverythingOption);
        QStringList zones;
        for (auto match = zone.globalMatch(text.mid(first, last - first)); match.hasNext();)
            zones << match.next().captured(0);
        ASSERT_EQ(zones.size(), 13) << "the solid, then six vertices and six edges";
        const int n = corners.size();
        const auto vertexKey = [](int i) { return 1000 + 4 * i; };
        const auto edgeKey = [n](int j) { return 1000 + 4 * n + 4 * j; };
        QStringList points;
        QStringList lines;
        for (int i = 0; i < n; ++i) {
            points << QString::number(vertexKey(i));
            lines << QString::number(edgeKey(i));
        }
        QString made = zones[0];
        made.replace(QLatin1String("lines=\"57,61,65,69,73,77\" points=\"33,37,41,45,49,53\""),
                     QStringLiteral("lines=\"%1\" points=\"%2\"").arg(lines.join(QLatin1Char(',')),
                                                                      points.join(QLatin1Char(','))));
        for (int i = 0; i < n; ++i) {
            const int k = vertexKey(i);
            QString vertex = zones[1];
            vertex.replace(QLatin1String("region=\"36\" zoneCounter=\"1\""),
                           QStringLiteral("region=\"%1\" zoneCounter=\"%2\"").arg(k + 3).arg(i + 1));
            vertex.replace(QLatin1String("C=\"Geometry Object 2\" P=\"1\" k=\"34\""),
                           QStringLiteral("C=\"Geometry Object V%1\" P=\"1\" k=\"%2\"").arg(i + 1).arg(k + 1));
            vertex.replace(QLatin1String("<clf_Point C=\"Vertex V1\" P=\"34\" k=\"33\" thisObject=\"34\"/>"),
                           QStringLiteral("<clf_Point C=\"Vertex V%1\" P=\"%2\" k=\"%3\" thisObject=\"%2\" x=\"%4\" "
                                          "y=\"%5\"/>")
                               .arg(i + 1)
                               .arg(k + 1)
                               .arg(k)
                               .arg(corners[i].x(), 0, 'g', 17)
                               .arg(corners[i].y(), 0, 'g', 17));
            vertex.replace(QLatin1String("C=\"clf::Region 2\" k=\"36\""),
                           QStringLiteral("C=\"clf::Region V%1\" k=\"%2\"").arg(i + 1).arg(k + 3));
            made += vertex;
        }
        for (int j = 0; j < n; ++j) {
            const int k = edgeKey(j);
            QString edge = zones[7];
            edge.replace(QLatin1String("region=\"60\" zoneCounter=\"1\""),
                         QStringLiteral("region=\"%1\" zoneCounter=\"%2\"").arg(k + 3).arg(j + 1));
            edge.replace(QLatin1String("C=\"Geometry Object 8\" P=\"1\" k=\"58\""),
                         QStringLiteral("C=\"Geometry Object E%1\" P=\"1\" k=\"%2\"").arg(j + 1).arg(k + 1));
            edge.replace(QLatin1String("C=\"External Boundary E1\" P=\"58\" S=\"false\" fP=\"33\" k=\"57\" lP=\"37\" "
                                       "thisObject=\"58\""),
                         QStringLiteral("C=\"External Boundary E%1\" P=\"%2\" S=\"false\" fP=\"%3\" k=\"%4\" lP=\"%5\" "
                                        "thisObject=\"%2\"")
                             .arg(j + 1)
                             .arg(k + 1)
                             .arg(vertexKey(j))
                             .arg(k)
                             .arg(vertexKey((j + 1) % n)));
            edge.replace(QLatin1String("C=\"clf::Region 8\" k=\"60\""),
                         QStringLiteral("C=\"clf::Region E%1\" k=\"%2\"").arg(j + 1).arg(k + 3));
            made += edge;
        }
        QString project = text.left(first) + made + text.mid(last);
        project.replace(QLatin1String("boundaryCounter=\"6\" solidCounter=\"1\" vertexCounter=\"6\""),
                        QStringLiteral("boundaryCounter=\"%1\" solidCounter=\"1\" vertexCounter=\"%1\"").arg(n));
        project.replace(QLatin1String("refinement=\"500\""), QStringLiteral("refinement=\"%1\"").arg(target));
        write(work(QStringLiteral("m.zelk")), project);
    }

    int capped(qint64 bytes, QString* console)
    {
        return run("/usr/bin/prlimit", {QStringLiteral("--as=%1").arg(bytes), QStringLiteral("--"), ZELK_PROGRAM,
                                        "-x", "-nr", "-ns", "m.zelk"},
                   console);
    }
};

// Under 1 GB a target of 20000 is refused with the memory this process may
// still take; a cap leaving it about 256 MB of that makes the largest target
// named small enough to solve quickly, and that target solves under it.
TEST_F(MemoryCapRun, TheLargestTargetARefusalNamesSolvesUnderTheSameCap)
{
    sampleAt(20000);
    QString console;
    ASSERT_EQ(capped(1024 * mebibyte, &console), 65) << console.toStdString();
    const double free = numberIn(console, QStringLiteral("more than the ([0-9]+) MB this process may take"));
    ASSERT_GT(free, 256.0) << console.toStdString();
    const qint64 cap = (1024 - static_cast<qint64>(free) + 256) * mebibyte;

    ASSERT_EQ(capped(cap, &console), 65) << console.toStdString();
    const double largest =
        numberIn(console, QStringLiteral("The largest target this machine's memory allows is about ([0-9]+)\\."));
    ASSERT_GE(largest, 100.0) << console.toStdString();

    sampleAt(static_cast<unsigned int>(largest));
    EXPECT_EQ(capped(cap, &console), 0) << largest << "\n" << console.toStdString();
    EXPECT_FALSE(console.contains(QLatin1String("refused"))) << console.toStdString();
    EXPECT_FALSE(console.contains(QLatin1String("ran out of memory"))) << console.toStdString();
    EXPECT_NEAR(numberIn(console, QStringLiteral("Adequacy factor on applied load\\(s\\) is ([^\\s]+)")), 9.6, 0.05)
        << console.toStdString();
}

// The estimate and the solve do not depend on the slab's size: the sample
// scaled to 5,000 km makes the sample's ground structure and gives its answer
// scaled by the square of the scale (24 m / L², m = 10 kNm/m). It was refused as needing
// 2385991097 MB while naming 37110 nodes as possible, and with the least node
// density scaled alone its answer of 9.6e-12 was taken for an unstable
// mechanism.
TEST_F(MemoryCapRun, TheSampleScaledTo5000KmSolvesAsTheSample)
{
    QString console;
    sampleAt(500);
    ASSERT_EQ(capped(512 * mebibyte, &console), 0) << console.toStdString();
    const double nodes = numberIn(console, QStringLiteral("Solving problem containing ([0-9]+) nodes"));
    ASSERT_GT(nodes, 100.0) << console.toStdString();

    const double L = 5e6;
    sampleAt(500, {{0, 0}, {L, 0}, {L, L}, {0, L}});
    ASSERT_EQ(capped(512 * mebibyte, &console), 0) << console.toStdString();
    EXPECT_EQ(numberIn(console, QStringLiteral("Solving problem containing ([0-9]+) nodes")), nodes)
        << console.toStdString();
    const double answer = numberIn(console, QStringLiteral("Adequacy factor on applied load\\(s\\) is ([^\\s]+)"));
    const double exact = 24.0 * 10.0 / (L * L);
    EXPECT_NEAR(answer, exact, 0.005 * exact) << console.toStdString();
    // The console's table shows it too, not as 0.
    EXPECT_TRUE(console.contains(QLatin1String("\t9.6e-12\t"))) << console.toStdString();
}

// A long strip narrower than the node spacing its target gives: its edges
// alone would hold millions of nodes. The node spacing stays within five
// times the strip's width and its edges' nodes within the target, so a strip
// of 1,000 m solves as a one-way span (8 m / b² = 80); longer ones are
// refused before a node is made. The strip of 1e9 m grew to 5.9 GB without a
// line and aborted under a cap; one of 1e5 m ended on an assertion of the
// optimiser.
TEST_F(MemoryCapRun, LongStripsSolveOrAreRefusedBeforeTheFill)
{
    QString console;
    sampleAt(500, {{0, 0}, {1000, 0}, {1000, 1}, {0, 1}});
    ASSERT_EQ(capped(1024 * mebibyte, &console), 0) << console.toStdString();
    EXPECT_NEAR(numberIn(console, QStringLiteral("Adequacy factor on applied load\\(s\\) is ([^\\s]+)")), 80.0,
                0.005 * 80.0)
        << console.toStdString();
    EXPECT_LE(numberIn(console, QStringLiteral("Solving problem containing ([0-9]+) nodes")), 1500.0)
        << console.toStdString();

    for (const double length : {1e5, 1e9}) {
        sampleAt(500, {{0, 0}, {length, 0}, {length, 1}, {0, 1}});
        EXPECT_EQ(capped(1024 * mebibyte, &console), 65) << length << "\n" << console.toStdString();
        EXPECT_TRUE(console.contains(QLatin1String("The target number of nodes 500 is refused: its ground structure "
                                                   "needs up to ")))
            << length << "\n" << console.toStdString();
        EXPECT_TRUE(console.contains(QLatin1String("even at the least node density of this outline.")))
            << length << "\n" << console.toStdString();
        EXPECT_FALSE(console.contains(QLatin1String("Solving problem containing"))) << console.toStdString();
    }
}

// The same strips drawn at an angle: measured by their box, a strip at 45
// degrees looked square, kept no spacing cap and made 848 nodes on an
// axis-parallel grid it could not hold; its area loads, measured from a base
// line parallel to x hundreds of metres below, gave a programme the optimiser
// never finished. The strip of 1,000 m gave no answer in 120 s, the one of
// 1e5 m ran on where along x it is refused.
TEST_F(MemoryCapRun, StripsDrawnAtAnAngleSolveOrAreRefusedAsAlongX)
{
    const double pi = std::acos(-1.0);
    const auto turned = [&](double length, double degrees) {
        const double c = std::cos(degrees * pi / 180.0);
        const double s = std::sin(degrees * pi / 180.0);
        return QList<QPointF>{{0, 0}, {length * c, length * s}, {length * c - s, length * s + c}, {-s, c}};
    };
    QString console;
    for (const double degrees : {45.0, 30.0}) {
        sampleAt(500, turned(1000, degrees));
        ASSERT_EQ(capped(1024 * mebibyte, &console), 0) << degrees << "\n" << console.toStdString();
        const double answer = numberIn(console, QStringLiteral("Adequacy factor on applied load\\(s\\) is ([^\\s]+)"));
        EXPECT_NEAR(answer, 80.0, 0.005 * 80.0) << degrees << "\n" << console.toStdString();
        const double nodes = numberIn(console, QStringLiteral("Solving problem containing ([0-9]+) nodes"));
        EXPECT_GE(nodes, 900.0) << degrees << "\n" << console.toStdString();
        EXPECT_LE(nodes, 1500.0) << degrees << "\n" << console.toStdString();
    }
    for (const double length : {1e5, 1e9}) {
        sampleAt(500, turned(length, 45.0));
        EXPECT_EQ(capped(1024 * mebibyte, &console), 65) << length << "\n" << console.toStdString();
        EXPECT_TRUE(console.contains(QLatin1String("even at the least node density of this outline.")))
            << length << "\n" << console.toStdString();
        EXPECT_FALSE(console.contains(QLatin1String("Solving problem containing"))) << console.toStdString();
    }
}

// An L of two legs 1 m wide, every edge simply supported: its hull is as
// wide as its legs are long, so the spacing cap of a straight strip missed
// it, and a grid spaced for the hull left its legs with their edges' nodes
// only. Legs of 1,000 m made 886 nodes and gave no answer in 200 s, legs of
// 1e5 m ended with "the solver found no solution". Short legs solve as one-way
// spans (8 m / b² = 80); long ones are refused, naming a target that solves.
// A strip bent into legs gets a row of nodes along each leg, as a straight
// strip gets one along itself. An L, a U, a zig-zag at 30 degrees and a
// staircase of legs 300 m long and 1 m wide, every edge Simple, and the U
// drawn at 30 degrees, solve at target 500 within 1 % of the one-way span
// 8m/b² = 80 (an L of legs 500 m was refused, naming target 1130), as does
// an L of legs 1,000 m (refused naming 2255); legs of 100 km are refused as
// a straight strip of that length.
TEST_F(MemoryCapRun, BentStripsSolveAsOneWaySpans)
{
    const double pi = std::acos(-1.0);
    const auto l = lOfLegs;
    const auto u = [](double leg) {
        return QList<QPointF>{{0, 0}, {leg, 0}, {leg, leg}, {leg - 1, leg}, {leg - 1, 1}, {1, 1}, {1, leg}, {0, leg}};
    };
    const auto staircase = [](double leg) {
        return QList<QPointF>{{0, 0},           {leg, 0},       {leg, leg - 1}, {2 * leg - 1, leg - 1},
                              {2 * leg - 1, leg}, {leg - 1, leg}, {leg - 1, 1},   {0, 1}};
    };
    // Three legs along a centre line turning by 60 degrees, 1 m wide.
    const auto zigZag = [&](double leg) {
        const double angles[] = {pi / 6, -pi / 6, pi / 6};
        QList<QPointF> centre{{0, 0}};
        for (double a : angles)
            centre << centre.back() + QPointF(leg * std::cos(a), leg * std::sin(a));
        QList<QPointF> lower;
        QList<QPointF> upper;
        for (int i = 0; i < centre.size(); ++i) {
            const double before = angles[std::max(i - 1, 0)];
            const double after = angles[std::min(i, 2)];
            const QPointF normal((-std::sin(before) - std::sin(after)) / 2, (std::cos(before) + std::cos(after)) / 2);
            const double reach = 0.5 / (normal.x() * -std::sin(after) + normal.y() * std::cos(after));
            lower << centre[i] - reach * normal;
            upper.prepend(centre[i] + reach * normal);
        }
        return lower + upper;
    };
    const struct {
        const char* what;
        QList<QPointF> corners;
    } strips[] = {
        {"L", l(300)},
        {"U", u(300)},
        {"zig-zag", zigZag(300)},
        {"staircase", staircase(300)},
        {"U at 30 degrees", turned(u(300), 30)},
        {"L of legs 1,000 m", l(1000)},
    };
    QString console;
    for (const auto& strip : strips) {
        bentStrip(strip.corners, 500);
        ASSERT_EQ(capped(1024 * mebibyte, &console), 0) << strip.what << "\n" << console.toStdString();
        const double answer = numberIn(console, QStringLiteral("Adequacy factor on applied load\\(s\\) is ([^\\s]+)"));
        EXPECT_GE(answer, 80.0 * 0.999) << strip.what << "\n" << console.toStdString();
        EXPECT_LE(answer, 80.0 * 1.01) << strip.what << "\n" << console.toStdString();
    }

    bentStrip(l(100000), 500);
    EXPECT_EQ(capped(1024 * mebibyte, &console), 65) << console.toStdString();
    EXPECT_TRUE(console.contains(QLatin1String("even at the least node density of this outline.")))
        << console.toStdString();
    EXPECT_FALSE(console.contains(QLatin1String("Solving problem containing"))) << console.toStdString();
}

// An L drawn at an angle makes the programme of the L drawn along x. Its
// nodes' rows were written in the drawing's axes, where those of a supported
// node and of its extra point along a skew edge depend on each other only to
// rounding: presolve kept them (legs of 300 m at 30 degrees: 2781 rows
// against 2464 along x; at 45 degrees 2676) and the barrier stalled on them
// (legs of 1,000 m: 28 s of retries and crossovers against 0.5 s along x).
// Written along its legs, one of each pair repeats the other to the bit.
TEST_F(MemoryCapRun, BentStripsDrawnAtAnAngleMakeTheProgrammeOfOneAlongX)
{
    extraEnvironment.insert(QStringLiteral("QM_SOLVER_LOG"), QStringLiteral("1"));
    const QRegularExpression presolved(QStringLiteral("Presolve ([0-9]+) \\(-[0-9]+\\) rows"));
    QString console;
    const auto solve = [&](double degrees, double& answer, int& rows) {
        bentStrip(turned(lOfLegs(300), degrees), 500);
        QFile::remove(work(QStringLiteral("m.zelk.MOSEK.txt")));
        ASSERT_EQ(run(ZELK_PROGRAM, {"-x", "-nr", "-ns", "m.zelk"}, &console), 0)
            << degrees << "\n" << console.toStdString();
        answer = numberIn(console, QStringLiteral("Adequacy factor on applied load\\(s\\) is ([^\\s]+)"));
        const QRegularExpressionMatch first = presolved.match(read(work(QStringLiteral("m.zelk.MOSEK.txt"))));
        ASSERT_TRUE(first.hasMatch()) << degrees;
        rows = first.captured(1).toInt();
    };
    double alongX = 0.0;
    int alongXRows = 0;
    solve(0.0, alongX, alongXRows);
    ASSERT_GT(alongXRows, 1000);
    for (const double degrees : {30.0, 45.0, 135.0}) {
        double answer = 0.0;
        int rows = 0;
        solve(degrees, answer, rows);
        EXPECT_NEAR(answer, alongX, 1e-3 * alongX) << degrees;
        // A line or two more or less where the turned grid meets the edges.
        EXPECT_LE(rows, alongXRows + alongXRows / 200) << degrees;
    }
}

// An L and a U of legs of 1,000 m by 1 m solve in one barrier drawn along x
// or turned, and turned they presolve to the rows of the strip along x and
// answer the same. The U's objective came out at 1.7e8 (the work row's
// right-hand side times a line's work of 2e4), the row that sums it was met
// only to 3e-6 after postsolve, so the barrier's point failed the task's
// check and every retry again: 18 presolved tries and a crossover (15 s
// where the L takes 1.5 s). The U turned by 90 degrees had its loads
// measured along its two parallel legs, down to a line halfway between
// them, and kept 7811 rows after presolve against 7078: no answer in 12
// minutes. The L turned by 60 degrees stalled in its barrier and crossed
// over (18 s): edges across its legs, turned, rose along them by rounding
// alone, and its load terms carried that rounding.
TEST_F(MemoryCapRun, BentStripsOfLongLegsSolveInOneBarrier)
{
    extraEnvironment.insert(QStringLiteral("QM_SOLVER_LOG"), QStringLiteral("1"));
    const QRegularExpression presolved(QStringLiteral("Presolve ([0-9]+) \\(-[0-9]+\\) rows"));
    const QList<QPointF> u{{0, 0}, {1000, 0}, {1000, 1000}, {999, 1000}, {999, 1}, {1, 1}, {1, 1000}, {0, 1000}};
    const struct {
        const char* what;
        QList<QPointF> corners;
        QList<double> degrees; // along x first
    } strips[] = {
        {"U", u, {0.0, 30.0, 90.0}},
        {"L", lOfLegs(1000), {0.0, 60.0}},
    };
    QString console;
    for (const auto& strip : strips) {
        double alongX = 0.0;
        int alongXRows = 0;
        for (const double degrees : strip.degrees) {
            bentStrip(turned(strip.corners, degrees), 500);
            QFile::remove(work(QStringLiteral("m.zelk.MOSEK.txt")));
            ASSERT_EQ(run(ZELK_PROGRAM, {"-x", "-nr", "-ns", "m.zelk"}, &console), 0)
                << strip.what << " " << degrees << "\n" << console.toStdString();
            const double answer =
                numberIn(console, QStringLiteral("Adequacy factor on applied load\\(s\\) is ([^\\s]+)"));
            const QString log = read(work(QStringLiteral("m.zelk.MOSEK.txt")));
            EXPECT_EQ(log.count(QLatin1String("Presolve ")), 1) << strip.what << " " << degrees;
            const QRegularExpressionMatch first = presolved.match(log);
            ASSERT_TRUE(first.hasMatch()) << strip.what << " " << degrees;
            const int rows = first.captured(1).toInt();
            EXPECT_GE(answer, 80.0) << strip.what << " " << degrees;
            if (degrees == 0.0) {
                alongX = answer;
                alongXRows = rows;
            }
            EXPECT_NEAR(answer, alongX, 1e-3 * alongX) << strip.what << " " << degrees;
            EXPECT_LE(rows, alongXRows + alongXRows / 200) << strip.what << " " << degrees;
        }
    }
}

} // namespace
