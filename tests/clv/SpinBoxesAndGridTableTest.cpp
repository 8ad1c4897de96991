// The load-case spin box (a sentence of which only the number is edited), the
// slow spin box (no repeat while an arrow is held) and the grid table
// (spreadsheet copy and paste, headers from the dialog's fields).
#include "GuiFixture.h"

#include "clv/properties/SlowSpinBox.h"
#include "clv/properties/TableWidget.h"
#include "clv/window/LoadCaseSpin.h"

#include <QClipboard>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QVBoxLayout>

namespace {

// QAbstractSpinBox keeps lineEdit() protected, so the edit field is looked up as a child. The
// result is null if there is none, which the caller has to check.
QLineEdit* editOf(QAbstractSpinBox& spin)
{
    return spin.findChild<QLineEdit*>();
}

} // namespace

TEST(LoadCaseSpin, ShowsTheSentenceAndReadsItsNumber)
{
    clv::LoadCaseSpin spin(nullptr);
    EXPECT_EQ(spin.text(), "Load Case 1 of 1");
    spin.setRange(1, 5);
    spin.setValue(2);
    EXPECT_EQ(spin.text(), "Load Case 2 of 5");
    // A bare number is read as well as one inside the sentence, and text without a number in its
    // place gives 0. The range is not applied here: 12 is returned although the box ends at 5.
    const struct {
        const char* text;
        int value;
    } cases[] = {{"Load Case 3 of 5", 3}, {"Load Case 12", 12}, {"7", 7},
                 {"Load Case x of 5", 0}, {"Load Case  of 5", 0}, {"rubbish", 0}};
    for (const auto& row : cases)
        EXPECT_EQ(spin.valueFromText(QString::fromLatin1(row.text)), row.value) << row.text;
}

TEST(LoadCaseSpin, OnlyTheNumberCanBeTyped)
{
    clv::LoadCaseSpin spin(nullptr);
    spin.setRange(1, 5);
    spin.setValue(2);
    spin.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&spin));
    spin.setFocus();
    QLineEdit* edit = editOf(spin);
    ASSERT_TRUE(edit);

    // "Load Case 2 of 5": the prefix ends at 10, the number is at 10.
    const struct {
        int cursor;
        Qt::Key key;
        const char* where;
    } refused[] = {{3, Qt::Key_X, "in the prefix"},          {10, Qt::Key_Backspace, "the prefix's blank"},
                   {12, Qt::Key_7, "in the tail"},            {16, Qt::Key_4, "at the end"},
                   {11, Qt::Key_Backspace, "the last digit"}, {10, Qt::Key_Delete, "the last digit"},
                   {11, Qt::Key_A, "a letter after the number"}};
    // Each key must leave both the text and the value alone. Backspace at 11 and Delete at 10
    // would each remove the only digit and leave a sentence without a number.
    for (const auto& row : refused) {
        edit->setCursorPosition(row.cursor);
        QTest::keyClick(&spin, row.key);
        EXPECT_EQ(edit->text(), "Load Case 2 of 5") << row.where;
        EXPECT_EQ(spin.value(), 2) << row.where;
    }

    // The spy starts after the refused keys. Typing over the selected digit is a single edit, so
    // the value goes from 2 to 4 with one signal and no step through an empty number.
    QSignalSpy changed(&spin, qOverload<int>(&QSpinBox::valueChanged));
    edit->setSelection(10, 1);
    QTest::keyClick(&spin, Qt::Key_4);
    EXPECT_EQ(spin.value(), 4);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(edit->text(), "Load Case 4 of 5");

    // A number beyond the range is bounded by the spin box.
    edit->setCursorPosition(11);
    // Typed behind the 4, the 9 makes 49, which is brought down to the maximum of 5.
    QTest::keyClick(&spin, Qt::Key_9);
    EXPECT_EQ(spin.value(), 5);
    saveScreenshot(&spin, QStringLiteral("load_case_spin"));
}

TEST(SlowSpinBox, AHeldArrowStepsOnce)
{
    // Holds the mouse on the up arrow for a second and a half and returns the value reached from
    // 1. A box that does not get on screen returns -1, which fails both expectations below.
    auto holdUp = [](QSpinBox& spin) {
        spin.setRange(0, 100);
        spin.setValue(1);
        spin.resize(120, 30);
        spin.show();
        if (!QTest::qWaitForWindowExposed(&spin))
            return -1;
        // The option is filled in by hand because the spin box's own initStyleOption is protected.
        // The style then tells where the up arrow lies, so the press hits it whatever style is in
        // use.
        QStyleOptionSpinBox option;
        option.initFrom(&spin);
        option.rect = spin.rect();
        option.subControls = QStyle::SC_All;
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        const QRect up = spin.style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, &spin);
        QTest::mousePress(&spin, Qt::LeftButton, Qt::NoModifier, up.center());
        QTest::qWait(1500);
        QTest::mouseRelease(&spin, Qt::LeftButton, Qt::NoModifier, up.center());
        return spin.value();
    };
    // The plain box is the control: had it not gone past 2, the hold would be too short to prove
    // anything about the slow one.
    QSpinBox plain;
    EXPECT_GT(holdUp(plain), 2) << "a plain spin box repeats: the hold is long enough";
    clv::SlowSpinBox slow;
    EXPECT_EQ(holdUp(slow), 2);

    // A held key: the window system repeats the press.
    slow.setValue(1);
    slow.setFocus();
    for (int i = 0; i < 5; ++i) {
        // The events are built by hand to set the auto-repeat flag: the first press is a real one,
        // the four after it are repeats. Just the first may step, from 1 to 2.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), i > 0);
        QApplication::sendEvent(&slow, &press);
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(&slow, &release);
    EXPECT_EQ(slow.value(), 2);
    QTest::keyClick(&slow, Qt::Key_Up);
    EXPECT_EQ(slow.value(), 3) << "every new press steps";
}

namespace {

// The grid dialog's side of the table: the four fields, and a preview that
// waits while a paste writes its cells.
struct GridDialog {
    GridDialog()
    {
        auto* fields = new QHBoxLayout;
        for (QLineEdit** field : {&originX, &spacingX, &originY, &spacingY}) {
            *field = new QLineEdit(&dialog);
            fields->addWidget(*field);
        }
        // The table is given its parent and not the fields, so the object names are what it can
        // find them by. Renaming one here would cut the headers off from its value.
        originX->setObjectName(QStringLiteral("lineEditOriginX"));
        spacingX->setObjectName(QStringLiteral("lineEditDX"));
        originY->setObjectName(QStringLiteral("lineEditOriginY"));
        spacingY->setObjectName(QStringLiteral("lineEditDY"));
        // The fields hang on the dialog and not on this frame, so they are no children of the
        // table's own parent.
        auto* frame = new QWidget(&dialog);
        table = new clv::TableWidget(frame);
        (new QVBoxLayout(frame))->addWidget(table);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addLayout(fields);
        layout->addWidget(frame);
        QObject::connect(originX, &QLineEdit::textChanged, table, &clv::TableWidget::updateColHeaders);
        QObject::connect(spacingX, &QLineEdit::textChanged, table, &clv::TableWidget::updateColHeaders);
        QObject::connect(originY, &QLineEdit::textChanged, table, &clv::TableWidget::updateRowHeaders);
        QObject::connect(spacingY, &QLineEdit::textChanged, table, &clv::TableWidget::updateRowHeaders);
        // Each cell a paste writes emits itemChanged. Between the two signals those are not
        // counted, and the end of the paste counts as one preview for the whole block.
        QObject::connect(table, &clv::TableWidget::pasteStarted, [this] { previewOff = true; });
        QObject::connect(table, &clv::TableWidget::pasteFinished, [this] {
            previewOff = false;
            ++previews;
        });
        QObject::connect(table, &QTableWidget::itemChanged, [this] {
            if (!previewOff)
                ++previews;
        });
        // The signals are connected by now, so creating cells may already count as previews; a
        // test that checks the count sets it to zero first.
        table->adjustNumRows(4);
        table->adjustNumCols(4);
        dialog.resize(520, 260);
    }

    QString cell(int row, int column) const
    {
        const QTableWidgetItem* item = table->item(row, column);
        // A missing item gets a text of its own, so it cannot pass for a cell that exists and is
        // empty.
        return item ? item->text() : QStringLiteral("<none>");
    }
    // Each string is one row with its values parted by blanks. The cells are not created here, so
    // the rows and values must fit the table's present size.
    void fill(const QStringList& rows)
    {
        for (int r = 0; r < rows.size(); ++r) {
            const QStringList values = rows[r].split(QLatin1Char(' '));
            for (int c = 0; c < values.size(); ++c)
                table->item(r, c)->setText(values[c]);
        }
    }
    // One string per row with a bar between cells: a row of four cells holding 1 and 2 reads
    // "1|2||".
    QStringList contents() const
    {
        QStringList rows;
        for (int r = 0; r < table->rowCount(); ++r) {
            QStringList values;
            for (int c = 0; c < table->columnCount(); ++c)
                values << cell(r, c);
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    }
    QStringList headers(Qt::Orientation orientation) const
    {
        QStringList labels;
        const bool columns = orientation == Qt::Horizontal;
        for (int i = 0; i < (columns ? table->columnCount() : table->rowCount()); ++i) {
            QTableWidgetItem* item = columns ? table->horizontalHeaderItem(i) : table->verticalHeaderItem(i);
            labels << (item ? item->text() : QString());
        }
        return labels;
    }

    // The dialog owns the fields, the frame and the table as its children, so the pointers below
    // hold for as long as it lives.
    QDialog dialog;
    clv::TableWidget* table = nullptr;
    QLineEdit* originX = nullptr;
    QLineEdit* spacingX = nullptr;
    QLineEdit* originY = nullptr;
    QLineEdit* spacingY = nullptr;
    bool previewOff = false;
    int previews = 0;
};

// Answers the next message box with OK and keeps what it said.
struct BoxAnswer : QObject {
    BoxAnswer(const QString& screenshot = QString())
    {
        connect(&timer, &QTimer::timeout, this, [this, screenshot] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // No box yet, or none at all: the timer keeps running and looks again 20 ms later.
            if (!box)
                return;
            // Stopped before anything else, so that events handled while the picture is taken
            // cannot enter here again and a later box is not answered unseen. The texts are read
            // before the click closes the box.
            timer.stop();
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            if (!screenshot.isEmpty())
                saveScreenshot(box, screenshot);
            box->button(QMessageBox::Ok)->click();
        });
        timer.start(20);
    }
    QTimer timer;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

} // namespace

TEST(GridTable, CopiesAndPastesBlocksAsSpreadsheetLines)
{
    GridDialog grid;
    grid.dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid.dialog));
    grid.fill({QStringLiteral("1 2"), QStringLiteral("3 4")});
    grid.table->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 1), true);
    QTest::keyClick(grid.table, Qt::Key_C, Qt::ControlModifier);
    // Cells are parted by tabs, and each row ends in a line feed, the last one too.
    EXPECT_EQ(QApplication::clipboard()->text(), "1\t2\n3\t4\n");

    grid.table->clearSelection();
    // The current cell is the top left corner of the paste, so the two by two block fills the last
    // two rows and columns.
    grid.table->setCurrentCell(2, 2);
    QTest::keyClick(grid.table, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid.contents(), QStringList({"1|2||", "3|4||", "||1|2", "||3|4"}));

    grid.table->clearSelection();
    grid.table->setCurrentCell(3, 3);
    QTest::keyClick(grid.table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "4\n");

    QApplication::clipboard()->setText(QStringLiteral("x"));
    // Clearing the selection leaves cell 3, 3 current, so the untouched clipboard shows that
    // copying goes by the selection and not by the current cell.
    grid.table->clearSelection();
    QTest::keyClick(grid.table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "x") << "nothing selected copies nothing";
    saveScreenshot(&grid.dialog, QStringLiteral("grid_table"));
}

TEST(GridTable, PastesWhatFitsAndRefusesWhatCannotBeABlock)
{
    const QString none;
    const struct {
        const char* clipboard;
        int columns;
        int row, column;
        // A block is measured against the whole table, not against the room left beside the
        // current cell. Five columns in a table of four are refused even at column 0, while three
        // columns pasted at column 3 are accepted and just "p" is written. Rows go the same way:
        // five are refused, three pasted at row 2 lose their last.
        QStringList expected; // the table's rows afterwards
        QString refusal;
    } cases[] = {
        {"a\tb\tc\nd\te\tf\n", 4, 0, 0, {"a|b|c|", "d|e|f|", "|||", "|||"}, none},
        // Without the last line feed the lines are still the rows.
        {"a\tb\tc\nd\te\tf", 6, 1, 0, {"|||||", "a|b|c|||", "d|e|f|||", "|||||"}, none},
        {"a\tb\tc\td\te\n", 4, 0, 0, {"|||", "|||", "|||", "|||"},
         QStringLiteral("Invalid clipboard data, using too many columns.")},
        // A CR before the line feed belongs to the line end.
        {"1\t2\r\n3\t4\r\n", 4, 0, 0, {"1|2||", "3|4||", "|||", "|||"}, none},
        // Lines of different lengths would shift values into other cells.
        {"1\t2\n3\t4\t5\t6\n", 4, 0, 0, {"|||", "|||", "|||", "|||"},
         QStringLiteral("Invalid clipboard data, unable to perform paste operation.")},
        {"p\tq\tr\n", 4, 1, 3, {"|||", "|||p", "|||", "|||"}, none},
        {"1\t2\t3\n4\t5\n", 4, 0, 0, {"|||", "|||", "|||", "|||"},
         QStringLiteral("Invalid clipboard data, unable to perform paste operation.")},
        {"1\n2\n3\n4\n5\n", 4, 0, 0, {"|||", "|||", "|||", "|||"},
         QStringLiteral("Invalid clipboard data, using too many rows.")},
        {"1\n2\n3\n", 4, 2, 1, {"|||", "|||", "|1||", "|2||"}, none},
        // No line feed at all: one row.
        {"solo", 4, 3, 2, {"|||", "|||", "|||", "||solo|"}, none},
        {"", 4, 0, 0, {"|||", "|||", "|||", "|||"}, none},
    };
    for (const auto& row : cases) {
        // A new dialog for each row, so that no cell or signal carries over from the case before.
        GridDialog grid;
        grid.table->adjustNumCols(row.columns);
        grid.dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid.dialog));
        grid.table->setCurrentCell(row.row, row.column);
        QApplication::clipboard()->setText(QString::fromLatin1(row.clipboard));
        QSignalSpy started(grid.table, &clv::TableWidget::pasteStarted);
        QSignalSpy finished(grid.table, &clv::TableWidget::pasteFinished);
        // Set to zero after the resizing above, whose new cells may have counted.
        grid.previews = 0;
        // Created before the key press, which does not return while a refusal is on screen. If no
        // box appears, its text stays empty and matches the empty refusal.
        BoxAnswer answer(row.refusal.contains(QLatin1String("rows")) ? QStringLiteral("grid_table_refusal") : QString());
        QTest::keyClick(grid.table, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(grid.contents(), row.expected) << row.clipboard;
        EXPECT_EQ(answer.text, row.refusal) << row.clipboard;
        if (!row.refusal.isEmpty()) {
            EXPECT_EQ(answer.title, "Error");
            EXPECT_EQ(answer.icon, QMessageBox::Critical);
        }
        // Both signals come once for a refused or empty paste as well. Without the second one the
        // preview would stay switched off after the first refusal, which the edit of cell 0, 0
        // below would show.
        EXPECT_EQ(started.count(), 1) << row.clipboard;
        EXPECT_EQ(finished.count(), 1) << row.clipboard;
        EXPECT_EQ(grid.previews, 1) << "one preview after the whole paste: " << row.clipboard;
        grid.table->item(0, 0)->setText(QStringLiteral("9"));
        EXPECT_EQ(grid.previews, 2) << "an edit still previews: " << row.clipboard;
    }
}

TEST(GridTable, MegabyteClipboardIsRefused)
{
    GridDialog grid;
    // 200000 lines of four characters make 800000 characters, against a table of four rows.
    QApplication::clipboard()->setText(QStringLiteral("1\t2\n").repeated(200000));
    BoxAnswer answer;
    QTest::keyClick(grid.table, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(answer.text, "Invalid clipboard data, using too many rows.");
    // The first row is still empty, so the size was refused before a cell was written.
    EXPECT_EQ(grid.contents().first(), "|||");
}

TEST(GridTable, ResizingKeepsTheFirstCellsAndHeadersFollowTheFields)
{
    GridDialog grid;
    grid.table->adjustNumCols(5);
    grid.fill({QStringLiteral("1 2 3 4 5")});
    // Narrowing drops the cells beyond the new width for good: widened to five again, the row
    // comes back as 1, 2, 3 and two empty cells.
    grid.table->adjustNumCols(3);
    EXPECT_EQ(grid.table->columnCount(), 3);
    grid.table->adjustNumCols(5);
    EXPECT_EQ(grid.contents().first(), "1|2|3||");
    grid.table->adjustNumRows(6);
    EXPECT_EQ(grid.contents().last(), "||||") << "new rows get empty cells";
    // A negative count is taken as zero columns, and the table can grow again from there.
    grid.table->adjustNumCols(-2);
    EXPECT_EQ(grid.table->columnCount(), 0);
    grid.table->adjustNumCols(4);

    EXPECT_EQ(grid.headers(Qt::Horizontal), QStringList({"0", "0", "0", "0"})) << "empty fields read as 0";
    grid.originX->setText(QStringLiteral("0"));
    grid.spacingX->setText(QStringLiteral("0.5"));
    // Each header is the origin plus its index times the spacing, so the last is 0 + 3 * 0.5 =
    // 1.5. Whole numbers are shown without decimals.
    EXPECT_EQ(grid.headers(Qt::Horizontal), QStringList({"0", "0.5", "1", "1.5"}));
    grid.originY->setText(QStringLiteral("-1"));
    grid.spacingY->setText(QStringLiteral("2.25"));
    // Six headers, as the table was given six rows above; the last is -1 + 5 * 2.25 = 10.25.
    EXPECT_EQ(grid.headers(Qt::Vertical), QStringList({"-1", "1.25", "3.5", "5.75", "8", "10.25"}));
    // Text that is no number counts as a spacing of 0, which puts every row at the origin of -1.
    grid.spacingY->setText(QStringLiteral("two"));
    EXPECT_EQ(grid.headers(Qt::Vertical), QStringList({"-1", "-1", "-1", "-1", "-1", "-1"}));

    // Without the dialog's fields the headers count from 1.
    QWidget page;
    // The page owns the table, so it goes when the page leaves the scope.
    auto* alone = new clv::TableWidget(&page);
    alone->adjustNumCols(4);
    QStringList labels;
    for (int i = 0; i < 4; ++i)
        labels << alone->horizontalHeaderItem(i)->text();
    EXPECT_EQ(labels, QStringList({"1", "2", "3", "4"}));
}

TEST(GridTable, OtherKeysNeitherMoveNorEdit)
{
    GridDialog grid;
    grid.fill({QStringLiteral("1 2"), QStringLiteral("3 4")});
    grid.dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid.dialog));
    grid.table->setFocus();
    grid.table->setCurrentCell(1, 1);
    // The keys stand for the ways a table view usually reacts: arrows and Tab move the current
    // cell, F2 or typing can open an editor. Here the table must ignore them, so the current cell
    // stays at 1, 1 throughout.
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Tab, Qt::Key_F2, Qt::Key_7, Qt::Key_Delete}) {
        QTest::keyClick(grid.table, key);
        EXPECT_EQ(grid.table->currentRow(), 1) << key;
        EXPECT_EQ(grid.table->currentColumn(), 1) << key;
        // An open text editor would be a line edit inside the viewport, so finding none means that
        // no editing began.
        EXPECT_TRUE(grid.table->viewport()->findChildren<QLineEdit*>().isEmpty()) << "no cell editor: " << key;
    }
    // Neither the typed 7 nor Delete has changed the cell.
    EXPECT_EQ(grid.cell(1, 1), "4");
}
