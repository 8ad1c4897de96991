#pragma once

#include <QString>

namespace clf {

// Scope of a long operation of the main window, made on the stack: while it
// lives the wait cursor and the message show and the window's action groups
// suit the operation (modes 3, node preview, and 4, solve: everything off
// and the Solve button turned into Stop; any other mode, as the auto-save's
// 2: the groups of a project off). Its end, also by an exception, restores
// the cursor and the status bar and sets the groups for the outcome. Without
// a window it only keeps its texts.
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

private:
    int mode_;
    QString message_;
};

// The action presets of the main window. The viewer's 3D action is touched
// only while the preference enable3dView is on.
// A project is open (on) or busy (off): file, editing, drawing and solving
// follow on; results, the lock hook and the 3D action off.
void enableFormActions(bool on);
// No project: file actions only.
void setNoProjectActions();
// The 3D action to on; switched on, a checked perspective action puts the
// viewer into perspective.
void setViewerActions(bool on);

} // namespace clf
