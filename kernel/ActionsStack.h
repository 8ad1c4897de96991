#pragma once

#include "clfbase/String.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <deque>

namespace clf {

class Action;
class GroupAction;

// The process-wide undo history. It also owns the run's undo folder, where
// the snapshots and the auto-save file live, and the start-up scan of the
// folders that earlier runs left behind.
class ActionsStack : public QObject {
    Q_OBJECT

public:
    static ActionsStack* instance();
    static bool exists();
    // Deletes the stack (the end of the run removes its undo folder).
    static void destroy();
    ~ActionsStack() override;

    void push(Action* action);
    void beginGroup(const String& name);
    void endGroup();

    // Records done.
    int position() const { return current_ + 1; }
    int redoCount() const { return static_cast<int>(actions_.size()) - (current_ + 1); }
    int count() const { return static_cast<int>(actions_.size()); }
    Action* at(int index) const { return actions_.at(static_cast<size_t>(index)); }
    String undoTip(int n) const;
    String redoTip(int n) const;

    QString snapshotPath(int number);
    QString undoFolder() const { return undoFolder_; }
    void setReplaying(bool replaying) { replaying_ = replaying; }
    bool isReplaying() const { return replaying_; }

    // The start-up scan: copies the newest usable file of each folder an
    // earlier run left behind (once per run).
    void makeRecoveryCopies();
    bool hasRecoveryCopy() const { return recoveryCopyFound_; }
    QStringList recoveryCopies() const { return recoveryCopies_; }
    void removeRecoveryCopies();
    // Deletes "recovery.bak" and the undo files of the folder, and the folder
    // itself when asked.
    static void removeUndoFiles(const QString& folder, bool removeFolder);

public slots:
    void undo(int step);
    void undo();
    void redo(int step);
    void redo();
    void clear();

signals:
    void changed();
    void undoFinished();
    void redoFinished();

private:
    ActionsStack();
    void createUndoFolder();
    void cutRedoRecords();
    // Copies the folder's candidate; false when a candidate could not be copied.
    bool recoverFolder(const QString& folder);

    GroupAction* openGroup_ = nullptr;
    std::deque<Action*> actions_;
    int current_ = -1;
    bool replaying_ = false;
    QString undoFolder_;
    bool recoveryCopyFound_ = false;
    QStringList recoveryCopies_;
    bool scanned_ = false;
};

} // namespace clf
