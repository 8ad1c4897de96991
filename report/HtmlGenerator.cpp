/*
 * Builds a report as a DOM tree and writes it out as one HTML page. The constructor makes the
 * skeleton, and the add methods append text, pictures, breaks and tables to the body in the order
 * they are called. Generating a file leaves that tree alone: page() puts the header and footer
 * pictures into a deep copy, turns it into pure ASCII text, and generateHtml() saves it. More
 * content can therefore be added afterwards and the page generated again.
 */
#include "report/HtmlGenerator.h"

#include "obj/ReportTextRun.h"
#include "report/HtmlTableCell.h"
#include "report/HtmlTableData.h"
#include "report/ReportTableRow.h"
#include "report/ReportTextStyle.h"

#include "clfbase/InternalError.h"
#include "platform/system/FileOutput.h"

#include <QFileInfo>

namespace clf {

namespace {

// Positions in tags_, so the order here must match the order in which the constructor fills that
// list.
enum Tag { Head, Body, Img, Br, Table, Tr, Td };

QString fileNamePart(const QString& path)
{
    // Either separator, whatever the platform, as paths come from project files too.
    const int slash = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    // With neither separator both searches give −1, so mid(0) returns the whole path. For
    // "img/sub\a.png" the later separator is at 7 and the result is "a.png".
    return path.mid(slash + 1);
}

// Every character outside ASCII as a numeric reference.
QString asciiPage(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // UCS-4 joins surrogate pairs, so a character outside the basic plane becomes one reference
    // and not two halves. "é" is code 233 and becomes "&#233;".
    const QVector<uint> codes = text.toUcs4();
    for (uint code : codes) {
        if (code < 0x80)
            out += QChar(static_cast<ushort>(code));
        else
            out += QStringLiteral("&#") + QString::number(code) + QLatin1Char(';');
    }
    return out;
}

} // namespace

HtmlGenerator::HtmlGenerator()
{
    tags_ << QStringLiteral("head") << QStringLiteral("body") << QStringLiteral("img") << QStringLiteral("BR")
          << QStringLiteral("table") << QStringLiteral("tr") << QStringLiteral("td");
    // The position is the style number handed to textTag(). The empty entries are styles without
    // an element of their own, for which textTag() returns its error name.
    textTags_ << QString() << QStringLiteral("body") << QString() << QStringLiteral("B") << QStringLiteral("I")
              << QStringLiteral("U") << QStringLiteral("P") << QStringLiteral("H1") << QStringLiteral("H2")
              << QStringLiteral("H3");
    root_ = document_.createElement(QStringLiteral("xhtml"));
    document_.appendChild(root_);
    root_.appendChild(document_.createElement(tags_.at(Head)));
    body_ = document_.createElement(tags_.at(Body));
    root_.appendChild(body_);
    // This must stay the first P directly under the body, because page() finds the header's place
    // by looking for exactly that.
    headerParagraph_ = document_.createElement(QStringLiteral("P"));
    body_.appendChild(headerParagraph_);
}

QString HtmlGenerator::textTag(int style) const
{
    // Checking the range first means an unknown style number shows up as an oddly named element in
    // the page and does not read outside the list.
    const QString tag = style >= 0 && style < textTags_.size() ? textTags_.at(style) : QString();
    return tag.isEmpty() ? QStringLiteral("ErrorNoTextFormatTag") : tag;
}

QDomNode HtmlGenerator::styledText(QDomDocument& document, const QString& text, int style, int size,
                                   const QColor& colour) const
{
    // Plain text gets no element to carry a style attribute, so size and colour have no effect on
    // it.
    if (style == ReportTextStyle::Plain)
        return document.createTextNode(text);
    QDomElement element = document.createElement(textTag(style));
    element.appendChild(document.createTextNode(text));
    QString css;
    // A size of 2 or less leaves the font size to the browser, and the colour is not written
    // either. Size 12 in red gives "font-size:12pt;font-family:Arial;color:#ff0000;".
    if (size <= 2) {
        css = QStringLiteral("font-family:Arial;");
    } else {
        css = QStringLiteral("font-size:") + QString::number(size) + QStringLiteral("pt;font-family:Arial;");
        // Opaque black is taken as the default and left out of the style.
        const bool black = colour.red() == 0 && colour.green() == 0 && colour.blue() == 0 && colour.alpha() == 255;
        if (!black)
            css += QStringLiteral("color:") + colour.name() + QLatin1Char(';');
    }
    element.setAttribute(QStringLiteral("style"), css);
    return element;
}

// The document is a parameter because page() creates its pictures in the copy and not in
// document_.
QDomElement HtmlGenerator::image(QDomDocument& document, const QString& path) const
{
    QDomElement element = document.createElement(tags_.at(Img));
    // Only the file name goes into src, so the browser looks for the picture in the page's own
    // folder.
    element.setAttribute(QStringLiteral("src"), fileNamePart(path));
    return element;
}

void HtmlGenerator::addImageLink(const QString& file)
{
    body_.appendChild(image(document_, file));
}

void HtmlGenerator::addImage(const QString& file)
{
    addImageLink(file);
}

void HtmlGenerator::addParagraphBreak()
{
    body_.appendChild(document_.createElement(tags_.at(Br)));
}

// Same output as a paragraph break: one BR element.
void HtmlGenerator::addLineBreak()
{
    addParagraphBreak();
}

void HtmlGenerator::addText(const QString& text, int style, const QColor& colour, int size)
{
    body_.appendChild(styledText(document_, text, style, size, colour));
}

// The finished cell is not yet part of the tree; addTable() appends it to its row. The width is a
// percentage of the table.
QDomElement HtmlGenerator::cellElement(const HtmlTableCell& cell, int width, int style, int size)
{
    QDomElement td = document_.createElement(tags_.at(Td));
    td.setAttribute(QStringLiteral("width"), QString::number(width) + QLatin1Char('%'));
    // A span of zero or less means none was set, and the attribute is left out.
    if (cell.rowSpan() > 0)
        td.setAttribute(QStringLiteral("rowspan"), cell.rowSpan());
    if (cell.colSpan() > 0)
        td.setAttribute(QStringLiteral("colspan"), cell.colSpan());
    static const char* const horizontal[] = {"LEFT", "CENTER", "RIGHT"};
    static const char* const vertical[] = {"TOP", "MIDDLE", "BOTTOM"};
    // The alignment number indexes the array, so anything outside 0 to 2 is skipped and the
    // browser's default applies.
    if (cell.horizontalAlignment() >= 0 && cell.horizontalAlignment() <= 2)
        td.setAttribute(QStringLiteral("Align"), QLatin1String(horizontal[cell.horizontalAlignment()]));
    if (cell.verticalAlignment() >= 0 && cell.verticalAlignment() <= 2)
        td.setAttribute(QStringLiteral("VALIGN"), QLatin1String(vertical[cell.verticalAlignment()]));

    const QColor black(0, 0, 0);
    const QList<const ReportTextRun*> runs = cell.textRuns();
    switch (cell.content()) {
    case HtmlTableCell::LinesContent:
        for (const ReportTextRun* run : runs) {
            // Runs in other fonts, Symbol included, do not appear in this kind of cell.
            if (run->font() != ReportTextRun::NormalFont)
                continue;
            QDomElement span = document_.createElement(QStringLiteral("SPAN"));
            span.appendChild(styledText(document_, run->text(), style, size, black));
            td.appendChild(span);
        }
        break;
    case HtmlTableCell::PictureContent:
        td.appendChild(image(document_, cell.picturePath()));
        break;
    case HtmlTableCell::TextContent:
        // The cell's own text takes precedence; its runs are looked at only when that text is
        // empty.
        if (!cell.htmlText().isEmpty()) {
            td.appendChild(styledText(document_, cell.htmlText(), style, size, black));
        } else if (!runs.isEmpty()) {
            QDomElement paragraph = document_.createElement(QStringLiteral("P"));
            // QDomElement is a handle to a shared node, so holder and paragraph are the same
            // element here. For a styled cell holder moves to the inner element, and the runs land
            // inside that one.
            QDomElement holder = paragraph;
            if (style != ReportTextStyle::Plain) {
                holder = document_.createElement(textTag(style));
                paragraph.appendChild(holder);
            }
            for (const ReportTextRun* run : runs) {
                // Symbol runs need the font named, since their characters only show as intended in
                // that face. They go in without a subscript or superscript.
                if (run->font() == ReportTextRun::Symbol) {
                    QDomElement font = document_.createElement(QStringLiteral("font"));
                    font.setAttribute(QStringLiteral("face"), QStringLiteral("Symbol"));
                    font.appendChild(document_.createTextNode(run->text()));
                    holder.appendChild(font);
                } else if (run->font() == ReportTextRun::NormalFont) {
                    QDomNode text = document_.createTextNode(run->text());
                    // Runs "H", "2" as subscript and "O" become H<SUB>2</SUB>O. A run marked both
                    // ways is written as a subscript.
                    if (run->isSubscript() || run->isSuperscript()) {
                        QDomElement shift =
                            document_.createElement(run->isSubscript() ? QStringLiteral("SUB") : QStringLiteral("SUP"));
                        shift.appendChild(text);
                        holder.appendChild(shift);
                    } else {
                        holder.appendChild(text);
                    }
                }
            }
            td.appendChild(paragraph);
        }
        break;
    }
    return td;
}

void HtmlGenerator::addTable(ReportTable* table)
{
    if (!table)
        return;
    QDomElement element = document_.createElement(tags_.at(Table));
    element.setAttribute(QStringLiteral("border"), table->hasBorders() ? QStringLiteral("1") : QStringLiteral("0"));
    element.setAttribute(QStringLiteral("cellpadding"), QStringLiteral("1"));
    element.setAttribute(QStringLiteral("cellspacing"), QStringLiteral("0"));
    // A negative width leaves the attribute out and the browser sizes the table.
    if (table->width() >= 0)
        element.setAttribute(QStringLiteral("width"), table->width());

    const auto* htmlTable = dynamic_cast<const HtmlTableData*>(table);
    // This changes the caller's table and has to run before the widths are read. A table of the
    // HTML kind knows its own column count; for another kind the longest row decides.
    table->normaliseColumnWidths(htmlTable ? htmlTable->htmlColumnCount() : table->widestRowCellCount());
    const QList<float> widths = table->columnWidths();
    for (const ReportTableRow* row : table->rows()) {
        QDomElement tr = document_.createElement(tags_.at(Tr));
        for (int j = 0; j < row->cells().size(); ++j) {
            const auto* cell = dynamic_cast<const HtmlTableCell*>(row->cells().at(j));
            // A cell of another kind is passed over, but j still advances, so the cells after it
            // keep the width of their own column.
            if (!cell)
                continue;
            // A single width applies to every column. The fraction is cut off later: 33.9 becomes
            // 33%.
            const float width = widths.size() == 1 ? widths.first() : table->columnWidthAt(j);
            int style = ReportTextStyle::Body;
            int size = table->fontSize();
            // Bold wins over italic: a bold cell in an italic row comes out bold, and in the
            // header font size.
            if (row->kind() == ReportTableRow::HeaderRow || cell->isBold()) {
                style = ReportTextStyle::Bold;
                size = table->headerFontSize();
            } else if (row->kind() == ReportTableRow::ItalicRow) {
                style = ReportTextStyle::Italic;
            }
            tr.appendChild(cellElement(*cell, static_cast<int>(width), style, size));
        }
        element.appendChild(tr);
    }
    body_.appendChild(element);
}

QString HtmlGenerator::page(const QString& headerFile, const QString& footerFile) const
{
    // Added to a copy, so that the generator's document stays as it was built.
    QDomDocument copy = document_.cloneNode(true).toDocument();
    // Looked up again in the copy, because body_ and headerParagraph_ are handles into the
    // original document and adding to them would alter it.
    QDomElement root = copy.documentElement();
    QDomElement body = root.firstChildElement(tags_.at(Body));
    QDomElement header = body.firstChildElement(QStringLiteral("P"));
    header.appendChild(image(copy, headerFile));
    header.appendChild(copy.createElement(tags_.at(Br)));
    header.appendChild(copy.createElement(tags_.at(Br)));
    body.appendChild(copy.createElement(tags_.at(Br)));
    body.appendChild(copy.createElement(tags_.at(Br)));
    copy.appendChild(image(copy, footerFile));
    // The references are made after serialising; put in earlier, their ampersands would be escaped
    // as text. The result is plain ASCII, so the caller's toLatin1() loses nothing.
    return asciiPage(copy.toString(1));
}

bool HtmlGenerator::generateFile(const QString& fileName, const QString& headerFile, const QString& footerFile)
{
    return generateHtml(fileName, headerFile, footerFile);
}

bool HtmlGenerator::generateHtml(const QString& fileName, const QString& headerFile, const QString& footerFile)
{
    // The three paths are remembered, so an empty argument means the one from the last call. Only
    // the file name is required: if none was ever given, the error is reported and nothing is
    // written.
    if (!fileName.isEmpty())
        fileName_ = fileName;
    if (fileName_.isEmpty()) {
        CLF_INTERNAL_ERROR(QStringLiteral("Can't generate html, file name is empty"));
        return false;
    }
    if (!headerFile.isEmpty())
        headerPath_ = headerFile;
    if (!footerFile.isEmpty())
        footerPath_ = footerFile;
    // Replaced only once every byte is written: a failure keeps the old file.
    return platform::saveFile(fileName_, page(headerPath_, footerPath_).toLatin1());
}

} // namespace clf
