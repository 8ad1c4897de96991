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

// Outlines far beyond a slab's usual size end cleanly with 65, never on a
// signal. The vast slab holds millions of nodes at the least node density
// whatever its target: it was refused as needing 2385991097 MB while naming
// 37110 nodes as possible. The strip's fill makes far more nodes than its
// target, which grew to 5.9 GB without a line and aborted under a cap.
TEST_F(MemoryCapRun, OutlinesFarBeyondASlabsSizeEndWithOneLine)
{
    const struct {
        const char* what;
        QList<QPointF> corners;
        const char* line;
    } cases[] = {
        {"a strip 1e9 m by 1 m", {{0, 0}, {1e9, 0}, {1e9, 1}, {0, 1}}, "The solve ran out of memory at "},
        {"the sample scaled to 5,000 km", {{0, 0}, {5e6, 0}, {5e6, 5e6}, {0, 5e6}},
         "The target number of nodes 500 is refused: its ground structure needs up to "},
    };
    for (const auto& c : cases) {
        sampleAt(500, c.corners);
        QString console;
        EXPECT_EQ(capped(512 * mebibyte, &console), 65) << c.what << "\n" << console.toStdString();
        EXPECT_TRUE(console.contains(QLatin1String(c.line))) << c.what << "\n" << console.toStdString();
        EXPECT_FALSE(console.contains(QLatin1String("about "))) << c.what << "\n" << console.toStdString();
    }
}

} // namespace
