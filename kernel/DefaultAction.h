#pragma once

#include "kernel/Action.h"

namespace clf {

// The general undo record: the whole project saved as a numbered snapshot
// before the edit and again when the edit is committed; undo and redo
// re-open the matching snapshot.
class DefaultAction : public Action {
public:
    explicit DefaultAction(const String& name);

    // Records the edit when nothing else was pushed, undone or redone
    // meanwhile; true when it was recorded.
    bool commit();
    // Re-opens the before-snapshot without touching the stack.
    void revert();
    bool toggle() override;

    int beforeSnapshot() const { return before_; }
    int afterSnapshot() const { return after_; }

    // Saves the current project as snapshot n; false (and snapshots off for
    // the rest of the run after a failed write) when it cannot.
    static bool saveSnapshot(int number);
    // Re-opens snapshot n into a new current project. The snapshot is read
    // and checked first; when it still fails to open, the model as it was is
    // opened again. False, with the model unchanged, on any failure.
    static bool restoreSnapshot(int number);
    // The next snapshot number; never reset during the run.
    static int takeSnapshotNumber();
    static bool snapshotsEnabled();
    static void disableSnapshots();

private:
    int position_;
    int redoCount_;
    int before_;
    int after_ = -1;
};

// The guard of an edit that creates, deletes or splits objects: editing code
// keeps a null pointer on its stack frame and passes it to these.
void startDefaultAction(DefaultAction*& guard, const String& name);
void endDefaultAction(DefaultAction*& guard);
void cancelDefaultAction(DefaultAction*& guard);
void revertDefaultAction(DefaultAction*& guard);

} // namespace clf
