/*
 * Starts other programs through QProcess, either fed with input and left running or waited for to
 * the end. Callers get their launcher from instance().
 */
#include "platform/launcher/Launcher.h"

#include <QProcess>

namespace platform {

namespace {
// Not owned: an installed launcher must outlive its use here.
Launcher *installed = nullptr;
}

bool Launcher::startWithInput(const QString &program, const QStringList &arguments,
                              const QByteArray &input, int startTimeout, QObject *parent)
{
    // A parent deletes the process object with itself, which kills a program still running;
    // without one it goes when the program finishes.
    auto *process = new QProcess(parent);
    process->start(program, arguments, QIODevice::ReadWrite);
    if (!process->waitForStarted(startTimeout)) {
        delete process;
        return false;
    }
    // The commands go out now, not whenever the event loop next runs.
    process->write(input);
    process->waitForBytesWritten(startTimeout);
    if (!parent)
        QObject::connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished),
                         process, &QObject::deleteLater);
    return true;
}

bool Launcher::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted())
        return false;
    // No time limit, and the exit code is not looked at.
    process.waitForFinished(-1);
    return true;
}

Launcher &Launcher::instance()
{
    static Launcher standard;
    return installed ? *installed : standard;
}

void Launcher::setInstance(Launcher *launcher)
{
    installed = launcher;
}

} // namespace platform
