#pragma once

#include "platform/launcher/Launcher.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// A launcher that starts nothing: it keeps each call (the help viewer with
// its commands on standard input, a program run) and answers `starts`.
// Install it with platform::Launcher::setInstance for the test's duration.
struct RecordingLauncher : platform::Launcher {
    struct Call {
        QString program;
        QStringList arguments;
        QByteArray input;
    };
    bool startWithInput(const QString& program, const QStringList& arguments, const QByteArray& input, int,
                        QObject*) override
    {
        calls.push_back({program, arguments, input});
        return starts;
    }
    bool run(const QString& program, const QStringList& arguments) override
    {
        calls.push_back({program, arguments, QByteArray()});
        return starts;
    }
    std::vector<Call> calls;
    bool starts = true;
};
