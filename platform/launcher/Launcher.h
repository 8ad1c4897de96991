#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QObject;

namespace platform {

// Starts other programs. One process-wide instance; a test installs its own
// with setInstance and gets the real one back with setInstance(nullptr).
class Launcher
{
public:
    virtual ~Launcher() = default;

    // Starts the program as a child of parent and, once it has started within
    // startTimeout milliseconds, writes input to its standard input. The
    // program keeps running; false when it did not start.
    virtual bool startWithInput(const QString &program, const QStringList &arguments,
                                const QByteArray &input, int startTimeout, QObject *parent);

    // Runs the program and waits until it ends; false when it did not start.
    virtual bool run(const QString &program, const QStringList &arguments = {});

    static Launcher &instance();
    static void setInstance(Launcher *launcher);
};

} // namespace platform
