#pragma once

#include "report/ReportTable.h"

namespace clf {

// A report table written as an HTML "table" element.
class HtmlTableData : public ReportTable {
public:
    HtmlTableData(int headerFontSize, int fontSize, bool borders);

    void newRow() override;
    void setColumnWidths(const QList<float>& widths) override { columnWidths_ = widths; }
    // Stores the width and appends it once per column of the widest row.
    void setColumnWidth(float width) override;

    // The largest cell count of the rows (HtmlTableRow::cellCount).
    int htmlColumnCount() const;
};

} // namespace clf
