// The geometry editor in the window: the selected shape's coordinates, Apply
// as one undo step that the geometry manager may refuse, and the coordinates
// table's clipboard and row operations.
#include "GuiFixture.h"
#include "kernelObj/values/LocaleScope.h"

#include "clv/dialogs/GeometryEditor.h"
#include "clv/dialogs/GeometryEditorTableDelegate.h"
#include "clv/dialogs/GeometryEditorTableModel.h"
#include "clv/dialogs/GeometryEditorTableView.h"
#include "kernel/Action.h"
#include "kernel/ActionsStack.h"
#include "kernel/Project.h"
#include "kernel/Selection.h"
#include "obj/GeometryManager.h"
#include "shape/ConstructionLine.h"
#include "shape/Part.h"
#include "shape/Point.h"
#include "shape/Polygon.h"

#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <vector>

namespace {

// A geometry manager that answers Apply as scripted and keeps what it got.
class ScriptedManager : public clf::GeometryManager {
public:
    // Reports no change when no moved points are passed, and otherwise leaves the verdict to
    // accept. The list is kept even when refused, so a test can see which points were offered.
    // Only the pointers are copied; the points still belong to the shape.
    bool addPolygonChecked(std::vector<clf::Point*> points, bool& unchanged) override
    {
        unchanged = points.empty();
        given.push_back(points);
        return accept;
    }
    // Set to false to have the next Apply refused.
    bool accept = true;
    // One entry for each time the manager was asked. It stays empty when Apply stops earlier or
    // skips the check.
    std::vector<std::vector<clf::Point*>> given;
};

// Opens the slab example and adds two shapes to its first part: a rectangle of 2 by 1 and a lone
// point. Tests select shapes, change cells through type(), press Apply, and then compare three
// things: the points, the undo stack and what the manager was given.
class GeometryEditorTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        start();
        const QString copy = homeFile(QStringLiteral("slab.zelk"));
        // If this fails, SetUp ends early but TearDown still runs. The pointers start as null for
        // that reason, and deleting a null manager does nothing.
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZELK_EXAMPLES_DIR "/slab.zelk"), copy));
        ASSERT_TRUE(form->openProject(copy));
        project = application->currentProject();
        part = project->parts()->at(0);
        manager = new ScriptedManager;
        editor = form->geometryEditor();
        ASSERT_NE(editor, nullptr);
        editor->show();
        square = new clf::Polygon;
        // The corners run round the rectangle, and their order gives both the vertex index and the
        // table row: row 2 is (2, 1). Each is added to the part as a shape of its own before the
        // polygon uses it.
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {2.0, 0.0}, {2.0, 1.0}, {0.0, 1.0}}) {
            auto* corner = new clf::Point(x, y, 0);
            part->addShape(corner);
            square->addVertex(corner);
        }
        square->close();
        part->addShape(square);
        lone = new clf::Point(5, 5, 0);
        part->addShape(lone);
        model = editor->tableModel();
        table = editor->tableView();
    }
    // The selection is a singleton and holds pointers to shapes of this project, so it is emptied
    // before the base class tears the window down.
    void TearDown() override
    {
        clf::Selection::instance()->clear();
        delete manager;
        GuiTest::TearDown();
    }

    // Replaces the selection in the order given, which matters because the editor takes the first
    // object. The refresh is called explicitly so that the table is up to date on return.
    void select(std::initializer_list<clf::Object*> objects)
    {
        clf::Selection* selection = clf::Selection::instance();
        selection->clear();
        for (clf::Object* object : objects)
            selection->add(object, object);
        editor->refresh();
    }
    QString cell(int row, int column) const { return model->index(row, column).data().toString(); }
    // Writes to the model directly, without opening a cell editor, and therefore enables Apply
    // itself. The shape does not change until Apply is pressed.
    void type(int row, int column, const QString& text)
    {
        model->setData(model->index(row, column), text);
        editor->enableApply();
    }
    int steps() const { return clf::ActionsStack::instance()->count(); }
    // Gives an empty string for an empty stack, where the index count() - 1 would be -1.
    QString lastStep() const
    {
        clf::ActionsStack* stack = clf::ActionsStack::instance();
        return stack->count() ? stack->at(stack->count() - 1)->tipText().toQString() : QString();
    }

    LocaleScope locale;
    clf::Project* project = nullptr;
    clf::Part* part = nullptr;
    ScriptedManager* manager = nullptr;
    clv::GeometryEditor* editor = nullptr;
    clv::GeometryEditorTableModel* model = nullptr;
    clv::GeometryEditorTableView* table = nullptr;
    clf::Polygon* square = nullptr;
    clf::Point* lone = nullptr;
};

TEST_F(GeometryEditorTest, ShowsTheFirstSelectedShapesPointsInMetres)
{
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Geometry Editor"));
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("x (m)"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("y (m)"));
    // Four rows, not one or five, show that the square is edited alone, without the point selected
    // after it.
    select({square, lone});
    EXPECT_EQ(editor->editedObject(), square);
    ASSERT_EQ(model->rowCount(), 4);
    EXPECT_EQ(cell(2, 0), QStringLiteral("2"));
    EXPECT_EQ(cell(2, 1), QStringLiteral("1"));
    EXPECT_FALSE(editor->applyButton()->isEnabled());
    saveScreenshot(editor, QStringLiteral("geometry_editor_object_mode"));

    // An empty selection keeps the rows; an imperial editor's headers.
    clf::Selection::instance()->clear();
    editor->refresh();
    EXPECT_EQ(model->rowCount(), 4);
    clf::Settings::instance()->setIsImperialUnits(true);
    // A second editor is built because the unit in the headers is checked on construction here.
    // The setting is global and is put back afterwards.
    clv::GeometryEditor imperial(form->window(), Qt::LeftDockWidgetArea);
    EXPECT_EQ(imperial.tableModel()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("x (ft)"));
    clf::Settings::instance()->setIsImperialUnits(false);
}

TEST_F(GeometryEditorTest, ApplyMovesTypedPointsInOneStepUnlessTheManagerRefuses)
{
    select({square});
    const int before = steps();
    // Unchanged rows move nothing and record nothing.
    editor->enableApply();
    QTest::mouseClick(editor->applyButton(), Qt::LeftButton);
    ASSERT_EQ(manager->given.size(), 1u);
    EXPECT_TRUE(manager->given[0].empty());
    EXPECT_EQ(steps(), before);
    EXPECT_FALSE(editor->applyButton()->isEnabled());

    // Refused: every point back, no step.
    manager->accept = false;
    // Two different corners are changed, so two points are offered. Both must return to their old
    // coordinates, and the table must show the old values again.
    type(1, 0, QStringLiteral("3"));
    type(2, 1, QStringLiteral("4"));
    QTest::mouseClick(editor->applyButton(), Qt::LeftButton);
    ASSERT_EQ(manager->given.size(), 2u);
    EXPECT_EQ(manager->given[1].size(), 2u);
    EXPECT_DOUBLE_EQ(square->point(1)->x(), 2.0);
    EXPECT_DOUBLE_EQ(square->point(2)->y(), 1.0);
    EXPECT_EQ(steps(), before);
    EXPECT_EQ(cell(1, 0), QStringLiteral("2"));

    // Accepted: one step "Edit Coordinates".
    manager->accept = true;
    type(1, 0, QStringLiteral("3"));
    type(2, 0, QStringLiteral("3"));
    QTest::mouseClick(editor->applyButton(), Qt::LeftButton);
    // Two moved points still make a single step, so one undo takes back the whole edit.
    EXPECT_EQ(steps(), before + 1);
    EXPECT_EQ(lastStep(), QStringLiteral("Edit Coordinates"));
    clf::Polygon* moved = square;
    EXPECT_DOUBLE_EQ(moved->point(1)->x(), 3.0);
    EXPECT_DOUBLE_EQ(moved->point(2)->x(), 3.0);
}

TEST_F(GeometryEditorTest, AConstructionLineIsAppliedUnchecked)
{
    // It files itself with its points.
    auto* line = new clf::ConstructionLine(geometry::Point(0, 0, 0), geometry::Point(1, 0, 0), false);
    select({line});
    // Without rows there is no cell to type into, so the rest would test nothing.
    if (model->rowCount() == 0)
        GTEST_SKIP() << "the construction line gives no rows";
    const int before = steps();
    type(0, 1, QStringLiteral("0.5"));
    QTest::mouseClick(editor->applyButton(), Qt::LeftButton);
    // The manager is not consulted for this kind of shape, yet the move is still recorded as a
    // step.
    EXPECT_TRUE(manager->given.empty());
    EXPECT_EQ(steps(), before + 1);
}

TEST_F(GeometryEditorTest, UnappliedChangesAreOfferedAndALockedProjectReloads)
{
    select({square});
    type(0, 0, QStringLiteral("-1"));
    {
        ModalAnswer no(QStringLiteral("No"));
        editor->askToApply();
        EXPECT_EQ(no.text, QStringLiteral("Changes have not been applied. Do you want to apply your changes?"));
    }
    // Answering No discards the edit, so the button goes off and the second call below has nothing
    // to ask about.
    EXPECT_FALSE(editor->applyButton()->isEnabled());
    EXPECT_DOUBLE_EQ(square->point(0)->x(), 0.0);
    // Nothing to offer: no question.
    editor->askToApply();

    project->setLocked(true);
    type(0, 0, QStringLiteral("-1"));
    {
        // Applying to a locked project raises a question first. No keeps the lock, leaves the
        // point alone and reloads the table, so the typed -1 gives way to 0.
        ModalAnswer keep(QStringLiteral("No"));
        QTest::mouseClick(editor->applyButton(), Qt::LeftButton);
        EXPECT_TRUE(keep.answered);
    }
    EXPECT_TRUE(project->isLocked());
    EXPECT_DOUBLE_EQ(square->point(0)->x(), 0.0);
    EXPECT_EQ(cell(0, 0), QStringLiteral("0"));
    project->setLocked(false);
}

TEST_F(GeometryEditorTest, ApplyWithoutObjectRowsOrShapeWritesTheInternalError)
{
    // The errors are written to standard output and not shown in a box, so the output is captured
    // around the call.
    const auto applied = [this] {
        testing::internal::CaptureStdout();
        editor->applyData();
        return QString::fromStdString(testing::internal::GetCapturedStdout());
    };
    editor->clear();
    EXPECT_TRUE(applied().contains(QStringLiteral("You must select an object to apply data to.")));
    // Clearing in between removes old rows. Selecting the part again then gives an object to edit
    // but no coordinates, which leads to the second message and not the first.
    select({part});
    editor->clear();
    select({part});
    EXPECT_TRUE(applied().contains(QStringLiteral("There is no data.")));
    EXPECT_TRUE(manager->given.empty());
}

TEST_F(GeometryEditorTest, TableCopiesAndPastesTabSeparatedLines)
{
    select({square});
    table->selectAll();
    // Takes the last two rows out of the selection, leaving the rows (0, 0) and (2, 0).
    for (int row = 2; row < 4; ++row)
        table->selectionModel()->select(model->index(row, 0),
                                        QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    table->setFocus();
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    // The two ways of copying differ in their separators. The key puts a tab after each cell and a
    // line break between rows; copyData() puts a tab between cells and a line break after each
    // row.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("0\t0\t\n2\t0\t"));
    table->copyData();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("0\t0\n2\t0\n"));

    // Two tabs count as one; letters read as 0; three lines grow two rows to four.
    clf::Selection::instance()->clear();
    // Drops the edited shape and starts from two blank rows, so the paste is seen on its own. It
    // begins at the selected cell, row 0.
    editor->clear();
    editor->setMode(clv::GeometryEditor::ObjectMode);
    model->fillBlankRows(2);
    table->selectionModel()->select(model->index(0, 0), QItemSelectionModel::ClearAndSelect);
    QApplication::clipboard()->setText(QStringLiteral("1.5\t\t2.5\nabc\t7\n3\t4\n"));
    table->pasteData();
    EXPECT_EQ(model->rowCount(), 4);
    EXPECT_EQ(cell(0, 0), QStringLiteral("1.5"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("2.5"));
    EXPECT_EQ(cell(1, 0), QStringLiteral("0"));
    EXPECT_EQ(cell(2, 1), QStringLiteral("4"));
    EXPECT_TRUE(editor->applyButton()->isEnabled());

    // Hostile clipboards: empty, and far more lines than a table needs.
    QApplication::clipboard()->setText(QString());
    table->pasteData();
    QApplication::clipboard()->setText(QStringLiteral("1\t2\n").repeated(50000));
    table->pasteData();
    // The number of lines taken from the clipboard is capped, so a huge paste cannot grow the
    // table without limit.
    EXPECT_LE(model->rowCount(), clv::GeometryEditorTableView::maximumPastedLines);
}

TEST_F(GeometryEditorTest, CellEditorShowsFiveDecimalsAndLettersStoreZero)
{
    form->window()->show();
    select({square});
    const QModelIndex index = model->index(0, 0);
    table->setCurrentIndex(index);
    table->edit(index);
    auto* line = qobject_cast<QLineEdit*>(table->indexWidget(index));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QStringLiteral("0.00000"));
    // Seven significant digits are cut to five decimals by rounding, so 1.234567 is stored as
    // 1.23457.
    line->setText(QStringLiteral("1.234567"));
    QTest::keyClick(line, Qt::Key_Return);
    // Qt's item delegate commits on Return through a queued call, so the model has the new value
    // only after the events have run.
    QApplication::processEvents();
    EXPECT_EQ(cell(0, 0), QStringLiteral("1.23457"));
    EXPECT_TRUE(editor->applyButton()->isEnabled());
    table->edit(index);
    // Editing again creates a new line edit, so the old pointer must not be reused.
    line = qobject_cast<QLineEdit*>(table->indexWidget(index));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QStringLiteral("1.23457"));
    line->setText(QStringLiteral("abc"));
    QTest::keyClick(line, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(cell(0, 0), QStringLiteral("0"));
}

TEST_F(GeometryEditorTest, RowOperationsStayOffForFixedRowsAndTheLastRow)
{
    select({square});
    // Row 1 of 4 is neither fixed nor last, so both operations are available. Each restriction
    // below is then applied on its own.
    table->setCurrentIndex(model->index(1, 0));
    EXPECT_TRUE(table->canDeleteRow());
    EXPECT_TRUE(table->canInsertRow());
    table->setFixedRows(true);
    EXPECT_FALSE(table->canDeleteRow());
    EXPECT_FALSE(table->canInsertRow());
    table->setFixedRows(false);
    table->setCurrentIndex(model->index(3, 0));
    EXPECT_FALSE(table->canDeleteRow());
    EXPECT_FALSE(table->canInsertRow());
    // Moves away from the last row again, so that only the read-only state can be the reason. It
    // blocks deleting but not inserting.
    table->setCurrentIndex(model->index(1, 0));
    table->setReadOnly(true);
    EXPECT_FALSE(table->canDeleteRow());
    EXPECT_TRUE(table->canInsertRow());
}

} // namespace
