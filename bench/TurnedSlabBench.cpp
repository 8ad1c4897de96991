// Times the turned rectangle wherever it lies: the 5 x 3 m rectangle, every
// edge Simple, m = 10 kNm/m under 1 kN/m^2 (exact 17.5397), made from the
// sample, turned by each angle about its first corner and put with that
// corner at the origin and near (+-4e6, +-2.5e6), each solved by `zelk -x`
// at the target, its corners written to 17 digits or rounded as files store
// them (to 1e-3 m, to 1e-5 m). Per angle, rounding and place it prints the
// answer, its error against the exact value, the wall seconds (the best of
// the repeats) and their ratio to the same angle's and rounding's at the
// origin; a run stopped at the limit shows none.
//
// Usage: bench_turned [--target 200] [--angles 0,17,30,45] [--repeats 1]
//                     [--roundings exact,3,5] [--limit SECONDS]
#include "TimedSolve.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

struct Place {
    const char* name;
    double x;
    double y;
};

const Place places[] = {{"origin", 0.0, 0.0},
                        {"(4e6, 2.5e6)", 4e6, 2.5e6},
                        {"(-4e6, -2.5e6)", -4e6, -2.5e6},
                        {"(-4e6, 2.5e6)", -4e6, 2.5e6},
                        {"(4e6, -2.5e6)", 4e6, -2.5e6}};

double exactAnswer()
{
    const double r = 3.0 / 5.0;
    const double root = std::sqrt(3.0 + r * r) - r;
    return 24.0 * 10.0 / (9.0 * root * root);
}

QString coordinate(double value, int decimals)
{
    return decimals < 0 ? QString::number(value, 'g', 17) : QString::number(value, 'f', decimals);
}

// The sample made the rectangle, turned and placed, at the target, its
// coordinates with the decimals (-1: 17 digits); empty where the sample's
// corners or nodal density are not where they were.
QString rectangle(const QString& sample, int target, double degrees, double x, double y, int decimals)
{
    QString text = sample;
    if (text.count(QStringLiteral("refinement=\"500\"")) != 1)
        return QString();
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
        if (index >= 4)
            return QString();
        moved += text.mid(from, found.capturedStart() - from) +
                 QStringLiteral("<clf_Point %1 thisObject=\"%2\" x=\"%3\" y=\"%4\"/>")
                     .arg(found.captured(1), found.captured(2))
                     .arg(coordinate(x + local[index][0] * c - local[index][1] * s, decimals))
                     .arg(coordinate(y + local[index][0] * s + local[index][1] * c, decimals));
        from = found.capturedEnd();
    }
    return index == 4 ? moved + text.mid(from) : QString();
}

using Result = bench::TimedAnswer;

Result solve(const QString& project, int limitSeconds)
{
    return bench::timedSolve(QStringLiteral(ZELK_PROGRAM), project, QStringLiteral("turned.zelk"), limitSeconds);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    int target = 200;
    int repeats = 1;
    int limit = 600;
    std::vector<double> angles = {0.0, 17.0, 30.0, 45.0};
    std::vector<int> roundings = {-1, 3, 5};
    const QStringList arguments = application.arguments();
    for (int i = 1; i < arguments.size(); ++i) {
        const bool hasValue = i + 1 < arguments.size();
        if (arguments[i] == QLatin1String("--target") && hasValue) {
            target = arguments[++i].toInt();
        } else if (arguments[i] == QLatin1String("--repeats") && hasValue) {
            repeats = std::max(1, arguments[++i].toInt());
        } else if (arguments[i] == QLatin1String("--limit") && hasValue) {
            limit = arguments[++i].toInt();
        } else if (arguments[i] == QLatin1String("--roundings") && hasValue) {
            roundings.clear();
            for (const QString& value : arguments[++i].split(QLatin1Char(',')))
                roundings.push_back(value == QLatin1String("exact") ? -1 : value.toInt());
        } else if (arguments[i] == QLatin1String("--angles") && hasValue) {
            angles.clear();
            for (const QString& value : arguments[++i].split(QLatin1Char(',')))
                angles.push_back(value.toDouble());
        } else {
            std::fprintf(stderr, "bench_turned: unknown argument %s\n", qPrintable(arguments[i]));
            return 2;
        }
    }
    QFile in(QStringLiteral(ZELK_SOURCE_DIR "/examples/slab.zelk"));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench_turned: the sample cannot be read\n");
        return 2;
    }
    const QString sample = QString::fromUtf8(in.readAll());
    const double exact = exactAnswer();
    std::printf("5 x 3 m rectangle, every edge Simple, m = 10 kNm/m, 1 kN/m^2 (exact %.4f), target %d, best of %d\n\n",
                exact, target, repeats);
    std::printf("| angle | corners | first corner | answer | error %% | wall s | against the origin |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    int slow = 0;
    int wrong = 0;
    for (double degrees : angles)
    for (int decimals : roundings) {
        const QString corners = decimals < 0 ? QStringLiteral("exact") : QStringLiteral("1e-%1 m").arg(decimals);
        // Rounded corners move the exact value by up to 0.1 %.
        const double allowed = decimals < 0 ? 0.1 : 0.3;
        double atOrigin = 0.0;
        for (const Place& place : places) {
            const QString project = rectangle(sample, target, degrees, place.x, place.y, decimals);
            if (project.isEmpty()) {
                std::fprintf(stderr, "bench_turned: the sample's corners or nodal density have moved\n");
                return 2;
            }
            const Result best = bench::fastestOf(repeats, [&] { return solve(project, limit); });
            if (&place == &places[0])
                atOrigin = best.seconds;
            if (!best.answered) {
                ++wrong;
                std::printf("| %g | %s | %s | none in %d s | – | – | – |\n", degrees, qPrintable(corners), place.name,
                            limit);
                continue;
            }
            const double error = 100.0 * (best.answer - exact) / exact;
            const double ratio = best.seconds / atOrigin;
            wrong += std::fabs(error) > allowed ? 1 : 0;
            slow += ratio > 3.0 ? 1 : 0;
            std::printf("| %g | %s | %s | %.5f | %+.3f | %.2f | %.2f |\n", degrees, qPrintable(corners), place.name,
                        best.answer, error, best.seconds, ratio);
            std::fflush(stdout);
        }
    }
    std::printf("\n%d answer(s) missing or beyond 0.1 %% (0.3 %% rounded), %d run(s) over 3 times the origin's\n",
                wrong, slow);
    return 0;
}
