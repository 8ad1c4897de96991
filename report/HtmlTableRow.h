#pragma once

#include "report/ReportTableRow.h"

namespace clf {

// A row of an HTML table: made without a table, height 300.
class HtmlTableRow : public ReportTableRow {
public:
    HtmlTableRow(const QStringList& texts, int kind);
    explicit HtmlTableRow(int kind);

    ReportTableCell* newCell(const QString& text) override;
    // The texts become the row's text list, one centred cell each.
    int addCells(const QStringList& texts) override;

    // The size of the last text list, or the number of cells without one.
    int cellCount() const { return texts_.isEmpty() ? static_cast<int>(cells_.size()) : static_cast<int>(texts_.size()); }

private:
    QStringList texts_;
};

} // namespace clf
