#pragma once

#include "report/ReportTableCell.h"

namespace clf {

// A cell of an RTF table. Its text is RTF: texts given to it are escaped as
// they arrive; the size, pictures, runs and the cell definition are added
// as RTF while the row is written.
class RtfTableCell : public ReportTableCell {
public:
    RtfTableCell(const QString& text, int horizontalAlignment, int verticalAlignment);

    // "\fs<2 size> " before the text.
    void setFontSize(float points) override;
    void addImage(const QString& file, int kind) override;
    // The runs, the borders, the alignments, "\cellx<edge>" and the cell mark.
    void writeFormat(int rightEdge) override;
    // The lines joined by line breaks, appended.
    void addLines(const QStringList& lines) override;
    // Appended to what the cell holds.
    void setText(const QString& text) override;

    // "\b " + text + "\b0".
    void wrapBold();
};

} // namespace clf
