/*
 * These tests follow a report from its content to its file: the factories pick table, row and cell
 * classes by format number (0 is HTML, 1 is RTF), generate() runs the content through a new
 * generator, and the header and footer pictures are copied into the format folder. ReportFrame
 * swaps the GUI hooks for ones that record into Seen and clears them afterwards. HeaderAndFooter
 * also resets the format folder and the first-report flag. Hooks, settings and data folder are
 * shared by the whole process, so a test must set up the state it relies on.
 */
#include "ReportTestSupport.h"

#include "obj/ReportTextRun.h"
#include "report/HtmlGenerator.h"
#include "report/HtmlTableCell.h"
#include "report/HtmlTableData.h"
#include "report/HtmlTableRow.h"
#include "report/ReportOptionsData.h"
#include "report/ReportServices.h"
#include "report/ReportTableCell.h"
#include "report/ReportTableRow.h"
#include "report/RtfGenerator.h"
#include "report/RtfTable.h"
#include "report/RtfTableCell.h"
#include "report/RtfTableRow.h"

#include "clfbase/Exception.h"
#include "kernel/Application.h"
#include "kernel/GuiHooks.h"
#include "kernel/Project.h"
#include "kernel/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using reporttest::fileBytes;
using reporttest::ScriptedReport;

// What the scripted message box and cursor hooks saw.
struct Seen {
    static inline QStringList questions;
    static inline int answer = 0;
    // The depth returns to 0 only if every wait cursor was taken off again. The number of sets
    // never falls, so it tells whether a cursor was shown at all.
    static inline int cursorDepth = 0;
    static inline int cursorSets = 0;
};

// Answers at once with the scripted button and keeps the text, so a test can tell both whether and
// what the user was asked.
int scriptedBox(QWidget*, const QString&, const QString& text, int, int, int)
{
    Seen::questions << text;
    return Seen::answer;
}

class ReportFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        Seen::questions.clear();
        Seen::answer = 0;
        Seen::cursorDepth = 0;
        Seen::cursorSets = 0;
        clf::guiHooks().setWaitCursor = [] {
            ++Seen::cursorDepth;
            ++Seen::cursorSets;
        };
        clf::guiHooks().removeOverrideCursor = [] { --Seen::cursorDepth; };
    }
    void TearDown() override
    {
        // A default GuiHooks also drops a message box hook that a test has installed. The
        // application name goes back because it decides which header logo is copied.
        clf::guiHooks() = clf::GuiHooks();
        QCoreApplication::setApplicationName(QStringLiteral("zelk"));
    }
    QString path(const QString& name) const { return folder.path() + QLatin1Char('/') + name; }

    QTemporaryDir folder;
};

TEST_F(ReportFrame, FoldersLieInTheDataFolder)
{
    const QString data = clf::Application::instance()->applicationDataPath();
    const QString preview = data + QDir::separator() + "PrintPreview";
    EXPECT_EQ(clf::ReportData::printPreviewFolder(), preview);
    // The folder is removed first, so finding it again after the next line shows that constructing
    // a report creates it.
    QDir(preview).removeRecursively();
    ScriptedReport report;
    EXPECT_TRUE(QDir(preview).exists());
    EXPECT_EQ(clf::ReportData::formatFolder(), preview + "/format/");
    EXPECT_EQ(report.htmlReportFile(), preview + "/format/result.html");
    EXPECT_EQ(report.rtfReportFile(), preview + "/format/default.rtf");
    EXPECT_EQ(report.format(), 0);
    EXPECT_EQ(report.generator(), nullptr);
    EXPECT_EQ(report.reportOptions(), nullptr);
    EXPECT_EQ(report.helpLatexTagName(), "");
}

TEST_F(ReportFrame, FactoriesMakeTheClassesOfTheFormat)
{
    ScriptedReport report;
    report.setFormat(0);
    // The factories hand their objects to the caller. The rows and cells here are never added to
    // anything, so the test has to delete them itself.
    std::unique_ptr<clf::ReportTable> html(report.newTable(true));
    ASSERT_NE(dynamic_cast<clf::HtmlTableData*>(html.get()), nullptr);
    EXPECT_TRUE(html->hasBorders());
    EXPECT_EQ(html->headerFontSize(), 8);
    EXPECT_EQ(html->fontSize(), 8);
    EXPECT_EQ(html->uniformColumnWidth(), 1.0f);
    std::unique_ptr<clf::ReportTableRow> htmlRow(report.newRow(html.get(), {"a", "b"}, 1, 500));
    ASSERT_NE(dynamic_cast<clf::HtmlTableRow*>(htmlRow.get()), nullptr);
    // An HTML row keeps neither the table nor the height it was given: 500 was asked for and 300
    // comes back. The RTF row further down does remember its table, and so do its cells.
    EXPECT_EQ(htmlRow->table(), nullptr);
    EXPECT_EQ(htmlRow->height(), 300);
    EXPECT_EQ(htmlRow->kind(), 1);
    EXPECT_EQ(htmlRow->cells().size(), 2);
    std::unique_ptr<clf::ReportTableCell> lines(report.newCell(QStringList{"x", "y"}, 2));
    auto* htmlLines = dynamic_cast<clf::HtmlTableCell*>(lines.get());
    ASSERT_NE(htmlLines, nullptr);
    // A list of lines becomes one run per line in an HTML cell, while the RTF cell joins the lines
    // into one text with \line between them.
    EXPECT_EQ(htmlLines->content(), clf::HtmlTableCell::LinesContent);
    EXPECT_EQ(htmlLines->textRuns().size(), 2);
    EXPECT_EQ(htmlLines->horizontalAlignment(), 2);
    EXPECT_EQ(htmlLines->verticalAlignment(), 1);

    report.setFormat(1);
    std::unique_ptr<clf::ReportTable> rtf(report.newTable(false));
    ASSERT_NE(dynamic_cast<clf::RtfTable*>(rtf.get()), nullptr);
    std::unique_ptr<clf::ReportTableRow> rtfRow(report.newRow(rtf.get(), {"a"}, 0, 300));
    ASSERT_NE(dynamic_cast<clf::RtfTableRow*>(rtfRow.get()), nullptr);
    EXPECT_EQ(rtfRow->table(), rtf.get());
    EXPECT_EQ(rtfRow->cells().at(0)->table(), rtf.get());
    std::unique_ptr<clf::ReportTableRow> empty(report.newRow(rtf.get(), 2, 300));
    EXPECT_TRUE(empty->cells().isEmpty());
    std::unique_ptr<clf::ReportTableCell> rtfLines(report.newCell(QStringList{"x", "y"}, 0));
    ASSERT_NE(dynamic_cast<clf::RtfTableCell*>(rtfLines.get()), nullptr);
    EXPECT_EQ(rtfLines->text(), "x\\line y");

    // For a format that is neither HTML nor RTF every factory answers null instead of falling back
    // to one of them, so a caller that lets such a number through must check the result.
    report.setFormat(2);
    EXPECT_EQ(report.newTable(true), nullptr);
    EXPECT_EQ(report.newCell("a", 1), nullptr);
    EXPECT_EQ(report.newCell(QStringList{"a"}, 1), nullptr);
    EXPECT_EQ(report.newRow(nullptr, {"a"}, 0, 300), nullptr);
    EXPECT_EQ(report.newRow(nullptr, 0, 300), nullptr);
}

TEST_F(ReportFrame, GenerateRunsTheContentThroughANewGenerator)
{
    ScriptedReport report;
    report.content = [](ScriptedReport& self) {
        self.generator()->addText("Summary", 7, QColor(120, 120, 120), 8);
        clf::ReportTable* table = self.newTable(true);
        clf::ReportTableRow* row = self.newRow(table, {"Name", "Value"}, 0, 300);
        row->setKind(1);
        table->addRow(row);
        table->addRow(self.newRow(table, {"Slab", "1.5"}, 0, 300));
        self.generator()->addTable(table);
        delete table;
    };
    // The last argument decides whether the options dialog is shown. With false it is not asked at
    // all, so the counter stays 0 here and reaches 1 in the HTML run.
    ASSERT_TRUE(report.generate(1, path("r.rtf"), false));
    EXPECT_EQ(report.optionsAsked, 0);
    EXPECT_EQ(report.format(), 1);
    EXPECT_NE(dynamic_cast<clf::RtfGenerator*>(report.generator()), nullptr);
    const QString rtf = QString::fromLatin1(fileBytes(path("r.rtf")));
    EXPECT_TRUE(rtf.contains("{\\b Summary}"));
    EXPECT_TRUE(rtf.contains("{\\header\\pard\\ql\\plain\\f0\\ {\\pict")); // the header picture, present or not
    // RTF gives font sizes in half points, so the 8 point header text appears as \fs16. Kind 1
    // opens the bold group around the row.
    EXPECT_TRUE(rtf.contains("\\trowd\\trrh300 {\\b \\fs16 Name"));

    // The same report is generated again in the other format. The RTF generator is replaced by an
    // HTML one, and the content callback runs a second time to fill it.
    ASSERT_TRUE(report.generate(0, path("r.html"), true));
    EXPECT_EQ(report.optionsAsked, 1);
    EXPECT_NE(dynamic_cast<clf::HtmlGenerator*>(report.generator()), nullptr);
    const QByteArray html = fileBytes(path("r.html"));
    // Each channel of the colour is 120, which is 78 in hexadecimal, hence #787878.
    EXPECT_TRUE(html.contains("<H1 style=\"font-size:8pt;font-family:Arial;color:#787878;\">Summary</H1>"));
    EXPECT_TRUE(html.contains("<img src=\"header.png\"/>"));
    EXPECT_TRUE(html.contains("<img src=\"footer.png\"/>"));
    EXPECT_EQ(Seen::cursorDepth, 0);
    EXPECT_EQ(Seen::cursorSets, 2);
}

TEST_F(ReportFrame, GenerateWritesNothingWhenItCannot)
{
    ScriptedReport report;
    int ran = 0;
    report.content = [&ran](ScriptedReport&) { ++ran; };

    // A cancelled dialog ends the run before a generator is made, so there is neither content nor
    // a file.
    report.optionsAnswer = false;
    EXPECT_FALSE(report.generate(1, path("cancelled.rtf"), true));
    EXPECT_EQ(report.generator(), nullptr);
    EXPECT_FALSE(QFile::exists(path("cancelled.rtf")));

    report.optionsAnswer = true;
    // 2 and -1 lie just outside the two known formats. They are refused before the content runs,
    // and the refused number is not kept as the report's format.
    for (int format : {2, -1}) {
        EXPECT_FALSE(report.generate(format, path("other"), false));
        EXPECT_EQ(report.generator(), nullptr);
        EXPECT_EQ(report.format(), 0);
    }
    EXPECT_FALSE(QFile::exists(path("other")));

    // Here the format is valid and only the folder is missing, so the content does run, once, and
    // the failure comes when the file is written. The count of 1 also proves that none of the
    // refused runs above reached the content.
    EXPECT_FALSE(report.generate(1, path("missing/r.rtf"), false));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(Seen::cursorDepth, 0);
}

TEST_F(ReportFrame, ContentThatThrowsIsShownAndWritesNothing)
{
    clf::guiHooks().messageBox = scriptedBox;
    ScriptedReport report;
    report.content = [](ScriptedReport& self) {
        self.generator()->addText("half", 0, Qt::black, 8);
        // The exception comes after a paragraph has been added, so the generator holds half a
        // report. That half must not reach the file, and the wait cursor must come off on this
        // path too.
        throw clf::Exception("The grid has too few values");
    };
    // An earlier report under the same name must survive the failed run unchanged.
    reporttest::writeBytes(path("kept.rtf"), "kept");
    EXPECT_FALSE(report.generate(1, path("kept.rtf"), false));
    EXPECT_EQ(fileBytes(path("kept.rtf")), "kept");
    EXPECT_EQ(Seen::cursorDepth, 0);
    ASSERT_EQ(Seen::questions.size(), 1);
    EXPECT_TRUE(Seen::questions.at(0).contains("The grid has too few values"));
}

class HeaderAndFooter : public ReportFrame {
protected:
    void SetUp() override
    {
        ReportFrame::SetUp();
        format = clf::ReportData::formatFolder();
        QDir(format).removeRecursively();
        clf::Settings::instance()->setFirstTimeToGenerateReport(true);
        // The flag is set in memory and in the stored settings, because an earlier test leaves it
        // false in both.
        clf::Settings::instance()->saveFirstTimeToGenerateReport();
        defaultLogo = fileBytes(":format/quellmarchLogo.png");
        // fileBytes() answers empty for a file it cannot read, so an unreadable logo would make
        // every comparison with a missing copy pass.
        ASSERT_FALSE(defaultLogo.isEmpty());
    }
    void customise()
    {
        // SetUp() has removed the folder, and writeBytes() silently writes nothing when its folder
        // does not exist.
        QDir().mkpath(format);
        reporttest::writeBytes(format + "header.png", "own header");
        reporttest::writeBytes(format + "footer.png", "own footer");
    }
    // Reads the stored value past the Settings object, so it shows that the cleared flag was saved
    // and not merely changed in memory. A missing key reads as false too, which is why SetUp()
    // stores true first.
    bool storedFirstTime() const
    {
        return clf::Settings::qSettings()->value(clf::Settings::key("firstTimeToGenerateReport")).toBool();
    }

    QString format;
    QByteArray defaultLogo;
    const QString question = "This is the first report that you have generated. Would you like to use the "
                             "default header and footer?";
};

// Without a format folder there are no pictures of the user's own to lose, so the defaults are
// copied without a question and the first-report flag is used up all the same.
TEST_F(HeaderAndFooter, FirstReportWithoutFormatFolderAsksNothing)
{
    clf::guiHooks().messageBox = scriptedBox;
    ScriptedReport report;
    EXPECT_TRUE(report.prepareHeaderAndFooter());
    EXPECT_TRUE(Seen::questions.isEmpty());
    EXPECT_EQ(fileBytes(format + "header.png"), defaultLogo);
    EXPECT_EQ(fileBytes(format + "footer.png"), defaultLogo);
    EXPECT_FALSE(clf::Settings::instance()->firstTimeToGenerateReport());
    EXPECT_FALSE(storedFirstTime());
}

TEST_F(HeaderAndFooter, FirstReportWithFormatFolderAsks)
{
    struct Case {
        const char* name;
        bool window;
        int answer;
        bool replaced;
    };
    // Only Yes replaces the user's pictures. Without a message box the question is printed to
    // standard output, and the files stay as they are.
    const Case cases[] = {
        {"Yes replaces", true, clf::Application::Yes, true},
        {"No keeps", true, clf::Application::No, false},
        {"no window answers Ok and keeps", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a first report again: the previous one cleared the flag and changed the
        // pictures. The user's own files must come after this call, since it deletes the format
        // folder.
        SetUp();
        customise();
        clf::guiHooks().messageBox = c.window ? scriptedBox : nullptr;
        Seen::answer = c.answer;
        testing::internal::CaptureStdout();
        ScriptedReport report;
        EXPECT_TRUE(report.prepareHeaderAndFooter());
        const std::string output = testing::internal::GetCapturedStdout();
        if (c.window)
            EXPECT_EQ(Seen::questions, QStringList{question});
        else
            EXPECT_NE(output.find("This is the first report"), std::string::npos);
        EXPECT_EQ(fileBytes(format + "header.png"), c.replaced ? defaultLogo : QByteArray("own header"));
        EXPECT_EQ(fileBytes(format + "footer.png"), c.replaced ? defaultLogo : QByteArray("own footer"));
        EXPECT_FALSE(storedFirstTime());

        // Later reports never ask and never overwrite.
        Seen::questions.clear();
        // The recording box now goes in for the case without a window as well, so that a question
        // would be noticed there too.
        clf::guiHooks().messageBox = scriptedBox;
        reporttest::writeBytes(format + "header.png", "newer");
        // The removed footer is filled in from the default while the existing header stays: a
        // later report replaces only what is missing.
        QFile::remove(format + "footer.png");
        EXPECT_TRUE(report.prepareHeaderAndFooter());
        EXPECT_TRUE(Seen::questions.isEmpty());
        EXPECT_EQ(fileBytes(format + "header.png"), "newer");
        EXPECT_EQ(fileBytes(format + "footer.png"), defaultLogo);
    }
}

TEST_F(HeaderAndFooter, TarnoTakesItsOwnHeaderLogo)
{
    QCoreApplication::setApplicationName("tarno");
    ScriptedReport report;
    EXPECT_TRUE(report.prepareHeaderAndFooter());
    EXPECT_EQ(fileBytes(format + "header.png"), fileBytes(":format/tarnoLogo.png"));
    // If the two logos were the same, the header check above would pass whatever the application
    // name was.
    EXPECT_NE(fileBytes(":format/tarnoLogo.png"), defaultLogo);
    EXPECT_EQ(fileBytes(format + "footer.png"), defaultLogo);
}

TEST_F(HeaderAndFooter, CopyResourceIfMissing)
{
    EXPECT_FALSE(clf::ReportData::copyResourceIfMissing(":format/none.png", format, format + "none.png"));
    EXPECT_TRUE(QDir(format).exists()); // the folder is made all the same
    EXPECT_FALSE(QFile::exists(format + "none.png"));
    // Relative paths are taken from the print preview folder.
    EXPECT_TRUE(clf::ReportData::copyResourceIfMissing(":format/tarnoLogo.png", "extra", "extra/logo.png"));
    const QString copied = clf::ReportData::printPreviewFolder() + "/extra/logo.png";
    EXPECT_EQ(fileBytes(copied), fileBytes(":format/tarnoLogo.png"));
    // Qt resources are read-only and QFile::copy() passes the permissions on, so the copy has to
    // be made writable before users can put their own picture in its place.
    EXPECT_TRUE(QFileInfo(copied).isWritable());
    // Only the folder in the second argument is created. The target lies in a further folder that
    // does not exist, so the copy fails.
    EXPECT_FALSE(clf::ReportData::copyResourceIfMissing(":format/tarnoLogo.png", path("x"), path("x/no/logo.png")));
    // This folder lies in the application's data folder, which the temporary folder's clean-up
    // does not reach.
    QDir(clf::ReportData::printPreviewFolder() + "/extra").removeRecursively();
}

TEST_F(ReportFrame, OptionsAreReleasedWithTheirBuilder)
{
    bool released = false;
    {
        ScriptedReport report;
        auto* options = new clf::ReportOptionsData;
        // The flag is declared outside the inner block because the signal arrives while the report
        // is being destroyed at the block's end.
        QObject::connect(options, &QObject::destroyed, [&released] { released = true; });
        report.takeOptions(options);
        EXPECT_EQ(report.reportOptions(), options);
        report.generate(0, path("r.html"), false);
        // Deleting a ScriptedReport through a pointer to its base is defined only if ReportData
        // has a virtual destructor.
        std::unique_ptr<clf::ReportData> owner = std::make_unique<ScriptedReport>();
    }
    EXPECT_TRUE(released);
}

TEST(ReportOptions, CastByClassName)
{
    clf::ReportOptionsData options;
    EXPECT_EQ(options.qt_metacast("clf::ReportOptionsData"), &options);
    EXPECT_EQ(options.qt_metacast("QObject"), static_cast<QObject*>(&options));
    // The cast compares full class names, namespace included, and gives null for a class that is
    // not among the object's bases.
    EXPECT_EQ(options.qt_metacast("clf::ReportData"), nullptr);
    EXPECT_STREQ(options.metaObject()->className(), "clf::ReportOptionsData");
    EXPECT_EQ(qobject_cast<clf::ReportOptionsData*>(static_cast<QObject*>(&options)), &options);
    EXPECT_EQ(options.parent(), nullptr);
}

TEST_F(ReportFrame, BatchReportComesFromTheProjectsReportContent)
{
    clf::Project* project = clf::Application::instance()->createProject();
    // A project without report content and a null project both give false, and no file is left
    // behind.
    EXPECT_FALSE(clf::writeBatchReport(project, path("none.rtf")));
    EXPECT_FALSE(QFile::exists(path("none.rtf")));
    EXPECT_FALSE(clf::writeBatchReport(nullptr, path("none.rtf")));

    ScriptedReport report;
    // If the batch run did show the dialog, this answer would cancel it, so the success below
    // proves that it does not.
    report.optionsAnswer = false; // the batch run asks nothing
    report.content = [](ScriptedReport& self) { self.generator()->addText("Batch {run}", 0, Qt::black, 8); };
    project->setReportData(&report);
    EXPECT_TRUE(clf::writeBatchReport(project, path("m.rtf")));
    EXPECT_TRUE(fileBytes(path("m.rtf")).contains("Batch \\{run\\}\\par}"));
    EXPECT_EQ(report.format(), 1);
    // The report lives on the stack, so the project has to let go of it before it is closed and
    // before the report goes out of scope.
    project->setReportData(nullptr);
    project->close();
}

} // namespace
