#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace clf {

class ReportTable;
class ReportTextRun;

// A cell of a report table: a text, or runs of text with their own position
// and font, or a picture, or lines. It owns its runs. Alignments: 0 left /
// top, 1 centre, 2 right / bottom. A span of 0 is no span.
class ReportTableCell {
public:
    ReportTableCell(const QString& text, int horizontalAlignment, int verticalAlignment);
    virtual ~ReportTableCell();
    ReportTableCell(const ReportTableCell&) = delete;
    ReportTableCell& operator=(const ReportTableCell&) = delete;

    virtual void setFontSize(float points) { (void)points; }
    // kind 0 embedded, 1 linked.
    virtual void addImage(const QString& file, int kind) { (void)file; (void)kind; }
    virtual int rowSpan() const { return rowSpan_; }
    virtual void setRowSpan(int span) { rowSpan_ = span; }
    virtual int colSpan() const { return colSpan_; }
    virtual void setColSpan(int span) { colSpan_ = span; }
    // The RTF cell writes its definition, ending at the right edge (twips).
    virtual void writeFormat(int rightEdge) { (void)rightEdge; }
    virtual void addLines(const QStringList& lines) { (void)lines; }
    virtual void setText(const QString& text) { (void)text; }
    virtual QString text() const { return text_; }

    // Appends a run; the cell owns it from then on.
    void addTextRun(ReportTextRun* run);
    QList<const ReportTextRun*> textRuns() const;
    void setBold(bool bold) { bold_ = bold; }
    bool isBold() const { return bold_; }
    void setTable(ReportTable* table) { table_ = table; }
    ReportTable* table() const { return table_; }
    int horizontalAlignment() const { return horizontalAlignment_; }
    int verticalAlignment() const { return verticalAlignment_; }

protected:
    int rowSpan_ = 0;
    int colSpan_ = 0;
    int horizontalAlignment_;
    int verticalAlignment_;
    ReportTable* table_ = nullptr;
    QString text_;
    QList<ReportTextRun*> textRuns_;
    bool bold_ = false;
};

} // namespace clf
