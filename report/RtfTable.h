#pragma once

#include "report/ReportTable.h"

namespace clf {

// A report table written as RTF rows, 10000 twips wide at 100 %.
class RtfTable : public ReportTable {
public:
    RtfTable(bool borders, int headerFontSize, int fontSize);

    void newRow() override;
    void setColumnWidths(const QList<float>& widths) override { columnWidths_ = widths; }
    // Every column of the widest row takes the width.
    void setColumnWidth(float width) override;
    int columnCount() const override { return widestRowCellCount(); }
};

} // namespace clf
