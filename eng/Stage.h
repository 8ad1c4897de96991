#pragma once

#include <QElapsedTimer>
#include <QTime>
#include <QtPlugin>

namespace eng {

// A timed record of a solve: a stopwatch and the time of day it started,
// running from construction; the end time stays null until markEnd.
class Stage {
public:
    Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;
    virtual ~Stage();

    // Writes the record's output.
    virtual void updateOutput() = 0;

    // Restarts the stopwatch and takes the time of day as start time.
    void markStart();
    // Takes the time of day as end time.
    void markEnd();
    // Milliseconds since the stopwatch was last started.
    int elapsed() const;
    QTime startTime() const { return startTime_; }
    QTime endTime() const { return endTime_; }

private:
    QElapsedTimer stopwatch_;
    QTime startTime_;
    QTime endTime_;
};

} // namespace eng

// A solution is cast by name to its record part.
Q_DECLARE_INTERFACE(eng::Stage, "Stage")
