/*
 * Gathers the report as RTF fragments in blocks_, in the order of the add calls, and joins them
 * when the file is written. The colour table goes out only then, because colourIndex may append
 * colours while content is being added. document works on a copy of head_, so it can be called
 * again, with more content added in between.
 */
#include "report/RtfGenerator.h"

#include "report/RtfImage.h"
#include "report/RtfParagraph.h"
#include "report/RtfTable.h"
#include "report/RtfTableRow.h"
#include "report/RtfText.h"
#include "platform/system/FileOutput.h"

#include <QFile>
#include <QFileInfo>

namespace clf {

RtfGenerator::RtfGenerator()
{
    // The group opened here is closed by the last brace that document appends.
    head_ = QStringLiteral("{\\rtf1\\adeflang1025\\ansi\\ansicpg1252\\uc1\\adeff0\\deff0\\stshfdbch0\\stshfloch0"
                           "\\stshfhich0\\stshfbi0\\deflang1033\\deflangfe1033");
    head_ += QStringLiteral("\\margl1000\\margr1000\\margt1000\\margb1000");
    head_ += QStringLiteral("{\\fonttbl{\\f0\\froman\\fcharset0\\fprq2 Arial;}{\\f38\\froman\\fcharset238\\fprq2 Lucida "
                            "Console;}{\\f39\\froman\\fcharset204\\fprq2 Times New Roman Cyr;}}");
    const int table[16][3] = {{0, 0, 0},     {0, 0, 255},   {0, 255, 255}, {0, 255, 0},   {255, 0, 255}, {255, 0, 0},
                              {255, 255, 0}, {255, 255, 255}, {0, 0, 128},  {0, 128, 128}, {0, 128, 0},   {128, 0, 128},
                              {128, 0, 0},   {128, 128, 0}, {128, 128, 128}, {192, 192, 192}};
    // These take indices 0 to 15. Fragments refer to colours by position, so entries must not be
    // reordered or removed once content exists.
    for (const auto& rgb : table)
        colours_.append(QColor(rgb[0], rgb[1], rgb[2]));
}

void RtfGenerator::addTable(ReportTable* table)
{
    if (!table)
        return;
    // Changes the caller's table: its widths must be percentages before the rows are rendered.
    table->normaliseColumnWidths(table->widestRowCellCount());
    QString text = QStringLiteral("{\\pard \\keepn ");
    for (ReportTableRow* row : table->rows()) {
        // Rows of another format's class are left out.
        if (auto* rtfRow = dynamic_cast<RtfTableRow*>(row))
            text += rtfRow->rtf();
    }
    blocks_.append(text + QLatin1Char('}'));
}

void RtfGenerator::addImageLink(const QString& file)
{
    RtfImage image(RtfImage::Linked);
    // The file name has to be set before build, and rtf is read only after it.
    image.setFileName(file);
    image.build();
    blocks_.append(image.rtf());
    blocks_.append(QStringLiteral("\\line"));
}

void RtfGenerator::addImage(const QString& file)
{
    RtfImage image(RtfImage::Embedded);
    image.setFileName(file);
    image.build();
    blocks_.append(image.rtf());
    blocks_.append(QStringLiteral("\\line"));
}

void RtfGenerator::addParagraphBreak()
{
    addLineBreak();
}

void RtfGenerator::addLineBreak()
{
    blocks_.append(QStringLiteral("{\\pard \\par}\n"));
}

void RtfGenerator::addText(const QString& text, int style, const QColor& colour, int size)
{
    RtfParagraph paragraph(this, text, style, colour, static_cast<float>(size));
    blocks_.append(paragraph.rtf());
}

int RtfGenerator::colourIndex(const QColor& colour)
{
    // rgb() leaves out transparency, so colours differing only in alpha share an entry. The first
    // colour not among the initial sixteen, such as the heading grey (120, 120, 120), gets index
    // 16.
    for (int i = 0; i < colours_.size(); ++i) {
        if (colours_.at(i).rgb() == colour.rgb())
            return i;
    }
    colours_.append(QColor(colour.rgb()));
    return colours_.size() - 1;
}

bool RtfGenerator::pageContent(const QString& file, QString& content)
{
    // Upper-casing the suffix lets "header.png" and "header.PNG" both count as pictures.
    if (QFileInfo(file).suffix().toUpper() == QLatin1String("PNG")) {
        RtfImage image(RtfImage::Embedded);
        image.setFileName(file);
        image.build();
        content = image.rtf();
        return true;
    }
    QFile text(file);
    // On false content is left untouched, and document then omits the header or footer group
    // altogether.
    if (file.isEmpty() || !text.open(QIODevice::ReadOnly))
        return false;
    // A header file is RTF of the user's own: inserted as it stands.
    content = rtfAscii(QString::fromUtf8(text.readAll()));
    return true;
}

QString RtfGenerator::document(const QString& headerFile, const QString& footerFile) const
{
    QString head = head_ + QStringLiteral("{\\colortbl");
    for (const QColor& colour : colours_) {
        head += QStringLiteral("\\red") + QString::number(colour.red()) + QStringLiteral("\\green")
              + QString::number(colour.green()) + QStringLiteral("\\blue") + QString::number(colour.blue())
              + QLatin1Char(';');
    }
    head += QLatin1Char('}');
    QString content;
    if (pageContent(headerFile, content))
        head += QStringLiteral("{\\header\\pard\\ql\\plain\\f0\\ ") + content + QStringLiteral(" {\\pard \\par}\n\\par}");
    // The footer content is followed by a centred paragraph holding the page number (\chpgn), so
    // without a footer file there is no page number either.
    if (pageContent(footerFile, content))
        head += QStringLiteral("{\\footer\\pard\\ql\\plain\\f0 {\\pard \\par}\n ") + content
              + QStringLiteral(" \\par\\pard\\qc\\chpgn\\par}");
    return head + blocks_.join(QString()) + QLatin1Char('}');
}

bool RtfGenerator::generateFile(const QString& fileName, const QString& headerFile, const QString& footerFile)
{
    // An empty name is refused before the document is assembled.
    if (fileName.isEmpty())
        return false;
    // Written whole or not at all: a failed write leaves the old file.
    return platform::saveFile(fileName, document(headerFile, footerFile).toLatin1());
}

} // namespace clf
