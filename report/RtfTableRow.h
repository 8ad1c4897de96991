#pragma once

#include "report/ReportTableRow.h"

namespace clf {

// A row of an RTF table; the constructor with texts adds a centred cell per text.
class RtfTableRow : public ReportTableRow {
public:
    RtfTableRow(ReportTable* table, int kind, int height);
    RtfTableRow(ReportTable* table, const QStringList& texts, int kind, int height);

    ReportTableCell* newCell(const QString& text) override;

    // "\trowd\trrh<height>", the cells with their definitions, "\intbl \row".
    QString rtf();
};

} // namespace clf
