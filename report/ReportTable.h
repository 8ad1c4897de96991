#pragma once

#include <QList>

namespace clf {

class ReportTableRow;

// A table as a content builder makes it, before a writer renders it. It
// owns its rows. Widths are relative, one per column; the writers turn them
// into percentages when the table is added.
class ReportTable {
public:
    ReportTable(bool borders, int headerFontSize, int fontSize);
    virtual ~ReportTable();
    ReportTable(const ReportTable&) = delete;
    ReportTable& operator=(const ReportTable&) = delete;

    virtual void setHeaderFontSize(int points) { headerFontSize_ = points; }
    virtual void setFontSize(int points) { fontSize_ = points; }
    virtual void addRow(ReportTableRow* row);
    // Derived tables append an empty body row of height 300.
    virtual void newRow() {}
    virtual void setColumnWidths(const QList<float>& widths) { (void)widths; }
    virtual void setColumnWidth(float width) { (void)width; }
    virtual int columnCount() const { return 0; }
    // -1 while unset.
    virtual int width() const { return width_; }
    virtual void setWidth(int width) { width_ = width; }

    bool hasBorders() const { return borders_; }
    int headerFontSize() const { return headerFontSize_; }
    int fontSize() const { return fontSize_; }
    const QList<ReportTableRow*>& rows() const { return rows_; }
    QList<float> columnWidths() const { return columnWidths_; }
    float uniformColumnWidth() const { return uniformColumnWidth_; }

    // Percentages of the table's width: without widths (and a uniform width
    // above 0) every one of the columns takes 100 / columns; given widths
    // are scaled to a sum of 100 unless their sum is 0 or less.
    void normaliseColumnWidths(int columns);
    // The width of a column; 0 past the given widths.
    float columnWidthAt(int column) const;
    // The number of cells of the row with the most cells.
    int widestRowCellCount() const;

protected:
    int headerFontSize_;
    int fontSize_;
    QList<float> columnWidths_;
    float uniformColumnWidth_ = 0.0f;
    int width_ = -1;
    QList<ReportTableRow*> rows_;
    bool borders_;
};

} // namespace clf
