#pragma once

#include <QTableWidget>

class QKeyEvent;

namespace clv {

// The table of a grid of values: one cell per grid point, the column
// headers the grid's x and the row headers its y, computed from the
// dialog's line edits lineEditOriginX, lineEditDX, lineEditOriginY and
// lineEditDY (looked up in the parent's parent). Copies and pastes
// rectangular blocks as tab-separated lines, as spreadsheets do; the
// keyboard does nothing else (cells are edited by mouse).
class TableWidget : public QTableWidget {
    Q_OBJECT

public:
    explicit TableWidget(QWidget* parent = nullptr);

signals:
    // They bracket every paste, a refused one too.
    void pasteStarted();
    void pasteFinished();

public slots:
    // Drops the last columns with their values or appends empty cells.
    void adjustNumCols(int newNumCols);
    void adjustNumRows(int newNumRows);
    void updateColHeaders();
    void updateRowHeaders();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void copy();
    void paste();
    // origin, origin + spacing, ... for count headers; a missing line edit
    // counts as 1, a text that is no number as 0.
    QStringList headerLabels(const char* origin, const char* spacing, int count) const;
    double fieldValue(const char* name) const;
    void refusePaste(const QString& text);
};

} // namespace clv
