/*
 * Turns one paragraph's text, style, size and colour into an RTF group. The constructor settles
 * weight, slant and size from the style; rtf then escapes the text, wraps it and asks the
 * generator for the colour's index. That request can add to the generator's colour table, so rtf
 * has to run before the table is written.
 */
#include "report/RtfParagraph.h"

#include "report/ReportTextStyle.h"
#include "report/RtfGenerator.h"
#include "report/RtfText.h"

namespace clf {

RtfParagraph::RtfParagraph(RtfGenerator* generator, const QString& text, int style, const QColor& colour, float size)
    : text_(text), size_(size), style_(style), colour_(colour), generator_(generator)
{
    // Headings replace the size passed in, while plain, bold and italic text keep it. An unknown
    // style is written plain.
    switch (style_) {
    case ReportTextStyle::Bold:
        bold_ = true;
        break;
    case ReportTextStyle::Italic:
        italic_ = true;
        break;
    case ReportTextStyle::Heading1:
        bold_ = true;
        size_ = 16;
        break;
    case ReportTextStyle::Heading2:
        bold_ = italic_ = true;
        size_ = 12;
        break;
    case ReportTextStyle::Heading3:
        bold_ = true;
        size_ = 11;
        break;
    default:
        break;
    }
}

QString RtfParagraph::rtf()
{
    // Escaping comes before the wrapping, or the braces of the style groups would be escaped too.
    QString styled = rtfText(text_);
    if (bold_)
        styled = QStringLiteral("{\\b ") + styled + QLatin1Char('}');
    if (italic_)
        styled = QStringLiteral("{\\i ") + styled + QLatin1Char('}');
    // \fs counts half points, hence the doubling: Heading1 with size 16 gives \fs32, and 10.5
    // gives \fs21. Heading2 nests as {\i {\b text}}.
    const int index = generator_->colourIndex(colour_);
    rtf_ = QStringLiteral("{\\pard \\sa180 \\fs") + QString::number(2.0 * size_, 'g', 6) + QStringLiteral(" \\cf")
         + QString::number(index) + QLatin1Char(' ') + styled + QStringLiteral("\\par}\n");
    return rtf_;
}

} // namespace clf
