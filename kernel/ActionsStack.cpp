/*
 * Keeps the undo history as one list of owned records with an index, current_, to the last one
 * done; the records after it can be redone. A new record cuts off that redo tail and joins the
 * list or the open group, while undo and redo toggle one record at a time and move the index. The
 * same object manages the run's undo folder: snapshots get their paths from it, clear() empties it
 * and the destructor removes it. Folders left by earlier runs are searched once for a file worth
 * recovering and then deleted.
 */
#include "kernel/ActionsStack.h"

#include "kernel/Action.h"
#include "kernel/Application.h"
#include "kernel/DefaultAction.h"
#include "kernel/GroupAction.h"
#include "kernel/Project.h"
#include "kernel/ProjectServices.h"
#include "kernel/Settings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace clf {

namespace {

ActionsStack* theStack = nullptr;
// Stops a second folder being made in one run; the destructor resets it so that a later stack can
// make its own.
bool undoFolderMade = false;

const QString recoveryName = QStringLiteral("recovery.bak");

QString applicationDataPath()
{
    Application* app = Application::existing();
    return app ? app->applicationDataPath() : QString();
}

void warn(const QString& text)
{
    if (Application* app = Application::existing())
        app->messageBox(text, Application::Warning, Application::Ok);
}

// The number of an undo folder or file name after "undo"; -1 without one.
qint64 numberAfterUndo(const QString& name)
{
    const int start = name.indexOf(QLatin1String("undo"));
    if (start < 0)
        return -1;
    int end = start + 4;
    while (end < name.size() && name.at(end).isDigit())
        ++end;
    bool ok = false;
    // "undo12.abc" gives 12. With no digits after "undo" the text is empty, the conversion fails
    // and the result is -1.
    const qint64 number = name.mid(start + 4, end - start - 4).toLongLong(&ok);
    return ok ? number : -1;
}

// The project stops asking the stack once it is gone.
void installProjectHooks()
{
    ProjectServices& services = projectServices();
    // The hooks look at theStack on each call instead of capturing a pointer, so they stay usable
    // after the stack is deleted and follow a new one.
    services.isReplaying = [] { return theStack && theStack->isReplaying(); };
    services.clearActionsStack = [] {
        if (theStack)
            theStack->clear();
    };
}

} // namespace

ActionsStack* ActionsStack::instance()
{
    if (!theStack) {
        // theStack is set before the folder work, so a call to instance() made during that work
        // finds this stack.
        theStack = new ActionsStack;
        theStack->removeRecoveryCopies();
        theStack->createUndoFolder();
    }
    return theStack;
}

bool ActionsStack::exists()
{
    return theStack != nullptr;
}

void ActionsStack::destroy()
{
    delete theStack;
}

ActionsStack::ActionsStack()
{
    installProjectHooks();
}

ActionsStack::~ActionsStack()
{
    // Cleared first, so that exists() and the project hooks already report no stack while the
    // records are being deleted.
    if (theStack == this)
        theStack = nullptr;
    clear();
    removeRecoveryCopies();
    if (!undoFolder_.isEmpty())
        removeUndoFiles(undoFolder_, true);
    undoFolderMade = false;
}

void ActionsStack::createUndoFolder()
{
    if (undoFolderMade)
        return;
    // The model used without the program (a tool, a test) has nothing to
    // snapshot yet: the folder is made once the program asks for one.
    if (!Application::existing())
        return;
    const QString base = applicationDataPath();
    if (base.isEmpty()) {
        warn(QCoreApplication::translate("clf::ActionsStack", "Unable to find a folder for saving undo files. "));
        DefaultAction::disableSnapshots();
        return;
    }
    QDir data(base);
    // Made exclusively: a run that starts in the same second takes the next
    // free name instead of sharing the folder.
    qint64 seconds = QDateTime::currentDateTime().toSecsSinceEpoch();
    bool made = false;
    QString name;
    if (data.mkpath(QStringLiteral("."))) {
        // mkdir fails on a name that exists, so if undo1700000000 is taken the next try is
        // undo1700000001, for at most 1000 names.
        for (int attempt = 0; attempt < 1000 && !made; ++attempt, ++seconds) {
            name = QStringLiteral("undo") + QString::number(seconds);
            made = data.mkdir(name);
        }
    }
    if (!made) {
        warn(QCoreApplication::translate("clf::ActionsStack", "Unable to create a folder for saving undo files. "));
        DefaultAction::disableSnapshots();
        return;
    }
    undoFolder_ = QDir::toNativeSeparators(base + QLatin1Char('/') + name);
    undoFolderMade = true;
}

QString ActionsStack::snapshotPath(int number)
{
    // Covers a stack made before the application existed, when createUndoFolder() returned without
    // making anything.
    if (undoFolder_.isEmpty())
        createUndoFolder();
    if (undoFolder_.isEmpty()) {
        DefaultAction::disableSnapshots();
        return QString();
    }
    Application* app = Application::existing();
    const QString extension = app ? app->applicationName() : QCoreApplication::applicationName();
    // Number 3 gives "undo3." plus the application name. removeUndoFiles() and recoverFolder()
    // find snapshots by the "undo" in the name, so it has to stay.
    return QDir::toNativeSeparators(
        QStringLiteral("%1/undo%2.%3").arg(undoFolder_).arg(number).arg(extension));
}

void ActionsStack::cutRedoRecords()
{
    // With 5 records and current_ 2, records 4 and 3 are deleted, last first. The size is cast to
    // int because current_ is -1 when nothing is done.
    while (!actions_.empty() && static_cast<int>(actions_.size()) - 1 > current_) {
        Action* last = actions_.back();
        actions_.pop_back();
        // The open group may be among the records cut; its pointer must not outlive it.
        if (last == openGroup_)
            openGroup_ = nullptr;
        delete last;
    }
}

void ActionsStack::push(Action* action)
{
    if (!action)
        return;
    cutRedoRecords();
    // A record made while a group is open becomes its child: the index does not move, so the group
    // is undone as one step.
    if (openGroup_) {
        openGroup_->addChild(action);
        return;
    }
    actions_.push_back(action);
    ++current_;
    action->pushed();
    emit changed();
}

void ActionsStack::beginGroup(const String& name)
{
    cutRedoRecords();
    openGroup_ = new GroupAction(name);
    actions_.push_back(openGroup_);
    ++current_;
    emit changed();
}

void ActionsStack::endGroup()
{
    if (!openGroup_)
        return;
    GroupAction* group = openGroup_;
    openGroup_ = nullptr;
    // A group that collected nothing is taken off again, and the index step made by beginGroup()
    // is reversed.
    if (group->children().empty()) {
        if (!actions_.empty() && actions_.back() == group) {
            actions_.pop_back();
            --current_;
        }
        delete group;
        return;
    }
    // A group of one shows the tip of its only child instead of the group's own name.
    if (group->children().size() == 1) {
        group->setName(group->children().front()->tipText());
        emit changed();
    }
}

String ActionsStack::undoTip(int n) const
{
    if (n == -1)
        return String(QCoreApplication::translate("clf::ActionsStack", "Undo"));
    // An index past the last done record falls back to that record. With nothing done, n becomes
    // -1 and the tip is empty.
    if (n < 0 || n > current_)
        n = current_;
    if (n < 0 || n >= count())
        return String();
    return actions_.at(static_cast<size_t>(n))->tipText();
}

String ActionsStack::redoTip(int n) const
{
    if (n == -1)
        return String(QCoreApplication::translate("clf::ActionsStack", "Redo"));
    // Here n counts back from the end of the list: with 5 records and current_ 1, n 0 gives record
    // 4 and n 2 gives record 2, the next to be redone.
    const int index = count() - 1 - n;
    if (n < 0 || n >= redoCount() || index < 0)
        return String();
    return actions_.at(static_cast<size_t>(index))->tipText();
}

namespace {

// True when undo and redo may go on: a project exists and is not kept locked.
bool mayReplay()
{
    Application* app = Application::existing();
    Project* project = app ? app->currentProject() : nullptr;
    return project && !project->askToUnlock();
}

} // namespace

void ActionsStack::undo(int step)
{
    if (!mayReplay())
        return;
    for (int i = 0; i < step; ++i) {
        if (current_ < 0)
            return;
        // A record that cannot be replayed ends the loop with the index still on it; steps already
        // undone stay undone, and undoFinished is not sent.
        if (!actions_.at(static_cast<size_t>(current_))->toggle())
            return;
        --current_;
    }
    emit undoFinished();
}

void ActionsStack::undo()
{
    undo(1);
}

void ActionsStack::redo(int step)
{
    if (!mayReplay())
        return;
    for (int i = 0; i < step; ++i) {
        if (actions_.empty() || current_ >= count() - 1)
            return;
        // The record to redo is the one just after current_, and the index moves only once its
        // toggle has succeeded.
        if (!actions_.at(static_cast<size_t>(current_ + 1))->toggle())
            return;
        ++current_;
    }
    emit redoFinished();
}

void ActionsStack::redo()
{
    redo(1);
}

void ActionsStack::clear()
{
    for (Action* action : actions_)
        delete action;
    actions_.clear();
    current_ = -1;
    emit changed();
    openGroup_ = nullptr;
    // The folder itself is kept, since later snapshots of this run still go there.
    removeUndoFiles(undoFolder_, false);
}

void ActionsStack::removeUndoFiles(const QString& folder, bool removeFolder)
{
    // Guards the deletions below: a path without "undo" in it, an empty one included, is left
    // alone.
    if (!folder.contains(QLatin1String("undo")))
        return;
    QDir directory(folder);
    if (!directory.exists())
        return;
    const QStringList files = directory.entryList(QDir::Files | QDir::Hidden);
    if (files.contains(recoveryName))
        directory.remove(recoveryName);
    for (const QString& file : files)
        if (file.contains(QLatin1String("undo")))
            directory.remove(file);
    // rmdir removes only an empty folder, so one that holds other files stays.
    if (removeFolder)
        QDir().rmdir(folder);
}

void ActionsStack::removeRecoveryCopies()
{
    const QString base = applicationDataPath();
    if (!base.contains(QLatin1String("Quellmarch")))
        return;
    QDir directory(base);
    for (const QString& file : directory.entryList(QDir::Files | QDir::Hidden))
        if (file.contains(QLatin1String("recover_undo")))
            directory.remove(file);
}

void ActionsStack::makeRecoveryCopies()
{
    if (scanned_)
        return;
    // Set before the work, so the scan is not repeated even when it ends early.
    scanned_ = true;
    const QString base = applicationDataPath();
    if (base.isEmpty())
        return;
    QDir data(base);
    QStringList folders = data.entryList(QStringList{QStringLiteral("undo*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    // Oldest run first: the folders are named by their start time.
    std::stable_sort(folders.begin(), folders.end(), [](const QString& a, const QString& b) {
        // Compared as numbers, since as text "undo1000" would sort before "undo999".
        return numberAfterUndo(a) < numberAfterUndo(b);
    });
    // Canonical paths make different spellings of one folder compare equal; without this test the
    // run would delete its own undo folder.
    const QString own = undoFolder_.isEmpty() ? QString() : QFileInfo(undoFolder_).canonicalFilePath();
    for (const QString& name : folders) {
        const QString path = data.filePath(name);
        if (!own.isEmpty() && QFileInfo(path).canonicalFilePath() == own)
            continue;
        // A folder whose candidate could not be copied is kept for a later run.
        if (recoverFolder(path))
            removeUndoFiles(path, true);
    }
}

bool ActionsStack::recoverFolder(const QString& folder)
{
    QDir directory(folder);
    const QStringList files = directory.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    const bool hasRecovery = files.contains(recoveryName);
    QString newestUndo;
    qint64 newestNumber = -1;
    for (const QString& file : files) {
        if (!file.contains(QLatin1String("undo")))
            continue;
        const qint64 number = numberAfterUndo(file);
        // The highest number wins, so undo10 beats undo2. The empty test lets a first match
        // without a number, which counts as -1, still become the candidate.
        if (newestUndo.isEmpty() || number > newestNumber) {
            newestUndo = file;
            newestNumber = number;
        }
    }
    // True tells the caller that the folder holds nothing to keep and may be deleted.
    if (newestUndo.isEmpty() && !hasRecovery)
        return true;
    QString candidate = newestUndo;
    if (candidate.isEmpty()) {
        candidate = recoveryName;
    } else if (hasRecovery) {
        const QDateTime undoTime = QFileInfo(directory.filePath(newestUndo)).lastModified();
        if (QFileInfo(directory.filePath(recoveryName)).lastModified() > undoTime)
            candidate = recoveryName;
    }
    const QString candidatePath = directory.filePath(candidate);
    const qint64 modified = QFileInfo(candidatePath).lastModified().toSecsSinceEpoch();
    Settings* settings = Settings::instance();
    // Without settings the limit is one second after the epoch, so a file with an ordinary date
    // counts as newer than the last save.
    const qint64 lastSave = settings ? settings->mostRecentSaveTime().toSecsSinceEpoch() : 1;
    // The user saved a project after this file was written.
    if (modified < lastSave)
        return true;
    // The copy goes beside the undo folder, as the caller deletes that folder next: undo1700000000
    // yields recover_undo1700000000. QFile::copy does not overwrite, so an existing file of that
    // name makes this fail and the folder is kept.
    const QString copy = QFileInfo(folder).absolutePath() + QStringLiteral("/recover_") + directory.dirName();
    if (!QFile::copy(candidatePath, copy))
        return false;
    recoveryCopyFound_ = true;
    recoveryCopies_.append(QDir::toNativeSeparators(copy));
    return true;
}

} // namespace clf
