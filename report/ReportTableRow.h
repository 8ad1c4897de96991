#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace clf {

class ReportTable;
class ReportTableCell;

// A row of a report table; it owns its cells. Kind 0 body, 1 header (bold,
// header font size), 2 italic. Every row of the reports is 300 twips high.
class ReportTableRow {
public:
    enum Kind { BodyRow = 0, HeaderRow = 1, ItalicRow = 2 };

    ReportTableRow(ReportTable* table, int kind, int height);
    virtual ~ReportTableRow();
    ReportTableRow(const ReportTableRow&) = delete;
    ReportTableRow& operator=(const ReportTableRow&) = delete;

    // Gives the cell the row's table, then appends it.
    virtual void addCell(ReportTableCell* cell);
    // A new cell of the row's format, centred both ways, not appended.
    virtual ReportTableCell* newCell(const QString& text) { (void)text; return nullptr; }
    // The HTML row makes and appends one cell per text; answers their number.
    virtual int addCells(const QStringList& texts) { (void)texts; return 0; }

    void setKind(int kind) { kind_ = kind; }
    int kind() const { return kind_; }
    ReportTable* table() const { return table_; }
    int height() const { return height_; }
    const QList<ReportTableCell*>& cells() const { return cells_; }

protected:
    QList<ReportTableCell*> cells_;
    int kind_;
    ReportTable* table_;
    int height_;
};

} // namespace clf
