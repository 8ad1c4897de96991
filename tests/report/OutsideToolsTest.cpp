// The files the writers produce, read by the tools people open them with:
// pandoc's RTF reader, an HTML5 parser as browsers parse, ImageMagick for the
// pictures. A missing tool skips its test and names the package to install.

#include "OutsideTools.h"
#include "ReportTestSupport.h"

#include "report/ReportTable.h"
#include "report/ReportTableCell.h"
#include "report/ReportTableRow.h"
#include "obj/ReportTextRun.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using reporttest::elementsNamed;
using reporttest::parsedHtml;
using reporttest::run;
using reporttest::ScriptedReport;

// The superscript two lies outside ASCII, so this text only comes back intact if the writer's
// encoding and the reader's decoding agree.
const QString unitText = QString::fromUtf8("kN/m\u00b2 (kPa)");

// Every text once, in the given order.
void expectTextsOnceInOrder(const QString& text, const QStringList& expected)
{
    // Each search starts behind the previous match, which checks the order, while the count runs
    // over the whole text and catches repeats. No expected text may therefore be part of another
    // text in the report, or its count would be 2.
    int from = 0;
    for (const QString& part : expected) {
        const int at = text.indexOf(part, from);
        EXPECT_GE(at, 0) << "missing or out of order: " << part.toStdString() << "\nin: " << text.toStdString();
        EXPECT_EQ(text.count(part), 1) << part.toStdString();
        // After a miss the position stays where it was, so one lost text does not make the later
        // ones fail too.
        if (at >= 0)
            from = at + static_cast<int>(part.size());
    }
}

// A report with headings, texts that need escaping, a bordered table with a
// header row, spans and runs, and a picture.
void writeSample(ScriptedReport& self, const QString& picture)
{
    // The generator exists only once generate() has made it, so this must be called from the
    // content callback.
    auto* generator = self.generator();
    generator->addText("Collapse report", 7, QColor(120, 120, 120), 8);
    generator->addText("Braces {in} a \\name\\ of the slab", 1, Qt::black, 8);
    generator->addText("Pressure in " + unitText, 3, QColor(10, 20, 30), 8);
    clf::ReportTable* table = self.newTable(true);
    clf::ReportTableRow* header = self.newRow(table, {"Zone", "Moment"}, 0, 300);
    header->setKind(1);
    table->addRow(header);
    clf::ReportTableRow* row = self.newRow(table, 0, 300);
    row->addCell(self.newCell("Slab {A}", 1));
    // The cell starts empty and is filled by two runs, the second a subscript. With the markup
    // dropped they must read as "Mp", with no space between.
    clf::ReportTableCell* moment = self.newCell(QString(), 1);
    moment->addTextRun(new clf::ReportTextRun("M", 0, 0));
    moment->addTextRun(new clf::ReportTextRun("p", 0, true));
    row->addCell(moment);
    table->addRow(row);
    clf::ReportTableRow* wide = self.newRow(table, 0, 300);
    clf::ReportTableCell* spanning = self.newCell("Both columns", 1);
    spanning->setColSpan(2);
    wide->addCell(spanning);
    table->addRow(wide);
    // Widths are shares of their sum: 1 of 2 gives each column 50 % in HTML and 5000 of 10000 in
    // RTF.
    table->setColumnWidths({1, 1});
    generator->addTable(table);
    // The caller still owns the table after addTable(). It is gone before the file is written, so
    // the generator must have turned it into text by then.
    delete table;
    generator->addImage(picture);
    generator->addText("End of report", 0, Qt::black, 8);
}

class OutsideTools : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The sides differ so that a swapped width and height would show in the sizes read back.
        reporttest::writePng(path("picture.png"), 37, 23);
    }
    QString path(const QString& name) const { return folder.path() + QLatin1Char('/') + name; }
    QTemporaryDir folder;
};

TEST_F(OutsideTools, PandocReadsTheRtfReport)
{
    REQUIRE_TOOL(pandoc, "pandoc")
    REQUIRE_TOOL(identify, "imagemagick")
    REQUIRE_HTML5LIB(python)
    ScriptedReport report;
    const QString picture = path("picture.png");
    // The picture path is captured by reference and read only when generate() runs the content, so
    // it has to outlive that call.
    report.content = [&picture](ScriptedReport& self) { writeSample(self, picture); };
    ASSERT_TRUE(report.generate(1, path("report.rtf"), false));

    // Pandoc turns the RTF into HTML so that the same HTML5 parser can examine both formats, and
    // it unpacks the embedded picture into the media folder.
    run(pandocPath, {"-f", "rtf", "-t", "html", "--extract-media=" + path("media"), path("report.rtf"), "-o",
                     path("report.html")});
    const QJsonObject parsed = parsedHtml(python, path("report.html"), "utf-8");
    expectTextsOnceInOrder(parsed.value("text").toString(),
                           {"Collapse report", "Braces {in} a \\name\\ of the slab", "Pressure in " + unitText, "Zone",
                            "Moment", "Slab {A}", "Mp", "Both columns", "End of report"});

    EXPECT_EQ(elementsNamed(parsed, "sub").size(), 1);
    QStringList pictures;
    // The search goes into subfolders, so the test does not depend on how pandoc arranges its
    // media folder. Exactly one picture must be there before first() is used below.
    for (QDirIterator it(path("media"), {"*.png"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        pictures << it.next();
    ASSERT_EQ(pictures.size(), 1) << parsed.value("text").toString().toStdString();
    EXPECT_EQ(run(identifyPath, {"-format", "%m %w %h", pictures.first()}), "PNG 37 23");
}

TEST_F(OutsideTools, Html5ParserReadsTheHtmlReport)
{
    REQUIRE_HTML5LIB(python)
    ScriptedReport report;
    // The subfolder in this path shows up nowhere in the HTML: the src expected below is the bare
    // file name. Nothing is written at this path either, so the HTML writer has to cope without
    // the file.
    const QString picture = path("pictures/picture.png");
    report.content = [&picture](ScriptedReport& self) { writeSample(self, picture); };
    ASSERT_TRUE(report.generate(0, path("result.html"), false));

    const QJsonObject parsed = parsedHtml(python, path("result.html"));
    expectTextsOnceInOrder(parsed.value("text").toString(),
                           {"Collapse report", "Braces {in} a \\name\\ of the slab", "Pressure in " + unitText, "Zone",
                            "Moment", "Slab {A}", "Mp", "Both columns", "End of report"});
    QStringList sources;
    for (const QJsonObject& img : elementsNamed(parsed, "img"))
        sources << img.value("src").toString();
    EXPECT_EQ(sources, QStringList({"header.png", "picture.png", "footer.png"}));
    const QList<QJsonObject> tables = elementsNamed(parsed, "table");
    ASSERT_EQ(tables.size(), 1);
    EXPECT_EQ(tables.at(0).value("border").toString(), "1");
    EXPECT_EQ(tables.at(0).value("cellspacing").toString(), "0");
    QStringList cells;
    for (const QJsonObject& td : elementsNamed(parsed, "td"))
        cells << td.value("width").toString() + " " + td.value("colspan").toString();
    // Each entry is the width, a space and the colspan, so a cell without a colspan ends in a
    // space. Header cells are td elements as well, which makes two, two and one; the spanning cell
    // still carries the 50 % of a single column.
    EXPECT_EQ(cells, QStringList({"50% ", "50% ", "50% ", "50% ", "50% 2"}));
    EXPECT_EQ(elementsNamed(parsed, "sub").size(), 1);
    EXPECT_EQ(elementsNamed(parsed, "h1").size(), 1);
}

TEST_F(OutsideTools, ImageMagickReadsTheCopiedHeaderAndFooter)
{
    REQUIRE_TOOL(identify, "imagemagick")
    ScriptedReport report;
    // With the folder gone, both pictures must be copied afresh, so no file left by another test
    // can be measured instead.
    QDir(clf::ReportData::formatFolder()).removeRecursively();
    ASSERT_TRUE(report.prepareHeaderAndFooter());
    for (const char* name : {"header.png", "footer.png"})
        EXPECT_EQ(run(identifyPath, {"-format", "%m %w %h", clf::ReportData::formatFolder() + name}), "PNG 240 60")
            << name;
}

} // namespace
