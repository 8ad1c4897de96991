/*
 * Stores what an HTML table cell shows; each setter saves its content and then marks its kind, so
 * content() reports whichever call came last.
 */
#include "report/HtmlTableCell.h"

#include "obj/ReportTextRun.h"

namespace clf {

HtmlTableCell::HtmlTableCell(const QString& text, int horizontalAlignment, int verticalAlignment)
    : ReportTableCell(text, horizontalAlignment, verticalAlignment)
{
}

void HtmlTableCell::addImage(const QString& file, int kind)
{
    Q_UNUSED(kind)
    picturePath_ = file;
    content_ = PictureContent;
}

void HtmlTableCell::addLines(const QStringList& lines)
{
    // Runs are appended to those already held, so a second call adds lines; the cell deletes them
    // in its destructor.
    for (const QString& line : lines)
        addTextRun(new ReportTextRun(line, ReportTextRun::NormalFont, static_cast<int>(ReportTextRun::Normal)));
    content_ = LinesContent;
}

void HtmlTableCell::setText(const QString& text)
{
    text_ = text;
    content_ = TextContent;
}

} // namespace clf
