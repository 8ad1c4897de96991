/*
 * Writes pages with HtmlGenerator into a temporary folder, reads them back and parses them as XML,
 * so that nodes, attributes and text are compared instead of one long string. The fixture works in
 * steps: page() generates, reads and parses, content() narrows the result to the body, and
 * tableOf() puts one table on a page of its own. The raw bytes and the parsed document stay in the
 * fixture until the next page replaces them, so a test reads them only after the call that fills
 * them.
 */
#include "ReportTestSupport.h"

#include "obj/ReportTextRun.h"
#include "report/HtmlGenerator.h"
#include "report/HtmlTableCell.h"
#include "report/HtmlTableData.h"
#include "report/HtmlTableRow.h"

#include <QDomDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using clf::HtmlGenerator;
using clf::HtmlTableCell;
using clf::HtmlTableData;
using clf::HtmlTableRow;
using clf::ReportTextRun;

// Lists the direct children in document order, without going deeper. A text node shows as "#" and
// its text, so the text x gives "#x" and can't be mistaken for an element named x.
QStringList childNames(const QDomNode& parent)
{
    QStringList names;
    for (QDomNode node = parent.firstChild(); !node.isNull(); node = node.nextSibling())
        names << (node.isText() ? "#" + node.toText().data() : node.nodeName());
    return names;
}

// googletest builds a new fixture for each test, so each has its own empty folder, which
// QTemporaryDir deletes afterwards.
class HtmlWriter : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString path(const QString& name) const { return folder.path() + QLatin1Char('/') + name; }

    // The written page parsed as a tree; its two top-level nodes (the root
    // and the footer picture) under one element made for the parse.
    QDomElement page(HtmlGenerator& generator, const QString& header = "/h/header.png",
                     const QString& footer = "/h/footer.png")
    {
        // EXPECT is needed here because a failing ASSERT returns without a value, which a method
        // returning an element can't do.
        EXPECT_TRUE(generator.generateFile(path("r.html"), header, footer));
        bytes = reporttest::fileBytes(path("r.html"));
        QString problem;
        EXPECT_TRUE(document.setContent("<page>" + QString::fromLatin1(bytes) + "</page>", &problem))
            << problem.toStdString();
        return document.documentElement();
    }
    // The body's content between the header paragraph and the two last breaks.
    QDomElement content(HtmlGenerator& generator)
    {
        // The whole body is returned, so its first child is the header paragraph and a test steps
        // past it to reach what it added.
        return page(generator).firstChildElement("xhtml").firstChildElement("body");
    }
    QDomElement tableOf(HtmlTableData& table)
    {
        HtmlGenerator generator;
        generator.addTable(&table);
        return content(generator).firstChildElement("table");
    }

    QTemporaryDir folder;
    QDomDocument document;
    QByteArray bytes;
};

TEST_F(HtmlWriter, SkeletonHeaderBreaksAndFooterAfterTheRoot)
{
    HtmlGenerator generator;
    generator.addText("x", 0, Qt::black, 8);
    const QDomElement top = page(generator);
    EXPECT_EQ(childNames(top), QStringList({"xhtml", "img"}));
    EXPECT_EQ(top.lastChildElement("img").attribute("src"), "footer.png");
    const QDomElement root = top.firstChildElement("xhtml");
    EXPECT_EQ(childNames(root), QStringList({"head", "body"}));
    EXPECT_FALSE(root.firstChildElement("head").hasChildNodes());
    const QDomElement body = root.firstChildElement("body");
    EXPECT_EQ(childNames(body), QStringList({"P", "#x", "BR", "BR"}));
    const QDomElement header = body.firstChildElement("P");
    EXPECT_EQ(childNames(header), QStringList({"img", "BR", "BR"}));
    EXPECT_EQ(header.firstChildElement("img").attribute("src"), "header.png");

    HtmlGenerator bare;
    // Without a header name the image is still expected, with an empty src. The default "none"
    // comes back only when the attribute is absent, which tells an empty src from a missing one.
    const QDomElement noHeader = page(bare, QString(), QString());
    EXPECT_EQ(noHeader.firstChildElement("xhtml").firstChildElement("body").firstChildElement("P")
                  .firstChildElement("img").attribute("src", "none"),
              "");
}

TEST_F(HtmlWriter, StyledTexts)
{
    struct Case {
        int style;
        QColor colour;
        int size;
        const char* tag;
        const char* css;
    };
    // The style number picks the tag, and numbers without a tag, such as 2 and 10, give
    // ErrorNoTextFormatTag. Style 0 is bare text, so its colour and size are dropped. Black writes
    // no colour, but the almost black (1, 1, 1) gives #010101. At size 2 both the size and the red
    // colour are left out and only the font family remains.
    const Case cases[] = {
        {0, Qt::red, 10, "#", nullptr},
        {3, Qt::red, 10, "B", "font-size:10pt;font-family:Arial;color:#ff0000;"},
        {3, Qt::red, 2, "B", "font-family:Arial;"},
        {1, QColor(1, 1, 1), 8, "body", "font-size:8pt;font-family:Arial;color:#010101;"},
        {4, QColor(0, 0, 0), 8, "I", "font-size:8pt;font-family:Arial;"},
        {7, QColor(120, 120, 120), 8, "H1", "font-size:8pt;font-family:Arial;color:#787878;"},
        {2, Qt::black, 8, "ErrorNoTextFormatTag", "font-size:8pt;font-family:Arial;"},
        {10, Qt::black, 8, "ErrorNoTextFormatTag", "font-size:8pt;font-family:Arial;"},
    };
    for (const Case& c : cases) {
        HtmlGenerator generator;
        generator.addText("t", c.style, c.colour, c.size);
        const QDomNode node = content(generator).firstChild().nextSibling();
        SCOPED_TRACE(c.style);
        // A null css marks the style that gives a bare text node, which has no tag or attributes
        // to compare.
        if (!c.css) {
            EXPECT_TRUE(node.isText());
            continue;
        }
        EXPECT_EQ(node.nodeName(), c.tag);
        EXPECT_EQ(node.toElement().attribute("style"), c.css);
        EXPECT_EQ(node.toElement().text(), "t");
    }
    // Two texts of the same style stay two elements instead of being joined. Of the four BR nodes
    // expected, two come from the break calls and two close the body.
    HtmlGenerator two;
    two.addText("a", 1, Qt::black, 8);
    two.addText("b", 1, Qt::black, 8);
    two.addImage("pictures/c.png");
    two.addImageLink("d.png");
    two.addLineBreak();
    two.addParagraphBreak();
    const QDomElement body = content(two);
    EXPECT_EQ(childNames(body), QStringList({"P", "body", "body", "img", "img", "BR", "BR", "BR", "BR"}));
    EXPECT_EQ(body.firstChildElement("img").attribute("src"), "c.png");
}

TEST_F(HtmlWriter, TableAttributesAndWidths)
{
    struct Case {
        const char* name;
        QList<float> widths;
        int cells;
        QStringList expected;
    };
    // A percentage is the column's width divided by the sum of the widths: 1 and 3 give 1/4 and
    // 3/4. A sum of 0 must give 0% and not a division by zero. Without widths the cells share the
    // row equally, with 100/3 cut to 33. A single width counts as 100% for each cell, whereas with
    // two widths a third cell gets 0%.
    const Case cases[] = {
        {"three cells without widths", {}, 3, {"33%", "33%", "33%"}},
        {"widths 1 and 3", {1, 3}, 2, {"25%", "75%"}},
        {"widths 0 and 0", {0, 0}, 2, {"0%", "0%"}},
        {"one column", {}, 1, {"100%"}},
        {"one width for every cell", {2}, 3, {"100%", "100%", "100%"}},
        {"a cell past the widths takes 0", {1, 1}, 3, {"50%", "50%", "0%"}},
    };
    for (const Case& c : cases) {
        HtmlTableData table(8, 8, true);
        QStringList texts;
        for (int i = 0; i < c.cells; ++i)
            texts << QString::number(i);
        table.addRow(new HtmlTableRow(texts, 0));
        // Skipping the call for an empty list tests a table whose widths were never set.
        if (!c.widths.isEmpty())
            table.setColumnWidths(c.widths);
        const QDomElement element = tableOf(table);
        QStringList widths;
        for (QDomElement td = element.firstChildElement("tr").firstChildElement("td"); !td.isNull();
             td = td.nextSiblingElement("td"))
            widths << td.attribute("width");
        EXPECT_EQ(widths, c.expected) << c.name;
    }

    // Unset and zero widths differ: this table has no width attribute, while setWidth(0) on the
    // next one writes "0".
    HtmlTableData bordered(8, 8, true);
    bordered.addRow(new HtmlTableRow({"a"}, 0));
    QDomElement element = tableOf(bordered);
    EXPECT_EQ(element.attribute("border"), "1");
    EXPECT_EQ(element.attribute("cellpadding"), "1");
    EXPECT_EQ(element.attribute("cellspacing"), "0");
    EXPECT_FALSE(element.hasAttribute("width"));
    HtmlTableData plain(8, 8, false);
    plain.addRow(new HtmlTableRow({"a"}, 0));
    plain.setWidth(0);
    element = tableOf(plain);
    EXPECT_EQ(element.attribute("border"), "0");
    EXPECT_EQ(element.attribute("width"), "0");
}

TEST_F(HtmlWriter, CellsByRowKindAndContent)
{
    // The row kind, the last constructor argument, picks size and tag: kind 1 is bold at the first
    // size, 10, while kinds 0 and 2 use the second, 7, with kind 2 in italics.
    HtmlTableData table(10, 7, true);
    table.addRow(new HtmlTableRow({"Head"}, 1));
    auto* body = new HtmlTableRow({"plain", "strong"}, 0);
    body->cells().at(1)->setBold(true);
    body->cells().at(0)->setRowSpan(2);
    body->cells().at(1)->setColSpan(3);
    table.addRow(body);
    table.addRow(new HtmlTableRow({"slanted"}, 2));
    auto* runs = new HtmlTableRow(0);
    // The two numbers set the alignment: 0, 2 is expected as LEFT and BOTTOM, and 2, 0 further
    // down as RIGHT and TOP.
    auto* moment = new HtmlTableCell(QString(), 0, 2);
    moment->addTextRun(new ReportTextRun("M", 0, 0));
    // The last argument places the run: 0 keeps it on the line as plain text, true lowers it into
    // SUB and 2 raises it into SUP. The middle argument picks the font, where 1 gives Symbol.
    moment->addTextRun(new ReportTextRun("p", 0, true));
    moment->addTextRun(new ReportTextRun("+", 0, 2));
    runs->addCell(moment);
    auto* angle = new HtmlTableCell(QString(), 2, 0);
    angle->addTextRun(new ReportTextRun("q", 1, 0));
    runs->addCell(angle);
    table.addRow(runs);
    auto* misc = new HtmlTableRow(0);
    // newCell only makes the cell; addCell puts it in the row, and only then can cells() reach it
    // by index.
    misc->addCell(misc->newCell("first"));
    misc->cells().at(0)->setText("second");
    misc->addCell(misc->newCell(QString()));
    // Each line becomes a SPAN of its own, in the order given.
    misc->cells().at(1)->addLines({"line 1", "line 2"});
    misc->addCell(misc->newCell("x"));
    misc->cells().at(2)->addImage("/pics/p.png", 0);
    misc->addCell(misc->newCell(QString()));
    table.addRow(misc);

    const QDomElement element = tableOf(table);
    QList<QDomElement> rows;
    for (QDomElement tr = element.firstChildElement("tr"); !tr.isNull(); tr = tr.nextSiblingElement("tr"))
        rows << tr;
    // Stops the test on a wrong count, since the checks below index rows up to 4.
    ASSERT_EQ(rows.size(), 5);
    const QDomElement head = rows[0].firstChildElement("td");
    // XML attribute names are case-sensitive, so "Align" and "VALIGN" must match the written
    // spelling exactly.
    EXPECT_EQ(head.attribute("Align"), "CENTER");
    EXPECT_EQ(head.attribute("VALIGN"), "MIDDLE");
    EXPECT_FALSE(head.hasAttribute("rowspan"));
    EXPECT_FALSE(head.hasAttribute("colspan"));
    EXPECT_EQ(head.firstChildElement("B").attribute("style"), "font-size:10pt;font-family:Arial;");

    const QDomElement plain = rows[1].firstChildElement("td");
    EXPECT_EQ(plain.firstChildElement("body").attribute("style"), "font-size:7pt;font-family:Arial;");
    EXPECT_EQ(plain.attribute("rowspan"), "2");
    const QDomElement strong = plain.nextSiblingElement("td");
    EXPECT_EQ(strong.firstChildElement("B").text(), "strong");
    EXPECT_EQ(strong.attribute("colspan"), "3");
    EXPECT_EQ(rows[2].firstChildElement("td").firstChildElement("I").attribute("style"),
              "font-size:7pt;font-family:Arial;");

    const QDomElement momentTd = rows[3].firstChildElement("td");
    EXPECT_EQ(momentTd.attribute("Align"), "LEFT");
    EXPECT_EQ(momentTd.attribute("VALIGN"), "BOTTOM");
    const QDomElement inner = momentTd.firstChildElement("P").firstChildElement("body");
    EXPECT_FALSE(inner.hasAttribute("style"));
    EXPECT_EQ(childNames(inner), QStringList({"#M", "SUB", "SUP"}));
    EXPECT_EQ(inner.firstChildElement("SUB").text(), "p");
    EXPECT_EQ(inner.firstChildElement("SUP").text(), "+");
    const QDomElement angleTd = momentTd.nextSiblingElement("td");
    EXPECT_EQ(angleTd.attribute("Align"), "RIGHT");
    EXPECT_EQ(angleTd.attribute("VALIGN"), "TOP");
    const QDomElement font = angleTd.firstChildElement("P").firstChildElement("body").firstChildElement("font");
    EXPECT_EQ(font.attribute("face"), "Symbol");
    EXPECT_EQ(font.text(), "q");

    QDomElement td = rows[4].firstChildElement("td");
    EXPECT_EQ(td.text(), "second");
    td = td.nextSiblingElement("td");
    EXPECT_EQ(childNames(td), QStringList({"SPAN", "SPAN"}));
    EXPECT_EQ(td.lastChildElement("SPAN").text(), "line 2");
    td = td.nextSiblingElement("td");
    EXPECT_EQ(td.firstChildElement("img").attribute("src"), "p.png");
    td = td.nextSiblingElement("td");
    EXPECT_FALSE(td.hasChildNodes());
}

TEST_F(HtmlWriter, TextsStayTextAndTheFileIsAscii)
{
    HtmlGenerator generator;
    // Characters beyond ASCII are written as decimal references to the code point: U+00B2 is 178,
    // U+03B8 is 952 and U+1F600 is 128512. The last one takes two QChars in a QString but must
    // give one reference, not one for each half.
    const QString unit = QString::fromUtf8("kN/m\u00b2 (kPa) \u03b8 \U0001F600");
    generator.addText(unit, 1, Qt::black, 8);
    generator.addText("<b>&\"{}\\", 0, Qt::black, 8);
    const QDomElement body = content(generator);
    // Bytes from 128 up turn negative as signed char. The cast is needed because plain char is
    // unsigned on some platforms, where the check would always pass.
    for (char byte : bytes)
        ASSERT_GE(static_cast<signed char>(byte), 0);
    EXPECT_TRUE(bytes.contains("kN/m&#178; (kPa) &#952; &#128512;"));
    // Qt's parser mangles references above 16 bits, so the last character is left to the bytes above.
    EXPECT_TRUE(body.firstChildElement("body").text().startsWith(unit.left(unit.size() - 2)));
    // Markup characters must come back from the parser as the same text, which shows that they
    // were escaped and made no element.
    EXPECT_EQ(body.firstChildElement("body").nextSibling().toText().data(), "<b>&\"{}\\");
}

TEST_F(HtmlWriter, FileNameMissingOrNotWritable)
{
    HtmlGenerator generator;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(generator.generateFile(QString(), QString(), QString()));
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("Can't generate html, file name is empty in function clf::HtmlGenerator::generateHtml"),
              std::string::npos)
        << output;

    // The missing folder is not created, so the write fails and leaves no file.
    EXPECT_FALSE(generator.generateFile(path("no/folder/r.html"), QString(), QString()));
    EXPECT_FALSE(QFile::exists(path("no/folder/r.html")));
    // The name given before is kept; the document is left as it was built.
    EXPECT_TRUE(generator.generateFile(path("a.html"), QString(), QString()));
    EXPECT_TRUE(generator.generateHtml(QString(), QString(), QString()));
    // Two breaks belong to the header paragraph and two end the body, which makes 4 even for an
    // empty document. Content left over from the earlier calls on this generator, or appending to
    // a.html, would raise the count.
    EXPECT_EQ(reporttest::fileBytes(path("a.html")).count("<BR/>"), 4);
}

} // namespace
