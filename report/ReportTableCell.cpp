/*
 * Keeps a cell's text and the runs it owns; null runs are ignored, and the rest are deleted with
 * the cell.
 */
#include "report/ReportTableCell.h"

#include "obj/ReportTextRun.h"

namespace clf {

ReportTableCell::ReportTableCell(const QString& text, int horizontalAlignment, int verticalAlignment)
    : horizontalAlignment_(horizontalAlignment), verticalAlignment_(verticalAlignment), text_(text)
{
}

ReportTableCell::~ReportTableCell()
{
    qDeleteAll(textRuns_);
}

void ReportTableCell::addTextRun(ReportTextRun* run)
{
    if (run)
        textRuns_.append(run);
}

QList<const ReportTextRun*> ReportTableCell::textRuns() const
{
    // A separate list of const pointers, which stay valid only as long as the cell.
    QList<const ReportTextRun*> runs;
    for (const ReportTextRun* run : textRuns_)
        runs.append(run);
    return runs;
}

} // namespace clf
