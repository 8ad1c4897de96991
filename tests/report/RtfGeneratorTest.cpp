/*
 * The RTF writer is checked here word for word: texts and tables are added to a generator, which
 * turns each into one finished block, and the document puts the head, colour table, page header
 * and footer around the blocks. Most tests compare a single block; the fixture's written() writes
 * the whole document to a file and reads it back. Because the comparisons are exact, a changed
 * space or order of control words fails them even if a reader would show the same page.
 */
#include "ReportTestSupport.h"

#include "obj/ReportTextRun.h"
#include "report/RtfGenerator.h"
#include "report/RtfTable.h"
#include "report/RtfTableCell.h"
#include "report/RtfTableRow.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using clf::ReportTextRun;
using clf::RtfGenerator;
using clf::RtfTable;
using clf::RtfTableCell;
using clf::RtfTableRow;
using reporttest::fileBytes;
using reporttest::rtfHead;
using reporttest::rtfStandardColours;

// The edges come in the order top, bottom, left, right. Each bordered cell repeats the whole
// string between its text and its closing words.
const QString borders = QStringLiteral(
    "\\clbrdrt\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10");

// Closes a cell after its text and borders. The edge is the cell's right side measured from the
// start of the row, not its width, so it grows from cell to cell.
QString cellEnd(int edge)
{
    return QStringLiteral("\\clvertalc\\cellx") + QString::number(edge) + QStringLiteral("\\qc \\intbl \\cell \\pard ");
}

class RtfWriter : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString path(const QString& name) const { return folder.path() + QLatin1Char('/') + name; }
    // The document written to a file, read back.
    QString written(RtfGenerator& generator, const QString& header = QString(), const QString& footer = QString())
    {
        // Every call writes to the same file, so a second call in one test replaces the first
        // document. Reading it as Latin-1 turns each byte into one character and hides no stray
        // bytes.
        EXPECT_TRUE(generator.generateFile(path("out.rtf"), header, footer));
        return QString::fromLatin1(fileBytes(path("out.rtf")));
    }
    QTemporaryDir folder;
};

TEST_F(RtfWriter, EmptyReportHasHeadColourTableHeaderFooterAndClosingBrace)
{
    // Files that are not pictures go into the page header and footer as text.
    reporttest::writeBytes(path("h.txt"), "HEAD");
    reporttest::writeBytes(path("f.txt"), "FOOT");
    RtfGenerator generator;
    EXPECT_EQ(written(generator, path("h.txt"), path("f.txt")),
              rtfHead() + "{\\colortbl" + rtfStandardColours() + "}"
                  + "{\\header\\pard\\ql\\plain\\f0\\ HEAD {\\pard \\par}\n\\par}"
                  + "{\\footer\\pard\\ql\\plain\\f0 {\\pard \\par}\n FOOT \\par\\pard\\qc\\chpgn\\par}" + "}");
    // A header or footer text that cannot be read is left out.
    RtfGenerator bare;
    // A text file that cannot be read takes its whole header or footer group with it, so the
    // document's closing brace follows straight after the colour table.
    EXPECT_EQ(written(bare, path("missing.txt"), QString()),
              rtfHead() + "{\\colortbl" + rtfStandardColours() + "}}");
}

TEST_F(RtfWriter, ParagraphsTakeStyleSizeAndColourIndex)
{
    RtfGenerator generator;
    // The sixteen standard colours have the indexes 0 to 15, so this new colour becomes 16, the
    // grey below 17 and the last one 18. Pure blue is already standard colour 1, and a colour used
    // again keeps its first index. Sizes are half points: style 7 turns 8 points into \fs32, which
    // is 16 points, and style 8 turns 10 points into \fs24, which is 12.
    generator.addText("Note", 4, QColor(0, 0, 8), 8);
    generator.addText("Summary", 7, QColor(120, 120, 120), 8);
    generator.addText("Blue", 0, QColor(0, 0, 255), 8);
    generator.addText("Both", 8, QColor(0, 0, 8), 10);
    generator.addText("Bold", 3, QColor(10, 20, 30), 9);
    generator.addText("Again", 1, QColor(10, 20, 30), 9);
    generator.addParagraphBreak();
    generator.addLineBreak();
    EXPECT_EQ(generator.blocks(),
              QStringList({"{\\pard \\sa180 \\fs16 \\cf16 {\\i Note}\\par}\n",
                           "{\\pard \\sa180 \\fs32 \\cf17 {\\b Summary}\\par}\n",
                           "{\\pard \\sa180 \\fs16 \\cf1 Blue\\par}\n",
                           "{\\pard \\sa180 \\fs24 \\cf16 {\\i {\\b Both}}\\par}\n",
                           "{\\pard \\sa180 \\fs18 \\cf18 {\\b Bold}\\par}\n",
                           "{\\pard \\sa180 \\fs18 \\cf18 Again\\par}\n", "{\\pard \\par}\n", "{\\pard \\par}\n"}));
    const QString document = written(generator);
    // New colours follow the standard ones in the order of their first use. The \cf indexes count
    // on this, so reordering the table would recolour the texts.
    EXPECT_TRUE(document.contains("{\\colortbl" + rtfStandardColours()
                                  + "\\red0\\green0\\blue8;\\red120\\green120\\blue120;\\red10\\green20\\blue30;}"));
    EXPECT_TRUE(document.endsWith("{\\pard \\par}\n{\\pard \\par}\n}"));
}

TEST_F(RtfWriter, HeadingsKeepTheirOwnSizes)
{
    struct Case {
        int style;
        const char* expected;
    };
    const Case cases[] = {
        {9, "{\\pard \\sa180 \\fs22 \\cf0 {\\b H}\\par}\n"},
        {5, "{\\pard \\sa180 \\fs20 \\cf0 H\\par}\n"},
        {2, "{\\pard \\sa180 \\fs20 \\cf0 H\\par}\n"},
    };
    // A fresh generator for each case keeps its paragraph at index 0. Of these styles only 9
    // changes the requested 10 points, to \fs22 or 11 points.
    for (const Case& c : cases) {
        RtfGenerator generator;
        generator.addText("H", c.style, Qt::black, 10);
        EXPECT_EQ(generator.blocks().value(0), QString::fromLatin1(c.expected)) << c.style;
    }
}

TEST_F(RtfWriter, ContentTextsAreEscapedAndTheFileIsAscii)
{
    struct Case {
        QString text;
        QString rtf;
    };
    const Case cases[] = {
        {"a}b{c\\d", "a\\}b\\{c\\\\d"},
        {QString::fromUtf8("kN/m\u00b2 (kPa)"), "kN/m\\'b2 (kPa)"},
        {QString::fromUtf8("\u20ac \u00e9"), "\\'80 \\'e9"},
        {QString::fromUtf8("\u03b8"), "\\u952?"},
        {QString::fromUtf8("\U0001F600"), "\\u-10179?\\u-8704?"},
        {"one\ntwo", "one\\line two"},
        {"{\\field{\\*\\fldinst INCLUDEPICTURE \"http://x\"}}",
         "\\{\\\\field\\{\\\\*\\\\fldinst INCLUDEPICTURE \"http://x\"\\}\\}"},
    };
    for (const Case& c : cases) {
        RtfGenerator generator;
        generator.addText(c.text, 0, Qt::black, 8);
        EXPECT_EQ(generator.blocks().value(0), "{\\pard \\sa180 \\fs16 \\cf0 " + c.rtf + "\\par}\n") << c.rtf.toStdString();
        const QByteArray bytes = generator.document(QString(), QString()).toLatin1();
        // Plain char may be signed or not depending on the platform. As signed char, a byte above
        // 127 is negative everywhere.
        for (char byte : bytes)
            ASSERT_GE(static_cast<signed char>(byte), 0) << c.rtf.toStdString();
    }
    // Cell texts, lines and runs are content as well.
    RtfTableCell cell("{x}", 1, 1);
    cell.setText("\\y");
    cell.addLines({"a}", "b{"});
    cell.addTextRun(new ReportTextRun("}", 0, 0));
    cell.writeFormat(100);
    // The constructor's text, setText(), the lines and the run follow one another in the order
    // they were added. The braces around the run are the writer's own group and stay unescaped,
    // while the brace inside it is content and is escaped.
    EXPECT_TRUE(cell.text().startsWith("\\{x\\}\\\\ya\\}\\line b\\{{\\}}\\clvertalc")) << cell.text().toStdString();
}

TEST_F(RtfWriter, TableRowsCellsAndEdges)
{
    // A bordered header row of two cells, widths (1, 1).
    RtfTable header(true, 8, 8);
    header.addRow(new RtfTableRow(&header, {"A", "B"}, 1, 300));
    header.setColumnWidths({1, 1});
    RtfGenerator generator;
    generator.addTable(&header);
    // Two equal widths on a row 10000 wide put the right edges at 5000 and 10000. The bold group
    // opens before the first cell and closes after \row, so it covers the whole header row.
    EXPECT_EQ(generator.blocks().value(0), "{\\pard \\keepn \\trowd\\trrh300 {\\b \\fs16 A" + borders + cellEnd(5000)
                                               + "\\fs16 B" + borders + cellEnd(10000) + "\\intbl \\row}}");

    // The first of four equal cells of a body row without borders.
    RtfTable four(false, 8, 8);
    four.addRow(new RtfTableRow(&four, {"Name", "b", "c", "d"}, 0, 300));
    generator.addTable(&four);
    EXPECT_TRUE(generator.blocks().value(1).startsWith("{\\pard \\keepn \\trowd\\trrh300\\fs16 Name" + cellEnd(2500)));
}

TEST_F(RtfWriter, ColumnWidthsBecomeRightEdges)
{
    struct Case {
        const char* name;
        QList<float> widths;
        int cells;
        QList<int> spans;
        QList<int> edges;
    };
    // Edges are running sums on a row 10000 wide. Three cells without widths get 10000 / 3 cut to
    // 3333 each and end at 9999. Widths 1 and 3 give 2500 and 7500, so the edges are 2500 and
    // 10000. With a span of 2, the first of four 2500 cells takes 5000 and pushes the others
    // along, up to 12500. Widths that add up to 0 must not lead to a division by zero.
    const Case cases[] = {
        {"three cells without widths", {}, 3, {}, {3333, 6666, 9999}},
        {"widths 1 and 3", {1, 3}, 2, {}, {2500, 10000}},
        {"widths 0 and 0 stay 0", {0, 0}, 2, {}, {0, 0}},
        {"first cell spans two 25 % columns", {}, 4, {2}, {5000, 7500, 10000, 12500}},
        {"a cell past the widths takes 0", {1}, 2, {}, {10000, 10000}},
    };
    for (const Case& c : cases) {
        RtfTable table(false, 8, 8);
        auto* row = new RtfTableRow(&table, 0, 300);
        for (int i = 0; i < c.cells; ++i) {
            row->addCell(row->newCell(QString::number(i)));
            // The list of spans may be shorter than the row; the cells past its end keep their
            // default.
            if (i < c.spans.size())
                row->cells().at(i)->setColSpan(c.spans.at(i));
        }
        table.addRow(row);
        if (!c.widths.isEmpty())
            table.setColumnWidths(c.widths);
        RtfGenerator generator;
        generator.addTable(&table);
        QList<int> edges;
        const QString block = generator.blocks().value(0);
        // Skips the six characters of \cellx and reads the digits up to the next backslash, so
        // "\cellx2500\qc" yields 2500.
        for (int at = block.indexOf("\\cellx"); at >= 0; at = block.indexOf("\\cellx", at + 1))
            edges << block.mid(at + 6).section('\\', 0, 0).toInt();
        EXPECT_EQ(edges, c.edges) << c.name;
    }
}

TEST_F(RtfWriter, CellFontSizesBoldCellsAndUniformWidth)
{
    // The sizes are 10 points for headers and 7 for the body, so the plain cell gets \fs14. A bold
    // cell in a body row takes the header size, \fs20. The row of kind 2 is italic and uses
    // neither, but \fs16.
    RtfTable table(false, 10, 7);
    auto* body = new RtfTableRow(&table, {"plain", "strong"}, 0, 300);
    body->cells().at(1)->setBold(true);
    table.addRow(body);
    table.addRow(new RtfTableRow(&table, {"it"}, 2, 300));
    // Gives the same width to both columns, so each takes half the row. The row with a single cell
    // still ends at 5000, since its cell takes the first column's share and is not stretched.
    table.setColumnWidth(3);
    EXPECT_EQ(table.columnWidths(), QList<float>({3, 3}));
    EXPECT_EQ(table.columnCount(), 2);
    RtfGenerator generator;
    generator.addTable(&table);
    const QString block = generator.blocks().value(0);
    EXPECT_TRUE(block.contains("\\fs14 plain" + cellEnd(5000))) << block.toStdString();
    EXPECT_TRUE(block.contains("\\b \\fs20 strong\\b0" + cellEnd(10000))) << block.toStdString();
    EXPECT_TRUE(block.contains("\\trowd\\trrh300 {\\i \\fs16 it" + cellEnd(5000) + "\\intbl \\row}}"));
}

TEST_F(RtfWriter, CellRunsTextsAndNewCells)
{
    RtfTableCell cell(QString(), 1, 1);
    cell.addTextRun(new ReportTextRun("M", 0, 0));
    cell.addTextRun(new ReportTextRun("p", 0, true));
    // The third argument sets the position, 1 for subscript and 2 for superscript. A second
    // argument of 1 picks the Symbol font, where the character is written as its code: "q" is 113.
    cell.addTextRun(new ReportTextRun("+", 0, 2));
    cell.addTextRun(new ReportTextRun("q", 1, 0));
    cell.addTextRun(new ReportTextRun("\\", 0, 0));
    cell.writeFormat(2500);
    EXPECT_EQ(cell.text(), "{M}{{\\sub\\ p}}{{\\super\\ +}}{\\field{\\*\\fldinst SYMBOL 113\\\\f \"Symbol\"}}{\\\\}"
                               + cellEnd(2500));

    RtfTableCell twice("one", 1, 1);
    // Despite its name, setText() adds to the text that is already there.
    twice.setText(" two");
    EXPECT_EQ(twice.text(), "one two");

    RtfTable table(false, 8, 8);
    RtfTableRow row(&table, 0, 300);
    clf::ReportTableCell* loose = row.newCell("x");
    // newCell() only makes a cell. It joins the row through addCell(), and a caller that leaves
    // this out loses it from the output.
    EXPECT_TRUE(row.cells().isEmpty());
    row.addCell(loose);
    EXPECT_EQ(row.cells().size(), 1);
    EXPECT_EQ(loose->table(), &table);
    EXPECT_EQ(row.addCells({"a"}), 0);
    EXPECT_EQ(row.cells().size(), 1);
}

TEST_F(RtfWriter, PageHeaderAndFooterPictures)
{
    // The upper-case ending checks that a picture is recognised whatever the case of its file
    // name.
    reporttest::writePng(path("head.PNG"), 4, 2);
    RtfGenerator generator;
    const QString document = written(generator, path("head.PNG"), path("gone.png"));
    // The pixel size goes in unchanged, 4 and 2, and the picture's bytes follow as hexadecimal
    // digits, beginning with the PNG signature.
    EXPECT_TRUE(document.contains("{\\header\\pard\\ql\\plain\\f0\\ {\\pict \\picscalex1000\\picscaley1000\\picwgoal4"
                                  "\\pichgoal2\\pngblip 89504e47"));
    // A missing picture, unlike a missing text file, keeps its group, with a size of 0 and no
    // data, so the page number after it is still written.
    EXPECT_TRUE(document.contains("{\\footer\\pard\\ql\\plain\\f0 {\\pard \\par}\n {\\pict \\picscalex1000"
                                  "\\picscaley1000\\picwgoal0\\pichgoal0\\pngblip } \\par\\pard\\qc\\chpgn\\par}"));
}

TEST_F(RtfWriter, FileNotWrittenWholeAnswersFalseAndKeepsTheOldFile)
{
    RtfGenerator generator;
    generator.addText("x", 0, Qt::black, 8);
    // Missing folders are not created for the caller; the answer is false and nothing appears on
    // disk.
    EXPECT_FALSE(generator.generateFile(path("no/such/folder/out.rtf"), QString(), QString()));
    EXPECT_FALSE(QFile::exists(path("no/such/folder/out.rtf")));
    EXPECT_FALSE(generator.generateFile(QString(), QString(), QString()));
    reporttest::writeBytes(path("old.rtf"), "old");
    // The folder now takes no new files, while old.rtf itself keeps its write permission. On Unix,
    // writing straight into it would still succeed, so the false expected below shows that the old
    // file is not opened for overwriting.
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool writable = QFile(path("probe")).open(QIODevice::WriteOnly); // root writes anyway
    if (!writable) {
        EXPECT_FALSE(generator.generateFile(path("old.rtf"), QString(), QString()));
        EXPECT_EQ(fileBytes(path("old.rtf")), "old");
    }
    // Write permission has to come back, or the temporary folder could not delete its contents at
    // the end of the test.
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace
