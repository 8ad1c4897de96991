/*
 * Exercises undo and redo in a headless application. Committed edits become records on one shared
 * actions stack; a snapshot record refers to numbered project files for the state before and after
 * the edit, and undo or redo loads the matching file and moves the stack's position. The tests
 * compare part keys, position and the record's done flag around each step. Several spoil a
 * snapshot file first, to show that a refused step leaves all three alone. The attribute and move
 * records near the end change a point in place instead.
 */
#include "BatchSupport.h"

#include "att/PEAttrib.h"
#include "clfbase/Exception.h"
#include "kernel/ActionsStack.h"
#include "kernel/AttribAction.h"
#include "kernel/DefaultAction.h"
#include "kernel/GroupAction.h"
#include "kernel/MoveAction.h"
#include "kernel/Project.h"
#include "kernelObj/List.h"
#include "kernelObj/UnitTable.h"
#include "shape/Part.h"
#include "shape/Point.h"

#include <QDir>
#include <QLoggingCategory>

#include <cstdlib>
#include <memory>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using batchtest::ApplicationHolder;

// A headless application with a current project and a fresh undo stack.
class Undo : public ::testing::Test {
protected:
    // The old stack is destroyed before instance() is called, so records of an earlier test cannot
    // leak into this one. Standard output is captured last; GoogleTest allows one such capture at
    // a time, so a test that ends this capture has to start a new one before it returns.
    void SetUp() override
    {
        clf::ActionsStack::destroy();
        app->createProject();
        stack = clf::ActionsStack::instance();
        testing::internal::CaptureStdout();
    }
    // Fetching the output ends the capture begun in SetUp. The stack is destroyed here, while the
    // application is still alive, because the fixture's members are destroyed only after TearDown.
    void TearDown() override
    {
        testing::internal::GetCapturedStdout();
        clf::ActionsStack::destroy();
    }

    // Asks the application each time instead of keeping a pointer, because loading a snapshot can
    // put another project object in place of the current one.
    clf::Project* project() { return app->currentProject(); }
    int partCount() { return project()->parts()->count(); }
    // Lists the keys in the order of the parts. Two equal lists therefore mean the same number of
    // parts, with the same keys, in the same order. Keys are compared and not pointers, since an
    // undo may rebuild the part objects.
    QList<int> partKeys()
    {
        QList<int> keys;
        for (int i = 0; i < project()->parts()->count(); ++i)
            keys << clf::List::instance().keyOf(project()->parts()->at(i));
        return keys;
    }
    // Adds one part inside a committed snapshot record.
    void addPartInAction(const char* name = "Add part")
    {
        // startDefaultAction sets the guard through its reference and endDefaultAction sets it
        // back to null, which the check at the end confirms. The part has to be added between the
        // two calls to fall between the before and after snapshots.
        clf::DefaultAction* guard = nullptr;
        clf::startDefaultAction(guard, clf::String(QString::fromLatin1(name)));
        project()->parts()->add(new clf::Part);
        clf::endDefaultAction(guard);
        EXPECT_EQ(guard, nullptr);
    }
    QString snapshot(int number) { return stack->snapshotPath(number); }

    ApplicationHolder<> app{QStringList(), true};
    // Borrowed from ActionsStack::instance() in SetUp; it must not be deleted here, and it dangles
    // once TearDown has destroyed the stack.
    clf::ActionsStack* stack = nullptr;
};

TEST_F(Undo, FreshStackHasNothingToUndo)
{
    EXPECT_EQ(stack->position(), 0);
    EXPECT_EQ(stack->redoCount(), 0);
    // An index of -1 stands for no record, and the tip is then the bare word without an action
    // name.
    EXPECT_EQ(stack->undoTip(-1), "Undo");
    EXPECT_EQ(stack->redoTip(-1), "Redo");
    int finished = 0;
    QObject::connect(stack, &clf::ActionsStack::undoFinished, [&finished] { ++finished; });
    // With nothing to undo the call returns without emitting undoFinished, so the counter stays at
    // 0.
    stack->undo();
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(QDir(stack->undoFolder()).exists());
    EXPECT_TRUE(QDir(stack->undoFolder()).dirName().startsWith("undo"));
}

TEST_F(Undo, CommittedEditIsUndoneAndRedoneWithTheSameKeys)
{
    addPartInAction();
    const QList<int> before = partKeys();
    addPartInAction("Add second part");
    const QList<int> after = partKeys();
    ASSERT_EQ(after.size(), 2);
    EXPECT_EQ(stack->position(), 2);
    // Records are counted from 0, so index 1 is the second edit.
    auto* record = dynamic_cast<clf::DefaultAction*>(stack->at(1));
    ASSERT_NE(record, nullptr);
    // Snapshots are compressed project files named by their number.
    const QByteArray bytes = batchtest::fileBytes(snapshot(record->afterSnapshot()));
    EXPECT_FALSE(bytes.isEmpty());
    // A plain project file would begin with '<', so another first byte shows that the content is
    // not bare XML.
    EXPECT_NE(bytes.at(0), '<');
    EXPECT_TRUE(snapshot(record->afterSnapshot()).endsWith(QStringLiteral("/undo%1.zelk").arg(record->afterSnapshot())));
    EXPECT_EQ(stack->undoTip(stack->position() - 1), "Add second part");

    stack->undo();
    EXPECT_EQ(partKeys(), before);
    EXPECT_EQ(stack->redoCount(), 1);
    // The redo index counts from the next record to redo, not from the bottom of the stack: 0
    // gives the second edit here, although the first edit is at index 0 of the stack.
    EXPECT_EQ(stack->redoTip(0), "Add second part");
    stack->redo();
    EXPECT_EQ(partKeys(), after);
    stack->undo(3); // two records: both undone, then the walk stops
    EXPECT_EQ(partCount(), 0);
    EXPECT_EQ(stack->position(), 0);
    // A new record cuts off everything undone.
    addPartInAction();
    EXPECT_EQ(stack->redoCount(), 0);
    EXPECT_EQ(stack->position(), 1);
}

TEST_F(Undo, UncommittedOrOvertakenEditsAreNotRecorded)
{
    // Cancelling resets the guard just as committing does, so the same variable can be used for
    // the next action.
    clf::DefaultAction* guard = nullptr;
    clf::startDefaultAction(guard, clf::String("Cancelled"));
    clf::cancelDefaultAction(guard);
    EXPECT_EQ(guard, nullptr);
    EXPECT_EQ(stack->position(), 0);

    clf::startDefaultAction(guard, clf::String("Overtaken"));
    // This commits a record while the outer action is still open. When the outer one ends, it
    // finds itself overtaken and adds nothing, so the position is 1 and not 2.
    addPartInAction("In between");
    clf::endDefaultAction(guard);
    EXPECT_EQ(stack->position(), 1);
    EXPECT_EQ(stack->undoTip(0), "In between");
}

// A recorded step (a drawn or moved shape sets no attribute) marks the project
// modified, and so does its undo; a cancelled one leaves the mark alone.
TEST_F(Undo, RecordedStepsAndTheirUndoMarkTheProjectModified)
{
    project()->setModified(false);
    clf::DefaultAction* guard = nullptr;
    clf::startDefaultAction(guard, clf::String("Cancelled"));
    clf::cancelDefaultAction(guard);
    EXPECT_FALSE(project()->isModified());

    addPartInAction();
    EXPECT_TRUE(project()->isModified());
    // The mark is cleared again, because otherwise the one left by the edit would hide whether the
    // undo sets its own.
    project()->setModified(false);
    stack->undo();
    EXPECT_TRUE(project()->isModified());
}

// Kept at namespace scope because a Qt message handler is a plain function pointer and cannot
// capture a local list.
QStringList traced;

// While this handler is installed, messages of other categories are dropped, so they neither reach
// the console nor disturb the comparison.
void traceHandler(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (QLatin1String(context.category) == QLatin1String("zelk.actions"))
        traced << message;
}

TEST_F(Undo, ActionTraceGoesNowhereUnlessTheDebugRuleAsks)
{
    traced.clear();
    const QtMessageHandler previous = qInstallMessageHandler(traceHandler);
    // Ends the capture from SetUp and begins a new one, so that the text examined below comes from
    // the "Quiet" action alone.
    testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    addPartInAction("Quiet");
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_EQ(console.find("DefaultAction"), std::string::npos) << console;
    EXPECT_TRUE(traced.isEmpty());

    QLoggingCategory::setFilterRules(QStringLiteral("zelk.actions.debug=true"));
    addPartInAction("Traced");
    // The filter rules and the message handler apply to the whole process, so both are put back
    // before other tests run.
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);
    // TearDown will fetch a capture, so one must be running again by then.
    testing::internal::CaptureStdout();
    EXPECT_EQ(traced, (QStringList{"Starting DefaultAction Traced", "Ending a DefaultAction"}));
}

TEST_F(Undo, SnapshotCounterContinuesAfterClear)
{
    addPartInAction();
    // The number is saved first, because clear() removes the record it is read from.
    const int last = dynamic_cast<clf::DefaultAction*>(stack->at(0))->afterSnapshot();
    stack->clear();
    EXPECT_EQ(stack->position(), 0);
    EXPECT_FALSE(QFile::exists(snapshot(last)));
    addPartInAction();
    // Clearing deletes the snapshot files but does not reset the counter. If the last number was
    // 2, the next record starts at 3 or higher, and no file name is used twice.
    EXPECT_GT(dynamic_cast<clf::DefaultAction*>(stack->at(0))->beforeSnapshot(), last);
}

TEST_F(Undo, UnreadableSnapshotLeavesTheModelAsItWas)
{
    addPartInAction();
    addPartInAction();
    auto* record = dynamic_cast<clf::DefaultAction*>(stack->at(1));
    const QList<int> keys = partKeys();
    clf::Project* before = project();
    // The record's before file is overwritten with text that is not XML. The undo must give up
    // before the project is replaced, which is why the project pointer is compared as well as the
    // keys.
    batchtest::writeText(snapshot(record->beforeSnapshot()), QStringLiteral("not a project"));
    stack->undo();
    EXPECT_EQ(project(), before);
    EXPECT_EQ(partKeys(), keys);
    EXPECT_EQ(stack->position(), 2);
    EXPECT_TRUE(record->isDone());
    EXPECT_TRUE(app->logText().contains("could not be opened"));
}

TEST_F(Undo, UnreadableRedoSnapshotLeavesTheUndoneModel)
{
    addPartInAction();
    addPartInAction();
    auto* record = dynamic_cast<clf::DefaultAction*>(stack->at(1));
    stack->undo();
    const QList<int> keys = partKeys();
    // This file is well-formed XML, but its root is not that of a project. The redo is refused,
    // and the record stays undone and available for another redo.
    batchtest::writeText(snapshot(record->afterSnapshot()), QStringLiteral("<other_root/>"));
    stack->redo();
    EXPECT_EQ(partKeys(), keys);
    EXPECT_EQ(stack->position(), 1);
    EXPECT_EQ(stack->redoCount(), 1);
    EXPECT_FALSE(record->isDone());
}

TEST_F(Undo, SnapshotThatFailsAfterTheSwapBringsTheModelBack)
{
    addPartInAction();
    addPartInAction();
    auto* record = dynamic_cast<clf::DefaultAction*>(stack->at(1));
    const QList<int> keys = partKeys();
    // The right root, but no project inside: it reads, then fails to open.
    batchtest::writeText(snapshot(record->beforeSnapshot()),
                         QStringLiteral("<%1><support/><model/></%1>").arg(clf::Project::currentFileTag()));
    stack->undo();
    // Here the keys are compared but not the project pointer: the model has to come back with the
    // same content, not necessarily as the same object.
    EXPECT_EQ(partKeys(), keys);
    EXPECT_EQ(stack->position(), 2);
    EXPECT_TRUE(record->isDone());
    stack->undo(); // still refused, and still harmless
    EXPECT_EQ(stack->position(), 2);
}

TEST_F(Undo, GroupWithAFailingChildStaysAsItWas)
{
    stack->beginGroup(clf::String("Group of actions"));
    addPartInAction("First");
    addPartInAction("Second");
    stack->endGroup();
    // The group counts as a single record, so two committed edits inside it move the position by
    // one.
    ASSERT_EQ(stack->position(), 1);
    auto* group = dynamic_cast<clf::GroupAction*>(stack->at(0));
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->children().size(), 2u);
    const QList<int> keys = partKeys();
    // The second child undoes, the first does not: the second is redone again.
    auto* first = dynamic_cast<clf::DefaultAction*>(group->children().front());
    batchtest::writeText(snapshot(first->beforeSnapshot()), QStringLiteral("not a project"));
    stack->undo();
    // Undoing a group is all or nothing: one failing child keeps the whole group done, and the
    // position does not move.
    EXPECT_EQ(stack->position(), 1);
    EXPECT_TRUE(group->isDone());
    EXPECT_TRUE(group->children().back()->isDone());
    EXPECT_EQ(partKeys(), keys);
}

// With snapshots switched off, undo has nothing to load and must leave the record, the position
// and the part alone. The child process reports through its exit code, which is 0 if all three
// conditions hold.
TEST_F(Undo, WithoutSnapshotsUndoKeepsRecordAndPosition)
{
    addPartInAction();
    // Switching snapshots off lasts for the process: checked in a child.
    EXPECT_EXIT(
        {
            clf::DefaultAction::disableSnapshots();
            stack->undo();
            const bool kept = stack->position() == 1 && stack->at(0)->isDone() && partCount() == 1;
            std::_Exit(kept ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(Undo, RedoWithoutAfterSnapshotRaisesItsError)
{
    // Pushed directly, without endDefaultAction, so the record never gets an after snapshot. Undo
    // still steps back over it; the redo is what raises the error.
    stack->push(new clf::DefaultAction(clf::String("Never committed")));
    stack->undo();
    ASSERT_EQ(stack->position(), 0);
    try {
        stack->redo();
        FAIL() << "no exception";
    } catch (const clf::Exception& exception) {
        EXPECT_EQ(exception.code(), 120001);
        EXPECT_NE(std::string(exception.what()).find("Redo action failed due to invalid file."), std::string::npos);
    }
    // The exception leaves the position where it was, so the failed redo does not count as done.
    EXPECT_EQ(stack->position(), 0);
}

TEST_F(Undo, AttributeRecordsKeepBaseValuesAndTipTexts)
{
    // Imperial units are switched on to show that they affect neither the stored values nor their
    // restoring: with a conversion, 2.5 would return as 2.5 * 0.3048 = 0.762.
    clf::UnitTable::setImperialSource([] { return true; });
    const auto owned = std::make_unique<clf::Point>(2.5, 0, 0);
    clf::Point* point = owned.get();
    clf::PEAttribute<clf::Point, double> length(&clf::Point::x, &clf::Point::setX, QStringLiteral("Length"),
                                                QString(), QString(), 2);
    // The new value is set before the record is made, because the record describes a change that
    // has already happened.
    point->setX(3.0);
    // Constructing the action puts it on the stack by itself; there is no push call, yet the
    // position becomes 1.
    auto* record = new clf::AttribAction(point, &length, clf::Variant(2.5), clf::Variant(3.0));
    EXPECT_EQ(stack->position(), 1);
    // The tip describes what the next step will do. While the record is done it reads from the new
    // value to the old one, and after the undo it reads the other way round.
    EXPECT_EQ(record->tipText(), "Length from 3 to 2.5");
    stack->undo();
    EXPECT_DOUBLE_EQ(point->x(), 2.5); // the base value, not a converted one
    EXPECT_EQ(stack->redoTip(0), "Length from 2.5 to 3");
    stack->redo();
    EXPECT_DOUBLE_EQ(point->x(), 3.0);
    // The source applies to the whole process, so it is reset for the tests that follow.
    clf::UnitTable::setImperialSource({});
}

TEST_F(Undo, GroupsAndMoves)
{
    stack->beginGroup(clf::String("Group of actions"));
    // A group that is closed without children is dropped, so it leaves no empty step for the user
    // to undo.
    stack->endGroup();
    EXPECT_EQ(stack->position(), 0);

    auto* point = new clf::Point(1, 1, 0);
    stack->beginGroup(clf::String("Group of actions"));
    // The vector is a move that counts as already made: constructing the action does not shift the
    // point. Undo subtracts it, so y goes from 1 to 1 - 2 = -1.
    new clf::MoveAction({point}, geometry::Vector(1, 2, 0));
    stack->endGroup();
    EXPECT_EQ(stack->position(), 1);
    // A group with one child shows the child's text and not its own.
    EXPECT_EQ(stack->undoTip(0), "Move");
    stack->undo();
    EXPECT_DOUBLE_EQ(point->y(), -1.0);
    delete point;
    stack->redo(); // the point is gone: the record still flips
    EXPECT_EQ(stack->position(), 1);
    EXPECT_TRUE(stack->at(0)->isDone());
}

} // namespace
