// The property list's in-place editors in the product window, typed through
// QTest: numbers, yes/no and choice lists over one or several zones, locked
// and read-only rows, texts, action buttons and colour cells. Screenshots of
// the list with each editor open go to build/screenshots/.
#include "ProductWindowFixture.h"

#include "clv/properties/ListDelegate.h"
#include "clv/properties/ListModel.h"
#include "clv/properties/ListView.h"
#include "clv/properties/NumericEditor.h"
#include "clv/properties/Editor.h"
#include "clv/properties/ObjectFunctionEditor.h"
#include "clv/properties/PropertyEditor.h"
#include "att/PEAttrib.h"
#include "att/PEAttributeEnum.h"
#include "eng/Zone.h"
#include "kernel/ActionsStack.h"
#include "kernel/BaseObjectFunction.h"
#include "kernel/Project.h"
#include "kernel/Selection.h"
#include "shape/Part.h"
#include "lo/Project.h"
#include "obj/BaseSupport.h"
#include "zelk/Material.h"
#include "zelk/PhysicalDefinition.h"
#include "zelk/Zone.h"
#include "zelk/gui/Form.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>

namespace {

// Walks the project's parts in their order and keeps the zones whose selection type has exactly
// this name. The result is empty when there is none, and its pointers still belong to the project.
// The order matters to callers that take the first two as a fixed pair.
QList<clf::Object*> zonesOfKind(clf::Project* project, const QString& kind)
{
    QList<clf::Object*> zones;
    for (clf::Part* part : *project->parts())
        if (auto* zone = dynamic_cast<eng::Zone*>(part))
            if (zone->selectionTypeId().name() == kind)
                zones << zone;
    return zones;
}

// Gives null for an object that is not a zone. The tests use the result unchecked because they
// pass objects from zonesOfKind(), which holds zones only.
eng::Zone* zone(clf::Object* object)
{
    return dynamic_cast<eng::Zone*>(object);
}

// All texts in the order of the box, to compare a whole list at once or to print it when an
// expected entry is missing.
QStringList entries(const QComboBox* box)
{
    QStringList all;
    for (int i = 0; i < box->count(); ++i)
        all << box->itemText(i);
    return all;
}

// Runs an action on the product's material and counts the runs.
class CountingMaterial : public zelk::Material {
public:
    // Counts in place of the product's own action, so a click on the button has no other effect.
    void changePostSolveDisplay() override { ++runs; }
    int runs = 0;
};

// A list of its own wired as the dock wires it, for rows the window's
// list does not show.
struct OwnList {
    // The CurrentChanged trigger is what lets open() work: making a cell current is enough to
    // start its editor, with no click or key.
    OwnList()
    {
        view.setModel(&model);
        view.setItemDelegate(&delegate);
        delegate.setView(&view);
        view.setEditTriggers(QAbstractItemView::CurrentChanged);
        view.resize(360, 240);
        view.show();
    }
    // Searches the top-level rows only and returns the first with this label, or null.
    clv::ListItem* row(const QString& label) const
    {
        for (clv::ListItem* item : model.root()->children())
            if (item->label() == label)
                return item;
        return nullptr;
    }
    QWidget* open(clv::ListItem* item)
    {
        // Without this, opening the row that is already current would be no change of the current
        // cell, and the trigger would not fire a second time. Column 1 is the value cell.
        view.setCurrentIndex(QModelIndex());
        view.setCurrentIndex(model.indexOf(item, 1));
        QApplication::processEvents();
        return delegate.currentEditor();
    }
    // The view is declared last and so destroyed first, while the model and the delegate it points
    // to still exist.
    clv::ListModel model;
    clv::ListDelegate delegate;
    clv::ListView view{nullptr};
};

} // namespace

// The action stack and the selection are shared instances, so the tests compare the stack's count
// with one taken just before an edit, not with a fixed number, and undo or reset what they
// changed. The usual path is select() to fill the list, open() to start a cell's editor, keys into
// that editor, then a look at the zones and the stack.
class PropertyListEditors : public ProductWindowFixture {
protected:
    void SetUp() override
    {
        ProductWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Comes before openSample(), so that a question asked while the sample is opened is
        // answered too.
        answerEveryBox();
        ASSERT_TRUE(openSample());
        project = application->currentProject();
        ASSERT_NE(project, nullptr);
        // Rows of a locked project open read-only, and most of the tests need to edit.
        project->setLocked(false);
        editor = form->propertyEditor();
        editor->show();
        form->window()->raise();
        stack = clf::ActionsStack::instance();
        boundaries = zonesOfKind(project, QStringLiteral("External Boundary"));
        vertices = zonesOfKind(project, QStringLiteral("Vertex"));
        // The tests take elements 0 and 1 of these lists without a further check.
        ASSERT_GE(boundaries.size(), 2);
        ASSERT_GE(vertices.size(), 2);
    }

    // Takes the current cell away before the selection is emptied, so that no editor is left open
    // on rows that are about to go. The null checks are for a SetUp() that returned early.
    void TearDown() override
    {
        if (editor)
            editor->listView()->setCurrentIndex(QModelIndex());
        clf::Selection::instance()->clear();
        if (project)
            project->setLocked(false);
        // Does nothing when SetUp() never made the connection: a default-constructed connection is
        // simply not disconnected.
        QObject::disconnect(boxWatch);
    }

    // "No" to every question (keep the old project, stay locked).
    void answerEveryBox()
    {
        // A modal box runs its own event loop and blocks the test, but timers still fire in that
        // loop, so the box can be answered from here. A box without a "No" button is left alone.
        boxWatch = QObject::connect(&boxTimer, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                if (QAbstractButton* no = box->button(QMessageBox::No))
                    no->click();
        });
        boxTimer.start(20);
    }

    // The current cell goes first, so no editor is open while the selection changes, and the
    // events are processed so the list has its new rows before a test looks for one. An empty list
    // leaves nothing selected; the tests use that to reach the project's own rows.
    void select(const QList<clf::Object*>& objects)
    {
        editor->listView()->setCurrentIndex(QModelIndex());
        clf::Selection* selection = clf::Selection::instance();
        selection->clear();
        for (clf::Object* object : objects)
            selection->add(object, object);
        QApplication::processEvents();
    }

    // Looks through the top-level rows only. A row under a heading has to be found through the
    // heading's children.
    clv::ListItem* row(const QString& label) const
    {
        clv::ListModel* model = editor->model();
        for (int i = 0; i < model->rowCount(); ++i)
            if (model->root()->child(i)->label() == label)
                return model->root()->child(i);
        return nullptr;
    }

    // Opens the value cell's editor as a click on the row does.
    QWidget* open(const QString& label)
    {
        // Makes a second opening of the same row a real change of the current cell, so its editor
        // starts again.
        editor->listView()->setCurrentIndex(QModelIndex());
        clv::ListItem* item = row(label);
        // Null for a missing row as for a missing editor, so the caller's ASSERT covers both.
        if (!item)
            return nullptr;
        editor->listView()->setCurrentIndex(editor->model()->indexOf(item, 1));
        QApplication::processEvents();
        return editor->delegate()->currentEditor();
    }

    // "Fixed" picked and committed over the first two boundaries: one step,
    // which Undo takes back whole, the first boundary's change included.
    void commitFixedInOneStep(QComboBox* box, int fixedEntry, int steps)
    {
        // Callers hand over the result of a cast unchecked. This ASSERT ends only the helper, not
        // the calling test.
        ASSERT_NE(box, nullptr);
        box->setCurrentIndex(fixedEntry);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(zone(boundaries[0])->supportType(), "Fixed");
        EXPECT_EQ(zone(boundaries[1])->supportType(), "Fixed");
        // "steps" must be the count before the commit, and both zones must have been "Simple"
        // then. Two zones change but the count may grow by one only, or a single undo would leave
        // one of them "Fixed".
        EXPECT_EQ(stack->count(), steps + 1);
        stack->undo();
        EXPECT_EQ(zone(boundaries[0])->supportType(), "Simple");
        EXPECT_EQ(zone(boundaries[1])->supportType(), "Simple");
    }

    // Lets pending repaints happen first, so the picture shows the editor that was just opened.
    void shoot(const QString& name)
    {
        QApplication::processEvents();
        saveScreenshot(editor, QStringLiteral("zelk_property_editor_") + name);
    }

    // This pointer and the next two are borrowed and stay null when SetUp() stops early.
    clf::Project* project = nullptr;
    clv::PropertyEditor* editor = nullptr;
    clf::ActionsStack* stack = nullptr;
    // Pointers into the open project, filled once in SetUp(); the first two of each list are the
    // ones used.
    QList<clf::Object*> boundaries;
    QList<clf::Object*> vertices;
    QTimer boxTimer;
    QMetaObject::Connection boxWatch;
};

// Goes from one zone to two that differ. In each part the stack grows by one for a real change,
// however many zones it reaches, and not at all for an entry that changes nothing.
TEST_F(PropertyListEditors, NumberCellsCommitSixDigitsToEveryObjectInOneStep)
{
    const QString spacing = QStringLiteral("Baseline Nodal Spacing (m)");
    select({boundaries[0]});
    auto* number = qobject_cast<clv::NumericEditor*>(open(spacing));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->lineEdit()->text(), "0.5");
    EXPECT_EQ(number->lineEdit()->selectedText(), "0.5") << "all selected: typing replaces it";
    shoot(QStringLiteral("number"));
    int steps = stack->count();
    QTest::keyClicks(number->lineEdit(), QStringLiteral("2.3456789"));
    QTest::keyClick(number->lineEdit(), Qt::Key_Return);
    // Six significant digits are kept: 2.3456789 becomes 2.34568 in the zone itself, not only in
    // the cell.
    EXPECT_DOUBLE_EQ(zone(boundaries[0])->xSpacing(), 2.34568);
    EXPECT_EQ(stack->count(), steps + 1);
    EXPECT_EQ(editor->delegate()->currentEditor(), nullptr) << "Return closes the editor";

    // Not a number: nothing.
    number = qobject_cast<clv::NumericEditor*>(open(spacing));
    ASSERT_NE(number, nullptr);
    QTest::keyClicks(number->lineEdit(), QStringLiteral("abc"));
    QTest::keyClick(number->lineEdit(), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(zone(boundaries[0])->xSpacing(), 2.34568);
    EXPECT_EQ(stack->count(), steps + 1);
    // Takes back the 2.34568, since the refused "abc" left no step of its own on top of it.
    stack->undo();
    EXPECT_DOUBLE_EQ(zone(boundaries[0])->xSpacing(), 0.5);

    // Differing objects: the no-value mark; unchanged, nothing; a number
    // goes to each object in one step.
    select({boundaries[1]});
    number = qobject_cast<clv::NumericEditor*>(open(spacing));
    ASSERT_NE(number, nullptr);
    QTest::keyClicks(number->lineEdit(), QStringLiteral("0.25"));
    QTest::keyClick(number->lineEdit(), Qt::Key_Return);
    // The rest depends on the two zones differing, 0.5 against 0.25.
    ASSERT_DOUBLE_EQ(zone(boundaries[1])->xSpacing(), 0.25);
    select(boundaries.mid(0, 2));
    number = qobject_cast<clv::NumericEditor*>(open(spacing));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->lineEdit()->text(), "1e+30");
    // Counted again, because the 0.25 has added a step since the last count.
    steps = stack->count();
    // The cell still holds the mark as its text. Return must not write 1e+30 into the zones as if
    // it had been typed.
    QTest::keyClick(number->lineEdit(), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(zone(boundaries[0])->xSpacing(), 0.5);
    EXPECT_DOUBLE_EQ(zone(boundaries[1])->xSpacing(), 0.25);
    EXPECT_EQ(stack->count(), steps);
    number = qobject_cast<clv::NumericEditor*>(open(spacing));
    ASSERT_NE(number, nullptr);
    QTest::keyClicks(number->lineEdit(), QStringLiteral("5"));
    QTest::keyClick(number->lineEdit(), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(zone(boundaries[0])->xSpacing(), 5.0);
    EXPECT_DOUBLE_EQ(zone(boundaries[1])->xSpacing(), 5.0);
    EXPECT_EQ(stack->count(), steps + 1);
    stack->undo();
    EXPECT_DOUBLE_EQ(zone(boundaries[0])->xSpacing(), 0.5);
    EXPECT_DOUBLE_EQ(zone(boundaries[1])->xSpacing(), 0.25);
    // The second undo takes back the 0.25 typed earlier, after the first has removed the shared 5.
    stack->undo();
}

// The mixed entry stands for "leave each zone as it is": committing it must not write one value
// over both.
TEST_F(PropertyListEditors, YesNoCellsOfferTheMixedEntryAndChangeNothingUnchanged)
{
    const QString label = QStringLiteral("Support Lift-Off");
    auto* second = dynamic_cast<zelk::Zone*>(boundaries[1]);
    ASSERT_NE(second, nullptr);
    const bool first = dynamic_cast<zelk::Zone*>(boundaries[0])->supportLiftOff();
    // Set to the opposite of the first, so the pair differs whatever the sample holds.
    second->setSupportLiftOff(!first);
    select(boundaries.mid(0, 2));
    auto* box = qobject_cast<QComboBox*>(open(label));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(entries(box), QStringList({"False", "True", "False/True"}));
    // Index 2 is the mixed entry, after "False" at 0 and "True" at 1.
    EXPECT_EQ(box->currentIndex(), 2);
    shoot(QStringLiteral("bool"));
    const int steps = stack->count();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(dynamic_cast<zelk::Zone*>(boundaries[0])->supportLiftOff(), first);
    EXPECT_EQ(second->supportLiftOff(), !first);
    EXPECT_EQ(stack->count(), steps);

    box = qobject_cast<QComboBox*>(open(label));
    ASSERT_NE(box, nullptr);
    box->setCurrentIndex(1);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(dynamic_cast<zelk::Zone*>(boundaries[0])->supportLiftOff());
    EXPECT_TRUE(second->supportLiftOff());
    // One of the zones was already true, and the commit over both is still a single step.
    EXPECT_EQ(stack->count(), steps + 1);
    stack->undo();
    EXPECT_EQ(second->supportLiftOff(), !first);
}

TEST_F(PropertyListEditors, ChoiceListsPreviewOnTheFirstObjectAndCommitOneStep)
{
    const QString label = QStringLiteral("Support Type");
    eng::Zone* first = zone(boundaries[0]);
    eng::Zone* second = zone(boundaries[1]);
    ASSERT_EQ(first->supportType(), "Simple");
    ASSERT_EQ(second->supportType(), "Simple");
    select(boundaries.mid(0, 2));
    auto* box = qobject_cast<QComboBox*>(open(label));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentText(), "Simple");
    // findText() gives -1 when the entry is absent. The index is used again for boxes opened
    // later, which offer the same choices in the same order.
    const int fixedEntry = box->findText(QStringLiteral("Fixed"));
    ASSERT_GE(fixedEntry, 0) << entries(box).join('|').toStdString();
    shoot(QStringLiteral("choice"));
    const int steps = stack->count();

    // Without a silent setter a pick changes nothing before the commit.
    box->setCurrentIndex(fixedEntry);
    EXPECT_EQ(first->supportType(), "Simple");
    EXPECT_EQ(second->supportType(), "Simple");
    EXPECT_EQ(stack->count(), steps);
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(first->supportType(), "Simple") << "closed without a commit";
    EXPECT_EQ(stack->count(), steps);

    // Committed: both zones in one step, which Undo takes back whole.
    commitFixedInOneStep(qobject_cast<QComboBox*>(open(label)), fixedEntry, steps);

    // Differing zones: their summary is the extra current entry; opening
    // and closing, or committing it unchanged, changes nothing.
    second->setSupportType(QStringLiteral("Fixed"));
    // Selected again, so the list reads the value just set on the second zone directly.
    select(boundaries.mid(0, 2));
    // "steps" dates from before the commit and its undo, so the count is taken anew.
    const int mixedSteps = stack->count();
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        box = qobject_cast<QComboBox*>(open(label));
        ASSERT_NE(box, nullptr);
        // The summary comes after the regular choices, so it is the last entry; its text joins the
        // values in the order of the zones, "Simple, Fixed".
        EXPECT_EQ(box->currentIndex(), box->count() - 1);
        EXPECT_EQ(box->currentText(), "Simple, Fixed");
        QTest::keyClick(box, key);
        EXPECT_EQ(first->supportType(), "Simple");
        EXPECT_EQ(second->supportType(), "Fixed");
        EXPECT_EQ(stack->count(), mixedSteps);
    }
    second->setSupportType(QStringLiteral("Simple"));
}

TEST_F(PropertyListEditors, LockedAndReadOnlyRowsOpenReadOnlyLines)
{
    // A locked project's rows.
    project->setLocked(true);
    // With nothing selected the list shows the project's own rows, here read after the lock was
    // set.
    select({});
    const struct {
        const char* label;
        const char* text;
    } lockedLines[] = {{"Nodal Density", "Medium"}, {"Adaptive Solution?", "True"}};
    for (const auto& locked : lockedLines) {
        // Unlocked, a choice or yes/no row opens a combo box, for which this cast would give null.
        // The cast itself therefore proves that the locked row opens a plain line.
        auto* lockedLine = qobject_cast<QLineEdit*>(open(QString::fromLatin1(locked.label)));
        ASSERT_NE(lockedLine, nullptr) << locked.label;
        EXPECT_TRUE(lockedLine->isReadOnly());
        EXPECT_EQ(lockedLine->text(), locked.text);
    }
    shoot(QStringLiteral("locked_choice"));
    // A number row keeps its usual editor when locked; its line turns read-only and its calculator
    // button is disabled.
    auto* number = qobject_cast<clv::NumericEditor*>(open(QStringLiteral("Simplification Factor")));
    ASSERT_NE(number, nullptr);
    EXPECT_TRUE(number->lineEdit()->isReadOnly());
    EXPECT_FALSE(number->calculatorButton()->isEnabled());
    // Unlocked again, so that what follows is read-only because of the row and not because of the
    // project.
    project->setLocked(false);

    // A read-only number: a read-only line with the display text.
    select(vertices.mid(0, 2));
    clv::ListItem* readOnly = row(QStringLiteral("x (m)"));
    ASSERT_NE(readOnly, nullptr);
    ASSERT_TRUE(readOnly->isReadOnly());
    auto* line = qobject_cast<QLineEdit*>(open(readOnly->label()));
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isReadOnly());
    EXPECT_EQ(line->text(), row(QStringLiteral("x (m)"))->displayValue());
    // The line must show the row's display text, never the raw no-value mark that an editable
    // number shows for differing objects.
    EXPECT_NE(line->text(), "1e+30");
    shoot(QStringLiteral("read_only"));
}

TEST_F(PropertyListEditors, TextCellsCommitOnReturnAndOnLeavingButNotTheSameText)
{
    select({boundaries[0]});
    clv::ListItem* text = nullptr;
    for (clv::ListItem* item : editor->model()->root()->children())
        if (item->attribute() && item->attribute()->valueType() == 4 && !item->isReadOnly())
            text = item;
    ASSERT_NE(text, nullptr);
    const QString label = text->label();
    const QString before = text->displayValue();
    auto* line = qobject_cast<QLineEdit*>(open(label));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), before);
    shoot(QStringLiteral("text"));
    const int steps = stack->count();
    line->selectAll();
    // The text is really typed again, so it is the comparison with the old value that keeps the
    // stack unchanged, not the lack of typing.
    QTest::keyClicks(line, before);
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_EQ(stack->count(), steps) << "the same text again";

    line = qobject_cast<QLineEdit*>(open(label));
    ASSERT_NE(line, nullptr);
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("Renamed"));
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_EQ(row(label)->displayValue(), "Renamed");
    EXPECT_EQ(stack->count(), steps + 1);
    EXPECT_EQ(editor->delegate()->currentEditor(), nullptr);

    // Leaving commits and keeps the editor open.
    line = qobject_cast<QLineEdit*>(open(label));
    ASSERT_NE(line, nullptr);
    line->setFocus();
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("Left"));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    // The event is sent straight to the line, so the commit is tested without the focus having to
    // move in the window system.
    QApplication::sendEvent(line, &out);
    EXPECT_EQ(row(label)->displayValue(), "Left");
    // Return closes the editor after its commit; leaving the line commits and must keep this same
    // editor.
    EXPECT_EQ(editor->delegate()->currentEditor(), line);
    stack->undo();
    // Two steps to take back: "Left" first, then "Renamed".
    stack->undo();
    EXPECT_EQ(row(label)->displayValue(), before);
}

TEST_F(PropertyListEditors, ActionButtonsAndColourCells)
{
    CountingMaterial one;
    CountingMaterial two;
    one.setName(clf::String(QStringLiteral("one")));
    zelk::PhysicalDefinition definition(new zelk::Material);
    definition.setColorText(QStringLiteral("255, 0, 0, 255"));
    // Declared after the objects it shows, so it is destroyed before them.
    OwnList list;
    clv::ListModel& model = list.model;
    clv::ListView& view = list.view;
    auto rowOf = [&list](const QString& label) { return list.row(label); };
    // Gives null when the cell opens another kind of editor, which the ASSERTs then report.
    auto openRow = [&list](clv::ListItem* item) {
        return qobject_cast<clv::ObjectFunctionEditor*>(list.open(item));
    };

    model.setObjects({&one});
    clv::ListItem* display = rowOf(QStringLiteral("Post-Solve Display"));
    ASSERT_NE(display, nullptr);
    clv::ObjectFunctionEditor* function = openRow(display);
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(function->button()->text(), "Change...");
    EXPECT_FALSE(function->lineEdit()->isVisible());
    saveScreenshot(&view, QStringLiteral("zelk_property_editor_function"));
    QTest::mouseClick(function->button(), Qt::LeftButton);
    EXPECT_EQ(one.runs, 1);

    // Over two objects: disabled when the action acts on one object only.
    clf::BaseObjectFunction* action = display->attribute()->objectFunction();
    // The flag set on this action also governs the rows made for the next objects, so it is shared
    // beyond this one row; its value is kept here and put back after the loop.
    const bool single = action->isForOneObjectOnly();
    model.setObjects({&one, &two});
    for (bool forOne : {false, true}) {
        action->setForOneObjectOnly(forOne);
        function = openRow(rowOf(QStringLiteral("Post-Solve Display")));
        ASSERT_NE(function, nullptr);
        EXPECT_EQ(function->isEnabled(), !forOne);
    }
    action->setForOneObjectOnly(single);

    // A colour cell is filled with its colour.
    model.setObjects({&definition});
    clv::ListItem* colour = rowOf(QStringLiteral("Color"));
    ASSERT_NE(colour, nullptr);
    // With no current or selected cell, no highlight or editor lies over the colour when the
    // picture is taken.
    view.setCurrentIndex(QModelIndex());
    view.clearSelection();
    QApplication::processEvents();
    const QRect cell = view.visualRect(model.indexOf(colour, 1));
    const QImage shot = saveScreenshot(&view, QStringLiteral("zelk_property_editor_colour"));
    // A point three quarters across the cell: in one 200 pixels wide, 50 to the right of the
    // centre. The cell is in viewport coordinates and the picture is of the whole view, hence the
    // mapping.
    const QPoint inside = view.viewport()->mapTo(&view, cell.center() + QPoint(cell.width() / 4, 0));
    EXPECT_EQ(QColor(shot.pixel(inside)), QColor(255, 0, 0)) << colour->displayValue().toStdString();

}

TEST_F(PropertyListEditors, RightToLeftPutsTheExpandIconAtTheLeftEdge)
{
    // A solid is used because its spacing row can be expanded, and only such a row has the icon.
    const QList<clf::Object*> solids = zonesOfKind(project, QStringLiteral("Solid"));
    ASSERT_FALSE(solids.isEmpty());
    select({solids[0]});
    clv::ListItem* group = row(QStringLiteral("Baseline Nodal Spacing (m)"));
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(group->isExpandable());
    clv::ListView* view = editor->listView();
    const QModelIndex index = editor->model()->indexOf(group, 0);
    // Pixels of the icon's own grey in the 18-pixel strip at one end of the
    // label cell (the label's text is black).
    auto iconPixels = [view, &index](bool atLeft) {
        // A changed layout direction has to be laid out and painted before the cell's place is
        // read and its picture taken.
        QApplication::processEvents();
        const QRect cell = view->visualRect(index);
        const QImage image = view->viewport()->grab().toImage();
        // Sixteen columns are counted, just inside the chosen end. In a cell from 0 to 99 these
        // are 1 to 16 at the left, or 82 to 97 at the right.
        const int from = atLeft ? cell.left() + 1 : cell.right() - 17;
        int dark = 0;
        for (int x = from; x < from + 16; ++x)
            for (int y = cell.top() + 2; y < cell.top() + 16 && y < image.height(); ++y)
                if (image.pixel(x, y) == qRgb(80, 80, 80))
                    ++dark;
        return dark;
    };
    // The gap between the limits, over 15 at one end and under 5 at the other, lets a few stray
    // pixels of that grey pass without hiding a misplaced icon.
    EXPECT_GT(iconPixels(false), 15);
    EXPECT_LT(iconPixels(true), 5);
    qApp->setLayoutDirection(Qt::RightToLeft);
    EXPECT_GT(iconPixels(true), 15);
    EXPECT_LT(iconPixels(false), 5);
    shoot(QStringLiteral("right_to_left"));
    // The direction belongs to the whole application and would carry over into later tests.
    qApp->setLayoutDirection(Qt::LeftToRight);
}

// With a silent setter a pick shows at once on the first object; it is a
// preview: closing without a commit takes it back, and a commit records the
// first object's change in the one step with the others'.
TEST_F(PropertyListEditors, ChoicePreviewsAreTakenBackOrJoinTheStep)
{
    eng::Zone* first = zone(boundaries[0]);
    eng::Zone* second = zone(boundaries[1]);
    ASSERT_EQ(first->supportType(), "Simple");
    ASSERT_EQ(second->supportType(), "Simple");
    clf::PEAttributes own;
    first->peAttributes(own);
    ASSERT_NE(own.find(QStringLiteral("Support Type")), nullptr);
    // Taken from the zone's own "Support Type" row, so the row built below offers the same choices
    // and differs from it in the silent setter.
    const QStringList choices = own.find(QStringLiteral("Support Type"))->choicesFor(first);
    ASSERT_TRUE(choices.contains(QStringLiteral("Fixed")));
    // The last argument is the silent setter that makes the preview possible. Here it is the same
    // function as the ordinary setter.
    auto* previewed = new clf::PEAttributeEnum<eng::Zone, QString>(
        &eng::Zone::supportType, &eng::Zone::setSupportType, choices, QStringLiteral("Support Type"),
        QStringLiteral("Support Type"), QString(), &eng::Zone::setSupportType);
    OwnList list;
    auto* item = new clv::ListItem(list.model.root(), previewed, boundaries.mid(0, 2));
    // The item was put straight under the model's root, so the view is reset to read its rows
    // again.
    list.view.reset();
    clv::ListDelegate& delegate = list.delegate;
    auto openList = [&list, item] { return qobject_cast<QComboBox*>(list.open(item)); };
    const int steps = stack->count();
    const int fixedEntry = choices.indexOf(QStringLiteral("Fixed"));

    // Both ways of closing without a commit are tried: the Escape key in the box and
    // closeCurrent() on the delegate.
    for (int close = 0; close < 2; ++close) {
        SCOPED_TRACE(close ? "closed by the list" : "Escape");
        QComboBox* box = openList();
        ASSERT_NE(box, nullptr);
        box->setCurrentIndex(fixedEntry);
        EXPECT_EQ(first->supportType(), "Fixed") << "shown at once";
        // The preview touches the first zone only; the second waits for the commit.
        EXPECT_EQ(second->supportType(), "Simple");
        if (close)
            delegate.closeCurrent();
        else
            QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_EQ(first->supportType(), "Simple");
        EXPECT_EQ(stack->count(), steps);
    }

    // The pick has already turned the first zone to "Fixed" before Return. The undo inside must
    // still bring it back to "Simple", so the step has to record the value from before the
    // preview.
    commitFixedInOneStep(openList(), fixedEntry, steps);
}

// A value the zone refuses leaves it as it was.
TEST_F(PropertyListEditors, ARefusedNumberLeavesTheValue)
{
    auto* boundary = dynamic_cast<zelk::Zone*>(boundaries[0]);
    ASSERT_NE(boundary, nullptr);
    const int type = boundary->supportTypeIndex();
    // Done before select(), so the list is built for a zone in this state.
    boundary->setSupportTypeIndex(7); // partially fixed
    select({boundary});
    auto* number = qobject_cast<clv::NumericEditor*>(open(QStringLiteral("Support Strength Ratio")));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->lineEdit()->text(), "0.5");
    // The whole text is selected when the editor opens, so this replaces the 0.5 and the zone is
    // offered -1.
    QTest::keyClicks(number->lineEdit(), QStringLiteral("-1"));
    QTest::keyClick(number->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(boundary->supportStrengthRatio(), 0.5);
    boundary->setSupportTypeIndex(type);
}

// The project's Target Number, a row under Nodal Density: typed, it changes
// the project in one undo step without an internal error, and the title
// takes the modified mark as for any other edit.
TEST_F(PropertyListEditors, TargetNumberUnderItsHeadingIsOneStepAndMarksTheTitle)
{
    auto* nodes = dynamic_cast<lo::Project*>(project);
    ASSERT_NE(nodes, nullptr);
    project->setModified(false);
    // The project's flag and the window's mark are separate, and both are checked at the end, so
    // both are cleared first.
    form->modified(false);
    ASSERT_FALSE(form->window()->isWindowModified());
    select({});
    clv::ListItem* density = row(QStringLiteral("Nodal Density"));
    ASSERT_NE(density, nullptr);
    editor->listView()->expand(editor->model()->indexOf(density));
    QApplication::processEvents();
    // Looked up again after expanding, so the children are read from the row the list holds now.
    density = row(QStringLiteral("Nodal Density"));
    ASSERT_NE(density, nullptr);
    clv::ListItem* target = nullptr;
    QStringList labels;
    for (clv::ListItem* child : density->children()) {
        // The labels are kept only for the message, which then shows what the heading did contain.
        labels << child->label();
        if (child->label() == QLatin1String("Target Number"))
            target = child;
    }
    ASSERT_NE(target, nullptr) << labels.join('|').toStdString();
    // Done by hand because open() searches the top-level rows and would not find a child of the
    // heading.
    editor->listView()->setCurrentIndex(editor->model()->indexOf(target, 1));
    QApplication::processEvents();
    auto* number = qobject_cast<clv::NumericEditor*>(editor->delegate()->currentEditor());
    ASSERT_NE(number, nullptr);
    const unsigned int before = nodes->refinement();
    const int steps = stack->count();
    // Nothing between here and the fetch of the text may leave the test early, or standard output
    // would stay captured.
    testing::internal::CaptureStdout();
    QTest::keyClicks(number->lineEdit(), QStringLiteral("800"));
    QTest::keyClick(number->lineEdit(), Qt::Key_Return);
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_EQ(nodes->refinement(), 800u);
    // An internal error would appear as printed text only, so the number could be right and the
    // error go unnoticed without this.
    EXPECT_EQ(console.find("clf::Error"), std::string::npos) << console;
    EXPECT_EQ(stack->count(), steps + 1);
    EXPECT_TRUE(form->window()->isWindowModified()) << "the title's mark";
    EXPECT_TRUE(project->isModified());
    stack->undo();
    EXPECT_EQ(nodes->refinement(), before);
}

// Supports picked with their boundaries are listed under their own word,
// never their class's name.
TEST_F(PropertyListEditors, PickedSupportsAreListedAsSupports)
{
    clf::Object* first = zone(boundaries[0])->support();
    clf::Object* second = zone(boundaries[1])->support();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Both supports but only one boundary are picked, so the 2 in "Supports (2)" can only be the
    // count of the supports.
    select({boundaries[0], first, second});
    QStringList kinds = entries(editor->typeChooser());
    EXPECT_TRUE(kinds.contains(QStringLiteral("Supports (2)"))) << kinds.join('|').toStdString();
    for (const QString& kind : kinds)
        EXPECT_FALSE(kind.contains(QStringLiteral("::"))) << kind.toStdString();
}
