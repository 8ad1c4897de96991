#pragma once

// One project solved by `zelk -x` in a folder of its own, timed, its answer
// read back from the CSV line: what the slab benchmarks that time a program
// run share.

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <limits>

namespace bench {

struct TimedAnswer {
    bool answered = false;
    double answer = 0.0;
    double seconds = std::numeric_limits<double>::infinity();
};

// The project's text written as fileName and solved by program; no answer
// when the run fails, writes no answer or takes more than limitSeconds.
inline TimedAnswer timedSolve(const QString& program, const QString& project, const QString& fileName,
                              int limitSeconds)
{
    TimedAnswer result;
    QTemporaryDir folder;
    const QString path = folder.filePath(fileName);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return result;
    out.write(project.toUtf8());
    out.close();
    QProcess child;
    child.setWorkingDirectory(folder.path());
    child.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer timer;
    timer.start();
    child.start(program, {QStringLiteral("-x"), QStringLiteral("-nr"), QStringLiteral("-nl"), QStringLiteral("-ns"),
                          path, QStringLiteral("-sl:answer.csv")});
    if (!child.waitForFinished(limitSeconds * 1000)) {
        child.kill();
        child.waitForFinished();
        return result;
    }
    const double seconds = static_cast<double>(timer.nsecsElapsed()) * 1e-9;
    QFile csv(folder.filePath(QStringLiteral("answer.csv")));
    if (child.exitCode() != 0 || !csv.open(QIODevice::ReadOnly))
        return result;
    const QStringList lines = QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.size() < 2)
        return result;
    result.answer = lines.last().section(QLatin1Char(','), 1, 1).toDouble(&result.answered);
    result.seconds = seconds;
    return result;
}

// The fastest answered of that many runs of solve(); none answered: no answer.
template <class Solve>
TimedAnswer fastestOf(int repeats, Solve&& solve)
{
    TimedAnswer best;
    for (int k = 0; k < repeats; ++k) {
        const TimedAnswer run = solve();
        if (run.answered && run.seconds < best.seconds)
            best = run;
    }
    return best;
}

} // namespace bench
