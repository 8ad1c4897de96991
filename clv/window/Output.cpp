/*
 * Keeps one text document in a dock and appends to it, either as HTML paragraphs or as rows of the
 * table that is open at the time. beginTable opens a table, addTableRow and updateLastRow fill it,
 * and addText ends it. The table pointer and the root frame are cached between calls, so whatever
 * empties the document must renew them too, as clear does.
 */
#include "clv/window/Output.h"

#include "clv/window/TextBrowser.h"
#include "ult/FullMessages.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMainWindow>
#include <QMenu>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace clv {

Output* Output::instance = nullptr;

namespace {

// Translated once, when the program starts.
const char* const copyText = QT_TRANSLATE_NOOP("clv::Output", "&Copy");

} // namespace

Output::Output(QMainWindow* window)
    : QDockWidget(tr("Output"), window)
{
    // QMainWindow's saveState and restoreState recognise a dock by its object name, so the saved
    // layout depends on this string staying the same.
    setObjectName(QStringLiteral("Output"));
    instance = this;
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    if (window)
        window->addDockWidget(Qt::BottomDockWidgetArea, this);

    view_ = new TextBrowser(this);
    QFont font(QStringLiteral("lucida"), 9);
    font.setStyleHint(QFont::System);
    font.setFixedPitch(true);
    view_->setFont(font);
    view_->setMinimumHeight(120);
    // With this policy the view leaves context-menu events to its parent, which brings them to
    // contextMenuEvent below and the dock's own menu.
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    view_->setReadOnly(true);
    view_->setUndoRedoEnabled(true);
    view_->setFocusPolicy(Qt::StrongFocus);
    view_->setOpenLinks(true);
    setWidget(view_);

    cursor_ = view_->textCursor();
    cursor_.movePosition(QTextCursor::Start);
    rootFrame_ = view_->document()->rootFrame();

    menu_ = new QMenu(this);
    copyAction_ = menu_->addAction(QString());
    menu_->addSeparator();
    selectAllAction_ = menu_->addAction(QString());
    menu_->addSeparator();
    clearAllAction_ = menu_->addAction(QString());
    connect(copyAction_, &QAction::triggered, this, &Output::copy);
    connect(view_, &QTextEdit::copyAvailable, copyAction_, &QAction::setEnabled);
    // copyAvailable is sent only when a selection appears or goes, so the starting state has to be
    // set by hand.
    copyAction_->setEnabled(false);
    connect(selectAllAction_, &QAction::triggered, this, &Output::selectAll);
    connect(clearAllAction_, &QAction::triggered, this, &Output::clear);
    resetUi();
}

Output::~Output()
{
    // A newer dock may have taken the pointer over; then it must stay.
    if (instance == this)
        instance = nullptr;
}

void Output::resetUi()
{
    setWindowTitle(tr("Output"));
    static const QString copy = tr(copyText);
    copyAction_->setText(copy);
    copyAction_->setShortcut(QKeySequence(tr("Ctrl+C")));
    selectAllAction_->setText(tr("Select &All"));
    selectAllAction_->setShortcut(QKeySequence(tr("Ctrl+A")));
    clearAllAction_->setText(tr("C&lear All"));
}

void Output::scrollToBottom()
{
    QScrollBar* bar = view_->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void Output::addText(const QString& html)
{
    // Text after a table goes behind it in the root frame. Forgetting the table also means that
    // later rows are written as plain lines until beginTable is called again.
    if (table_) {
        cursor_ = rootFrame_->lastCursorPosition();
        table_ = nullptr;
    }
    view_->append(html);
    cursor_ = rootFrame_->lastCursorPosition();
    scrollToBottom();
}

void Output::beginTable(int columns)
{
    // A table needs at least one column: 0 or a negative count gives 1.
    columns = qMax(1, columns);
    cursor_ = rootFrame_->lastCursorPosition();
    QTextFrameFormat frameFormat;
    QTextFrame* frame = cursor_.insertFrame(frameFormat);
    QTextCursor inFrame = frame->firstCursorPosition();
    QTextTableFormat format;
    format.setCellSpacing(0);
    format.setCellPadding(7);
    format.setMargin(0);
    format.setAlignment(Qt::AlignLeft);
    table_ = inFrame.insertTable(1, columns, format);
    // The same format object is applied again, so the cell spacing of 0 and cell padding of 7
    // stay; setPadding is the padding of the table's frame, not of its cells.
    format.setBorder(0);
    format.setPadding(0);
    format.setMargin(0);
    table_->setFormat(format);
    // The table is born with one empty row, which the first addTableRow has to fill instead of
    // adding another.
    firstRowPending_ = true;
    scrollToBottom();
}

void Output::addTableRow(const QStringList& cells)
{
    if (!table_) {
        addText(cells.join(QStringLiteral(", ")));
        return;
    }
    int row = 0;
    // The row count alone cannot tell an empty first row from a filled one, hence the flag. The
    // first call fills row 0; the second appends, finds 2 rows and writes to row 1.
    if (table_->rows() == 1 && firstRowPending_) {
        firstRowPending_ = false;
    } else {
        table_->appendRows(1);
        row = table_->rows() - 1;
    }
    QTextCursor editor(view_->document());
    editor.beginEditBlock();
    // A single cell is spread over the full width of the table, as a heading row.
    if (cells.size() == 1) {
        table_->mergeCells(row, 0, 1, table_->columns());
        table_->cellAt(row, 0).firstCursorPosition().insertHtml(cells.first());
    } else {
        // Cells beyond the last column are dropped, and columns without a cell stay empty.
        for (int column = 0; column < table_->columns() && column < cells.size(); ++column)
            table_->cellAt(row, column).firstCursorPosition().insertHtml(cells[column]);
    }
    editor.endEditBlock();
    scrollToBottom();
}

void Output::updateLastRow(const QStringList& cells, int firstColumn)
{
    if (!table_ || firstColumn < 0)
        return;
    const int row = table_->rows() - 1;
    // With 4 columns, firstColumn 2 and 3 cells, end is min(4, 5) = 4: columns 2 and 3 take the
    // first two cells and the third is dropped.
    const int end = qMin(table_->columns(), firstColumn + static_cast<int>(cells.size()));
    for (int column = firstColumn; column < end; ++column)
        table_->cellAt(row, column).firstCursorPosition().insertHtml(cells[column - firstColumn]);
}

QString Output::plainText() const
{
    return view_->toPlainText();
}

void Output::clear()
{
    view_->clear();
    cursor_ = view_->textCursor();
    cursor_.movePosition(QTextCursor::Start);
    rootFrame_ = view_->document()->rootFrame();
    // The table went with the old content; a pointer kept here would send the next row into a
    // destroyed table.
    table_ = nullptr;
    ult::fullMessages.clear();
}

void Output::copy()
{
    view_->copy();
}

void Output::selectAll()
{
    view_->selectAll();
}

void Output::contextMenuEvent(QContextMenuEvent* event)
{
    menu_->exec(event->globalPos());
}

} // namespace clv
