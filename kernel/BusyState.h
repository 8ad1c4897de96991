#pragma once

#include <QString>

namespace clf {

// Scope of a long operation: wait cursor, the main window's actions disabled
// (every group for modes below 3) and the message in the status bar, all
// undone when the scope ends. Without a window it only keeps its texts.
class BusyState {
public:
    BusyState(int mode, const QString& message);
    ~BusyState();
    BusyState(const BusyState&) = delete;
    BusyState& operator=(const BusyState&) = delete;

    int mode() const { return mode_; }
    QString message() const { return message_; }
    // The operations in progress (tests and the status bar read it).
    static int activeCount();

    // What a window does on entering and leaving a busy state.
    static void setHandlers(void (*enter)(int mode, const QString& message), void (*leave)());

private:
    int mode_;
    QString message_;
};

} // namespace clf
