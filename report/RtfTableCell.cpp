/*
 * Builds a cell's RTF in one string that grows in call order: escaped text first, then pictures
 * and runs, and last the cell's definition and end mark. Plain text is escaped on entry, so later
 * steps can add control words freely. The font size and bold go in front of what is already there,
 * so they must be applied before writeFormat, which is called once per cell.
 */
#include "report/RtfTableCell.h"

#include "obj/ReportTextRun.h"
#include "report/ReportTable.h"
#include "report/RtfImage.h"
#include "report/RtfText.h"

namespace clf {

namespace {

// Subscript wins if a run is both. A run in neither the normal nor the symbol font yields nothing.
QString runRtf(const ReportTextRun& run)
{
    QString open;
    QString close;
    if (run.isSubscript()) {
        open = QStringLiteral("{\\sub\\ ");
        close = QStringLiteral("}");
    } else if (run.isSuperscript()) {
        open = QStringLiteral("{\\super\\ ");
        close = QStringLiteral("}");
    }
    const QString text = run.text();
    if (run.font() == ReportTextRun::NormalFont)
        return QLatin1Char('{') + open + rtfText(text) + close + QLatin1Char('}');
    if (run.font() == ReportTextRun::Symbol) {
        // Only the first character counts: "a" becomes SYMBOL 97, and an empty run becomes a
        // space, 32.
        const int code = text.isEmpty() ? 32 : text.at(0).unicode();
        // The field's own switch needs a backslash in the text, so RTF gets it doubled, as \\f.
        return QStringLiteral("{\\field{\\*\\fldinst SYMBOL ") + open + QString::number(code) + close
             + QStringLiteral("\\\\f \"Symbol\"}}");
    }
    return QString();
}

} // namespace

RtfTableCell::RtfTableCell(const QString& text, int horizontalAlignment, int verticalAlignment)
    : ReportTableCell(rtfText(text), horizontalAlignment, verticalAlignment)
{
}

void RtfTableCell::setFontSize(float points)
{
    // Sizes are half points, so 8 gives "\fs16 ". A second call would put its size before the
    // older one, which would still take effect.
    text_.prepend(QStringLiteral("\\fs") + QString::number(2.0 * points, 'g', 6) + QLatin1Char(' '));
}

void RtfTableCell::addImage(const QString& file, int kind)
{
    RtfImage image(kind);
    image.setFileName(file);
    image.build();
    text_ += image.rtf();
}

void RtfTableCell::writeFormat(int rightEdge)
{
    for (const ReportTextRun* run : textRuns_)
        text_ += runRtf(*run);
    if (table_ && table_->hasBorders())
        text_ += QStringLiteral(
            "\\clbrdrt\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10");
    // An alignment outside 0 to 2 writes no control word and leaves the choice to the reader's
    // default.
    switch (verticalAlignment_) {
    case 0:
        text_ += QStringLiteral("\\clvertalt");
        break;
    case 1:
        text_ += QStringLiteral("\\clvertalc");
        break;
    case 2:
        text_ += QStringLiteral("\\clvertalb");
        break;
    default:
        break;
    }
    text_ += QStringLiteral("\\cellx") + QString::number(rightEdge);
    switch (horizontalAlignment_) {
    case 0:
        text_ += QStringLiteral("\\ql");
        break;
    case 1:
        text_ += QStringLiteral("\\qc");
        break;
    case 2:
        text_ += QStringLiteral("\\qr");
        break;
    default:
        break;
    }
    // \pard resets the paragraph properties, so this cell's alignment does not carry over into the
    // next one.
    text_ += QStringLiteral(" \\intbl \\cell \\pard ");
}

void RtfTableCell::addLines(const QStringList& lines)
{
    // Each line is escaped by itself before joining, as the separator's backslash must survive:
    // "a" and "b" give "a\line b".
    QStringList escaped;
    for (const QString& line : lines)
        escaped << rtfText(line);
    text_ += escaped.join(QStringLiteral("\\line "));
}

void RtfTableCell::setText(const QString& text)
{
    text_ += rtfText(text);
}

void RtfTableCell::wrapBold()
{
    // Covers only what the cell holds now; text appended later stays outside the bold.
    text_ = QStringLiteral("\\b ") + text_ + QStringLiteral("\\b0");
}

} // namespace clf
