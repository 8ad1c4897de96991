// The report window on a generated HTML report: its shell, loading, the
// exports (web page, RTF, PDF), printing, find, the save question and help.
// Message boxes, file dialogs, the print dialog, the desktop's opening of a
// file and the help viewer are scripted; outside tools read what it writes.
#include "clv/GuiFixture.h"
#define ZELK_GUI_FIXTURE_PRINTS_QSTRING
#include "report/OutsideTools.h"
#include "report/ReportTestSupport.h"

#include "clv/dialogs/FindDialog.h"
#include "clv/window/ReportViewTextEdit.h"
#include "clv/window/ReportViewWindow.h"

#include <QAction>
#include <QApplication>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextDocument>

#include <stdexcept>

namespace {

using reporttest::run;
using reporttest::ScriptedReport;

const QString unitText = QString::fromUtf8("kN/m\u00b2 (kPa)");

// What the window asked outside itself, and the answers it gets.
struct Outside {
    // The records are static because the static functions below have no object to write to. They
    // outlive a single test, so install() has to clear them before the next one.
    static inline QStringList messages;
    static inline QList<int> messageTypes;
    static inline QList<int> answers;
    static inline QStringList opened;
    static inline int printDialogs = 0;
    // The file the accepted print dialog sends the printer to; none cancels.
    static inline QString printTo;
    static inline QStringList help;

    static int messageBox(QWidget*, const QString&, const QString& text, int type, int, int)
    {
        messages << text;
        messageTypes << type;
        // Answers are used up in order, one for each message box. With none left the box answers
        // Ok, so a test that expects only a notice needs no script.
        return answers.isEmpty() ? clf::Application::Ok : answers.takeFirst();
    }
    static bool openFile(const QString& path)
    {
        // Only the path is recorded and success is reported, so no desktop program starts during
        // the tests.
        opened << path;
        return true;
    }
    static bool printDialog(QPrinter* printer, QWidget*)
    {
        // Counted before the decision, so a cancelled dialog counts as well.
        ++printDialogs;
        if (printTo.isEmpty())
            return false;
        // Accepting turns the caller's printer into a PDF writer for printTo. A test can then
        // check the printed result as a file, without a real printer.
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(printTo);
        return true;
    }
    // One call adds two entries, the topic key and then the index file, so a test compares them as
    // a pair.
    static void helpAtTopic(const QString& key, const QString& indexFile) { help << key << indexFile; }

    // Empties the records first and then puts the scripted functions in place. The hooks and
    // services are set globally, not on one window, which is why TearDown has to take them out
    // again.
    static void install()
    {
        messages.clear();
        messageTypes.clear();
        answers.clear();
        opened.clear();
        printDialogs = 0;
        printTo.clear();
        help.clear();
        clf::guiHooks().messageBox = messageBox;
        clv::ReportViewWindow::Services services;
        services.openFile = openFile;
        services.printDialog = printDialog;
        services.helpAtTopic = helpAtTopic;
        clv::ReportViewWindow::setServices(services);
    }
};

// Gives the report a known help topic, which the help test expects to receive back as the key.
class HelpedReport : public ScriptedReport {
public:
    QString helpLatexTagName() override { return QStringLiteral("sec:report"); }
};

// A heading, "vover line" twice, a picture of the format folder and a unit.
void writeSample(ScriptedReport& self)
{
    clf::ReportGenerator* generator = self.generator();
    generator->addText("Collapse report", 7, QColor(120, 120, 120), 8);
    // This line and the later one spell the searched words differently, "vover line" and "Vover
    // Line". The find test relies on exactly these two matches, in this order, to show that case
    // is ignored.
    generator->addText("The first vover line runs along the support.", 1, Qt::black, 8);
    // SetUp has to write picture.png to the format folder before the report is generated. With the
    // header and the footer it makes the three pictures that the web page tests count.
    generator->addImage(clf::ReportData::formatFolder() + "picture.png");
    generator->addText("A second Vover Line crosses the slab.", 1, Qt::black, 8);
    generator->addText("Pressure in " + unitText, 1, Qt::black, 8);
}

// The picture the document shows for a name: the browser hands over the
// file's bytes, the layout keeps the decoded picture.
QImage shownImage(QTextDocument* document, const QString& name)
{
    const QVariant resource = document->resource(QTextDocument::ImageResource, QUrl(name));
    // The type of the resource depends on whether the layout has already replaced it, so the
    // decoded forms are tried first and the raw bytes last. Bytes that cannot be decoded leave a
    // null image, whose size matches none of the expected ones.
    if (resource.userType() == QMetaType::QPixmap)
        return resource.value<QPixmap>().toImage();
    if (resource.userType() == QMetaType::QImage)
        return resource.value<QImage>();
    QImage image;
    image.loadFromData(resource.toByteArray());
    return image;
}

// Looks for both the header and the end marker, so a file that was cut off while being written
// does not pass for a PDF.
bool isPdf(const QString& path)
{
    const QByteArray bytes = reporttest::fileBytes(path);
    return bytes.startsWith("%PDF") && bytes.contains("%%EOF");
}

// Gives each test a fresh output folder, a refilled format folder, scripted dialogs and a report
// already generated as HTML. The window has not loaded the report yet, so a test can also check
// the state before loadReport(). Members are destroyed in reverse order: the window, which keeps a
// pointer to the report, goes before the report does.
class ReportWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(out.isValid());
        format = clf::ReportData::formatFolder();
        // The format folder is not part of the temporary folder and outlasts a test. Files that an
        // earlier test left there, such as LOGO.PNG or result.pdf, would otherwise be copied or
        // found by the next one.
        QDir(format).removeRecursively();
        QDir().mkpath(format);
        // The three pictures have different sizes, so a test can tell from the size alone which
        // file was shown or copied.
        reporttest::writePng(format + "header.png", 240, 60);
        reporttest::writePng(format + "footer.png", 120, 30);
        reporttest::writePng(format + "picture.png", 37, 23);
        reporttest::writeBytes(format + "report.css", "body { font-family: Arial; }\n");
        Outside::install();
        ScriptedDialogs::install();
        // The content function has to be set before generate(), which calls on it to fill the HTML
        // file that loadReport() later shows.
        report.content = writeSample;
        ASSERT_TRUE(report.generate(0, report.htmlReportFile(), false));
    }

    void TearDown() override
    {
        // Puts back what outlives the fixture: the message box hook, the window's services, the
        // file dialog and the application name. The name matters because the filter test ends with
        // "vorn", which would change the filters offered in later tests.
        clf::guiHooks().messageBox = nullptr;
        clv::ReportViewWindow::setServices(clv::ReportViewWindow::Services());
        clv::FileDialog::setPlatform(clv::FileDialog::Platform());
        QCoreApplication::setApplicationName(QStringLiteral("zelk"));
    }

    QString path(const QString& name) const { return out.path() + QLatin1Char('/') + name; }
    QString selected() const { return window.textView()->textCursor().selectedText(); }

    QTemporaryDir out;
    QString format;
    HelpedReport report;
    clv::ReportViewWindow window;
};

TEST_F(ReportWindow, ShellTitleStatusMenusAndActions)
{
    EXPECT_EQ(window.windowTitle(), "Report View");
    EXPECT_EQ(window.statusBar()->currentMessage(), "Ready");
    // Without this attribute cleared, closing the report window as the last visible one could end
    // the whole program.
    EXPECT_FALSE(window.testAttribute(Qt::WA_QuitOnClose));
    EXPECT_TRUE(window.textView()->isReadOnly());
    EXPECT_EQ(window.centralWidget(), window.textView());
    EXPECT_TRUE(window.fileName().isEmpty());
    EXPECT_FALSE(window.textView()->document()->isModified());

    // Flattens each menu to one string, with "-" for a separator, so a single comparison covers
    // the entries, their order and their grouping.
    QStringList menus;
    for (QAction* menu : window.menuBar()->actions()) {
        QStringList entries;
        for (QAction* action : menu->menu()->actions())
            entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
        menus << menu->text() + ": " + entries.join(QStringLiteral(", "));
    }
    EXPECT_EQ(menus, QStringList({"&File: &Save, Save &As..., -, &Print..., -, &Close Report View", "&Edit: &Find...",
                                  "&Help: Help"}));

    // An empty shortcut or tip in a row means that the action must have none, so one added by
    // accident fails the test too.
    const struct {
        QAction* action;
        const char* shortcut;
        const char* tip;
        bool icon;
    } actions[] = {
        {window.saveAction(), "Ctrl+S", "Save the document to disk", true},
        {window.saveAsAction(), "", "Save the document under a new name", false},
        {window.printAction(), "Ctrl+P", "", true},
        {window.closeAction(), "", "Close Report View", false},
        {window.findAction(), "Ctrl+F", "", false},
        {window.helpAction(), "F1", "", true},
    };
    for (const auto& row : actions) {
        const std::string name = row.action->text().toStdString();
        EXPECT_EQ(row.action->shortcut().toString(), row.shortcut) << name;
        EXPECT_EQ(row.action->statusTip(), row.tip) << name;
        EXPECT_EQ(!row.action->icon().isNull(), row.icon) << name;
    }

    // A language change sets the texts again and the status back to "Ready".
    window.statusBar()->showMessage("Printing");
    window.retranslateUi();
    EXPECT_EQ(window.statusBar()->currentMessage(), "Ready");
    EXPECT_EQ(window.saveAction()->text(), "&Save");
}

TEST_F(ReportWindow, LoadShowsTheReportWithFormatPicturesWhateverTheWorkingFolder)
{
    const QString previous = QDir::currentPath();
    // The output folder holds none of the pictures. Relative names such as picture.png can
    // therefore only be found through the format folder, not through the working folder.
    QDir::setCurrent(out.path());
    EXPECT_TRUE(window.loadReport(&report));
    QDir::setCurrent(previous);

    QTextDocument* document = window.textView()->document();
    EXPECT_TRUE(document->toPlainText().contains("Collapse report"));
    EXPECT_TRUE(document->toPlainText().contains("Pressure in " + unitText));
    EXPECT_EQ(shownImage(document, "picture.png").size(), QSize(37, 23));
    EXPECT_EQ(shownImage(document, "header.png").size(), QSize(240, 60));
    EXPECT_FALSE(document->isModified());
    // The cursor has to be at the start after loading, because findText() searches onwards from
    // the cursor.
    EXPECT_EQ(window.textView()->textCursor().position(), 0);
    EXPECT_EQ(window.reportData(), &report);

    window.resize(900, 700);
    window.show();
    const QImage screenshot = saveScreenshot(&window, "report_window");
    // A blank window would show only a few colours, so this is a rough check that the report was
    // really drawn.
    EXPECT_GT(colourCount(screenshot), 3);
    window.hide();

    // A report file that cannot be read leaves the view empty.
    QFile::remove(report.htmlReportFile());
    EXPECT_TRUE(window.loadReport(&report));
    EXPECT_TRUE(document->toPlainText().trimmed().isEmpty());
    EXPECT_TRUE(Outside::messages.isEmpty());
}

TEST_F(ReportWindow, SaveAsOffersTheFiltersOfTheApplication)
{
    struct Case {
        const char* application;
        const char* filters;
    };
    const Case cases[] = {
        {"zelk", "Web Page, complete(*.html);;Rich Text Format, (*.rtf)"},
        {"vorn", "Rich Text Format, (*.rtf);;Web Page, complete(*.html);;pdf file (*.pdf)"},
    };
    QString offered;
    clv::FileDialog::Platform platform;
    // A lambda without captures can still use a static variable. The static pointer leads it to
    // this test's local string and has to be set before the dialog is first called.
    static QString* seen;
    seen = &offered;
    platform.getSaveFileName = [](QWidget*, const QString& caption, const QString& directory, const QString& filter,
                                  QString*) {
        *seen = caption + " | " + directory + " | " + filter;
        // An empty file name is how Qt's save dialog reports that the user cancelled.
        return QString();
    };
    clv::FileDialog::setPlatform(platform);
    window.loadReport(&report);
    const QString home = clf::Settings::instance()->homePath();
    for (const Case& c : cases) {
        // The filters and their order follow the application name at the time of the call, so the
        // same window offers PDF under "vorn" but not under "zelk".
        QCoreApplication::setApplicationName(c.application);
        // Cancelled: nothing is written.
        EXPECT_FALSE(window.saveAs()) << c.application;
        EXPECT_EQ(offered, "Save file | " + home + " | " + c.filters) << c.application;
        // Save without a file name is Save As.
        offered.clear();
        EXPECT_FALSE(window.save()) << c.application;
        EXPECT_EQ(offered, "Save file | " + home + " | " + c.filters) << c.application;
    }
    EXPECT_TRUE(Outside::opened.isEmpty());
    EXPECT_TRUE(Outside::messages.isEmpty());
}

TEST_F(ReportWindow, SaveAsWritesByTheChosenFilter)
{
    window.loadReport(&report);
    // The answers are used in order, one for each saveAs() below. The names have no suffix, so it
    // has to come from the chosen filter: "report" with "*.html" becomes report.html.
    ScriptedDialogs::install({
        {path("report"), "Web Page, complete(*.html)"},
        {path("summary"), "Rich Text Format, (*.rtf)"},
        {path("notes"), "Text (*.txt)"},
    });
    EXPECT_TRUE(window.saveAs());
    EXPECT_TRUE(QFile::exists(path("report.html")));
    EXPECT_TRUE(QFileInfo(path("report_files")).isDir());

    EXPECT_TRUE(window.saveAs());
    EXPECT_TRUE(reporttest::fileBytes(path("summary.rtf")).startsWith("{\\rtf1"));
    EXPECT_EQ(report.format(), int(clf::ReportData::Rtf));
    // The list holds only the RTF file although the web page was saved before it: an RTF export is
    // opened afterwards, a web page is not.
    EXPECT_EQ(Outside::opened, QStringList({path("summary.rtf")}));

    // The third answer's filter names a type that the window does not write. The suffix taken from
    // it, "txt", appears in the message and no file is created.
    EXPECT_FALSE(window.saveAs());
    EXPECT_EQ(Outside::messages, QStringList({"Invalid file type: txt"}));
    EXPECT_EQ(Outside::messageTypes, QList<int>({clf::Application::Information}));
    EXPECT_FALSE(QFile::exists(path("notes.txt")));
    // Exports leave the file name to the PDF.
    EXPECT_TRUE(window.fileName().isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ReportWindow, WebPageCompleteCopiesPicturesAndStyleSheetsAndPointsAtThem)
{
    // The upper-case suffix checks that pictures are recognised whatever the case of their ending.
    reporttest::writePng(format + "LOGO.PNG", 5, 5);
    reporttest::writeBytes(format + "notes.txt", "not copied");
    // A folder whose name ends like a picture's must not make the export fail.
    QDir().mkpath(format + "sub.png");
    window.loadReport(&report);

    ASSERT_TRUE(window.saveFile(path("report.html")));
    QStringList copied = QDir(path("report_files")).entryList(QDir::Files);
    copied.sort();
    EXPECT_EQ(copied, QStringList({"LOGO.PNG", "footer.png", "header.png", "picture.png", "report.css"}));
    const QString page = QString::fromUtf8(reporttest::fileBytes(path("report.html")));
    EXPECT_TRUE(page.contains("charset=utf-8")) << page.toStdString();
    EXPECT_TRUE(page.contains("Pressure in " + unitText));
    // The two counts belong together. The first finds three pictures, the header, the sample
    // picture and the footer; the second shows that all three now point into the companion folder
    // and none kept its bare name.
    EXPECT_EQ(page.count("<img src=\""), 3);
    EXPECT_EQ(page.count("<img src=\"report_files/"), 3);
    EXPECT_TRUE(Outside::opened.isEmpty());
    EXPECT_TRUE(window.fileName().isEmpty());

    // A name without a dot is its own base.
    ASSERT_TRUE(window.saveFile(path("plain")));
    EXPECT_TRUE(QFileInfo(path("plain_files/picture.png")).isFile());
    EXPECT_EQ(QString::fromUtf8(reporttest::fileBytes(path("plain"))).count("<img src=\"plain_files/"), 3);

    // A second save of the name reuses the folder and replaces its copies.
    reporttest::writePng(format + "picture.png", 11, 13);
    // The page is removed so that its presence afterwards proves the second save wrote it. The
    // picture changes from 37 by 23 to 11 by 13 for the same reason: an old copy left in the
    // folder would show the old size.
    QFile::remove(path("report.html"));
    ASSERT_TRUE(window.saveFile(path("report.html")));
    EXPECT_TRUE(QFile::exists(path("report.html")));
    EXPECT_EQ(QImage(path("report_files/picture.png")).size(), QSize(11, 13));
    EXPECT_TRUE(Outside::messages.isEmpty());
}

TEST_F(ReportWindow, WebPageThatCannotBeWrittenIsReportedAndNotSaved)
{
    window.loadReport(&report);
    // A plain file takes the name of the companion folder, and below a folder takes the name of
    // the page. Both block the write without relying on file permissions, which would not stop a
    // test run by an administrator.
    reporttest::writeBytes(path("a_files"), "in the way");
    QDir().mkpath(path("b.html"));
    struct Case {
        const char* name;
        const char* page;
        const char* reported; // the file the message names
    };
    // The message names the item that failed. For a.html and missing/c.html that is the companion
    // folder, and for b.html, whose companion folder can be made, it is the page itself.
    const Case cases[] = {
        {"companion folder is a file", "a.html", "a_files"},
        {"page is a folder", "b.html", "b.html"},
        {"missing folder", "missing/c.html", "missing/c_files"},
    };
    for (const Case& c : cases) {
        Outside::messages.clear();
        EXPECT_FALSE(window.saveFile(path(c.page))) << c.name;
        EXPECT_EQ(Outside::messages,
                  QStringList({"File " + QDir::toNativeSeparators(path(c.reported)) + " could not be saved."}))
            << c.name;
        EXPECT_FALSE(QFileInfo(path(c.page)).isFile()) << c.name;
        // The wait cursor has to be taken back on the failing paths too, or it would stay over the
        // whole application.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.name;
    }
    // A missing parent folder is reported and not created on the way.
    EXPECT_FALSE(QDir(path("missing")).exists());
    EXPECT_EQ(Outside::messageTypes.last(), clf::Application::Warning);
    // The empty name is the dialog's own message.
    Outside::messages.clear();
    EXPECT_FALSE(window.saveWebPage(QString()));
    EXPECT_EQ(Outside::messages, QStringList({"You must specify a file name."}));
    EXPECT_TRUE(Outside::opened.isEmpty());
}

TEST_F(ReportWindow, PdfIsWrittenOpenedAndBecomesTheFileThatSaveWrites)
{
    window.loadReport(&report);
    // Marked as modified by hand, so that the check below shows the save cleared the mark and not
    // that it was never set.
    window.textView()->document()->setModified(true);
    // The upper-case ending shows that the suffix selects the format whatever its case, and that
    // the name is kept as given.
    ASSERT_TRUE(window.saveFile(path("out.PDF")));
    EXPECT_TRUE(isPdf(path("out.PDF")));
    EXPECT_EQ(Outside::opened, QStringList({path("out.PDF")}));
    EXPECT_EQ(window.fileName(), path("out.PDF"));
    EXPECT_TRUE(window.isPdfCurrent());
    EXPECT_FALSE(window.textView()->document()->isModified());
    // With out.PDF as the only entry, no temporary file from the writing is left behind.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList({"out.PDF"}));
    // Written beside the target first, it still gets a new file's permissions.
    EXPECT_TRUE(QFile::permissions(path("out.PDF")).testFlag(QFileDevice::ReadOther));

    // Save writes the same file again, without a dialog.
    QFile::remove(path("out.PDF"));
    ASSERT_TRUE(window.save());
    EXPECT_TRUE(isPdf(path("out.PDF")));
    EXPECT_TRUE(ScriptedDialogs::captions.isEmpty());
    EXPECT_EQ(Outside::opened.size(), 2);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ReportWindow, PdfThatCannotBeWrittenKeepsTheFileNameAndTheOldFile)
{
    window.loadReport(&report);
    ASSERT_TRUE(window.saveFile(path("kept.pdf")));
    const QByteArray kept = reporttest::fileBytes(path("kept.pdf"));
    Outside::opened.clear();
    // A folder under the target's name makes the second case fail at the target itself, while the
    // first case fails because its parent folder is missing.
    QDir().mkpath(path("folder.pdf"));

    for (const QString& target : {path("missing/out.pdf"), path("folder.pdf")}) {
        Outside::messages.clear();
        EXPECT_FALSE(window.saveFile(target)) << target.toStdString();
        EXPECT_EQ(Outside::messages,
                  QStringList({"File " + QDir::toNativeSeparators(target) + " could not be saved."}));
        EXPECT_TRUE(Outside::opened.isEmpty());
        // A failed save must leave the window on its last good PDF, so a later save() still writes
        // to kept.pdf.
        EXPECT_EQ(window.fileName(), path("kept.pdf"));
        EXPECT_TRUE(window.isPdfCurrent());
    }
    EXPECT_EQ(reporttest::fileBytes(path("kept.pdf")), kept);
    // No partial file beside the target.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList({"kept.pdf"}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ReportWindow, PrintingWritesThePdfOnlyBeforeTheFirstDialog)
{
    window.loadReport(&report);
    // printTo is empty here, so the dialog is cancelled. The window's own PDF in the format folder
    // is there all the same, because it is written before the dialog is shown.
    window.filePrint();
    const QString result = format + "result.pdf";
    EXPECT_TRUE(isPdf(result));
    EXPECT_TRUE(Outside::opened.isEmpty()) << "the window's own PDF is no file the user chose";
    EXPECT_EQ(Outside::printDialogs, 1);
    EXPECT_EQ(window.fileName(), result);

    // Accepted, the dialog's printer gets the document, and the file the
    // user chose is the one opened; no second PDF of the window's.
    const QByteArray kept = reporttest::fileBytes(result);
    Outside::printTo = path("printed.pdf");
    window.filePrint();
    EXPECT_EQ(Outside::printDialogs, 2);
    EXPECT_TRUE(isPdf(path("printed.pdf")));
    EXPECT_EQ(Outside::opened, QStringList({path("printed.pdf")}));
    EXPECT_EQ(reporttest::fileBytes(result), kept);
    EXPECT_EQ(window.fileName(), result);

    // A new report changes the document: the next print writes it again.
    window.loadReport(&report);
    EXPECT_FALSE(window.isPdfCurrent());
    Outside::printTo.clear();
    window.filePrint();
    EXPECT_TRUE(window.isPdfCurrent());
    // Still one, from the accepted print above: the third dialog was cancelled, so nothing more
    // was opened.
    EXPECT_EQ(Outside::opened.size(), 1);
    EXPECT_EQ(Outside::printDialogs, 3);
}

TEST_F(ReportWindow, PrintToAFileThatCannotBeWrittenIsReportedAndNotOpened)
{
    window.loadReport(&report);
    // The dialog is accepted, but its target folder does not exist. The failure therefore shows up
    // only while printing, after the dialog has closed.
    Outside::printTo = path("missing/printed.pdf");
    window.filePrint();
    EXPECT_EQ(Outside::printDialogs, 1);
    EXPECT_EQ(Outside::messages,
              QStringList({"File " + QDir::toNativeSeparators(path("missing/printed.pdf")) + " could not be saved."}));
    EXPECT_TRUE(Outside::opened.isEmpty());
}

TEST_F(ReportWindow, RtfIsGeneratedFromTheReportDataOrReportedAsNotSaved)
{
    // Before any report: nothing to generate from.
    EXPECT_FALSE(window.saveRtf(path("early.rtf")));
    EXPECT_EQ(Outside::messages,
              QStringList({"File " + QDir::toNativeSeparators(path("early.rtf")) + " could not be saved."}));
    EXPECT_FALSE(QFile::exists(path("early.rtf")));

    window.loadReport(&report);
    Outside::messages.clear();
    ASSERT_TRUE(window.saveFile(path("report.Rtf")));
    const QByteArray rtf = reporttest::fileBytes(path("report.Rtf"));
    EXPECT_TRUE(rtf.contains("Collapse report"));
    // The superscript two is outside ASCII and is written as an RTF escape with its code b2 in
    // hex.
    EXPECT_TRUE(rtf.contains("Pressure in kN/m\\'b2 (kPa)"));
    EXPECT_EQ(Outside::opened, QStringList({path("report.Rtf")}));
    // The export generates the report again but must not ask the user for the report's options.
    EXPECT_EQ(report.optionsAsked, 0);

    // The content fails or the folder is missing: reported, nothing opened.
    report.content = [](ScriptedReport&) { throw std::runtime_error("short grid"); };
    Outside::opened.clear();
    Outside::messages.clear();
    EXPECT_FALSE(window.saveFile(path("failed.rtf")));
    EXPECT_FALSE(QFile::exists(path("failed.rtf")));
    EXPECT_TRUE(Outside::messages.contains("File " + QDir::toNativeSeparators(path("failed.rtf")) +
                                           " could not be saved."));
    // The content is made valid again, so the missing folder is the only reason left for the next
    // failure.
    report.content = writeSample;
    EXPECT_FALSE(window.saveFile(path("missing/report.rtf")));
    EXPECT_TRUE(Outside::opened.isEmpty());
    EXPECT_TRUE(window.fileName().isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ReportWindow, FindSelectsEachMatchThenReportsTextNotFound)
{
    window.loadReport(&report);
    // The search starts at the top, where loadReport() left the cursor. The first call selects
    // "vover line", and the second goes on from there to "Vover Line".
    window.findText("VOVER line");
    EXPECT_EQ(selected(), "vover line");
    const int first = window.textView()->textCursor().selectionStart();
    window.findText("vover line");
    EXPECT_EQ(selected(), "Vover Line");
    const int second = window.textView()->textCursor().selectionStart();
    EXPECT_GT(second, first);
    EXPECT_TRUE(Outside::messages.isEmpty());
    // There is no third match, and the search does not start over at the top: it reports that and
    // leaves the second match selected.
    window.findText("vover line");
    EXPECT_EQ(Outside::messages, QStringList({"Text not found."}));
    EXPECT_EQ(Outside::messageTypes, QList<int>({clf::Application::Warning}));
    EXPECT_EQ(window.textView()->textCursor().selectionStart(), second);
    // Whole words are not required.
    window.textView()->moveCursor(QTextCursor::Start);
    window.findText("uppor");
    EXPECT_EQ(selected(), "uppor");
}

// Types into the next find dialog, saves its screenshot and presses the
// button, while the answer lives.
std::unique_ptr<WhenShown<clv::FindDialog>> answerFindDialog(const QString& typed, const QString& button,
                                                             const QString& screenshot)
{
    // The values are captured by copy because the function runs later, when the dialog appears and
    // this helper has already returned. The caller has to create the answer before it opens the
    // dialog and keep it until the dialog has closed.
    return std::make_unique<WhenShown<clv::FindDialog>>([=](clv::FindDialog* dialog) {
        dialog->findChild<QLineEdit*>()->setText(typed);
        if (!screenshot.isEmpty())
            saveScreenshot(dialog, screenshot);
        for (QPushButton* candidate : dialog->findChildren<QPushButton*>()) {
            if (candidate->text() == button)
                candidate->click();
        }
    });
}

TEST_F(ReportWindow, FindDialogSearchesForTheTypedText)
{
    window.loadReport(&report);
    window.show();
    {
        // The inner block limits the life of the answer to one dialog, so it cannot also act on
        // the next one.
        const auto find = answerFindDialog("second", "&Find", "report_find_dialog");
        window.openFindDialog();
    }
    EXPECT_EQ(selected(), "second");
    {
        // "support" does occur in the report, so the unchanged selection shows that Cancel
        // prevented the search and not that the search failed.
        const auto cancel = answerFindDialog("support", "&Cancel", QString());
        window.openFindDialog();
    }
    EXPECT_EQ(selected(), "second");
    EXPECT_TRUE(Outside::messages.isEmpty());
    window.hide();
}

TEST_F(ReportWindow, MaybeSaveAsksOnlyWhenModified)
{
    window.loadReport(&report);
    EXPECT_TRUE(window.maybeSave());
    EXPECT_TRUE(Outside::messages.isEmpty());

    struct Case {
        const char* name;
        int answer;
        bool result;
        bool stillModified;
        bool savedPdf;
    };
    // The last three values are what maybeSave() returns, whether the document is still modified
    // and whether the PDF was written. Only Cancel returns false, which tells the caller to stop;
    // No goes on without writing a file.
    const Case cases[] = {
        {"yes saves to the file name", clf::Application::Yes, true, false, true},
        {"no forgets the changes", clf::Application::No, true, false, false},
        {"cancel keeps them", clf::Application::Cancel, false, true, false},
    };
    // Saving once gives the window a file name, so the Yes case can write there without opening a
    // file dialog.
    ASSERT_TRUE(window.saveFile(path("saved.pdf")));
    for (const Case& c : cases) {
        // Removed in each round, so a file found at the end was written by this case and not by an
        // earlier one.
        QFile::remove(path("saved.pdf"));
        Outside::messages.clear();
        Outside::answers = {c.answer};
        window.textView()->document()->setModified(true);
        EXPECT_EQ(window.maybeSave(), c.result) << c.name;
        EXPECT_EQ(Outside::messages,
                  QStringList({"The report has been modified.\nDo you want to save your changes?"}))
            << c.name;
        EXPECT_EQ(window.textView()->document()->isModified(), c.stillModified) << c.name;
        EXPECT_EQ(QFile::exists(path("saved.pdf")), c.savedPdf) << c.name;
    }
}

TEST_F(ReportWindow, TitleBarCloseHidesTheWindowAndTheProgramRunsOn)
{
    int lastClosed = 0;
    // The connection ends with this object, so the lambda cannot run after lastClosed has gone out
    // of scope.
    QObject context;
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, &context, [&lastClosed] { ++lastClosed; });
    window.loadReport(&report);
    window.show();
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(window.isHidden());
    EXPECT_TRUE(Outside::messages.isEmpty());
    // Events still waiting are handled first; otherwise a late signal would be missed and the zero
    // would prove nothing.
    QApplication::processEvents();
    EXPECT_EQ(lastClosed, 0);

    // Modified and cancelled: the window stays.
    window.show();
    window.textView()->document()->setModified(true);
    // Exactly one Cancel is scripted and close() uses it up. If closeAction asks again below, the
    // box gives the default Ok and the window hides.
    Outside::answers = {clf::Application::Cancel};
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    window.closeAction()->trigger();
    EXPECT_TRUE(window.isHidden());
    // The window lives on for the next report.
    EXPECT_TRUE(window.loadReport(&report));
}

TEST_F(ReportWindow, HelpOpensTheBuildersTopicOnceAReportIsLoaded)
{
    // Before a report is loaded there is no topic to ask for, so help does nothing and does not
    // fail.
    window.help();
    EXPECT_TRUE(Outside::help.isEmpty());
    window.loadReport(&report);
    window.helpAction()->trigger();
    EXPECT_EQ(Outside::help, QStringList({"sec:report", QCoreApplication::applicationDirPath() +
                                                            "/../doc/end-user/vorn/latex/rubyFile.txt"}));
}

// The outside tools: what a PDF reader and a browser make of the files.
TEST_F(ReportWindow, PopplerReadsAnA4PdfWithTheHeading)
{
    REQUIRE_TOOL(pdfinfo, "poppler-utils")
    REQUIRE_TOOL(pdftotext, "poppler-utils")
    window.loadReport(&report);
    ASSERT_TRUE(window.saveFile(path("report.pdf")));
    const QString info = QString::fromUtf8(run(pdfinfoPath, {path("report.pdf")}));
    EXPECT_TRUE(info.contains("(A4)")) << info.toStdString();
    // The "-" makes pdftotext write to standard output, where run() can collect it, instead of to
    // a text file.
    const QString text = QString::fromUtf8(run(pdftotextPath, {path("report.pdf"), "-"}));
    EXPECT_TRUE(text.contains("Collapse report")) << text.toStdString();
    EXPECT_TRUE(text.contains("Pressure in " + unitText)) << text.toStdString();
}

TEST_F(ReportWindow, BrowserFindsEveryPictureOfTheWebPageInItsFolder)
{
    REQUIRE_HTML5LIB(python)
    REQUIRE_TOOL(identify, "imagemagick")
    window.loadReport(&report);
    ASSERT_TRUE(window.saveFile(path("report.html")));

    // Without an encoding given, the parser takes the one the page names.
    const QJsonObject parsed = reporttest::parsedHtml(python, path("report.html"));
    EXPECT_TRUE(parsed.value("text").toString().contains("Pressure in " + unitText));
    QStringList sources;
    for (const QJsonObject& img : reporttest::elementsNamed(parsed, "img"))
        sources << img.value("src").toString();
    // The list is in page order, so it also checks that the header comes first and the footer
    // last.
    EXPECT_EQ(sources, QStringList({"report_files/header.png", "report_files/picture.png", "report_files/footer.png"}));
    // These are the sizes that SetUp wrote, in the form that the identify call below prints:
    // format, width, height.
    const QMap<QString, QString> sizes{{"header.png", "PNG 240 60"},
                                       {"picture.png", "PNG 37 23"},
                                       {"footer.png", "PNG 120 30"}};
    for (const QString& source : sources) {
        ASSERT_TRUE(QFileInfo(path(source)).isFile()) << source.toStdString();
        // section('/', 1) drops the folder, so "report_files/header.png" looks up "header.png" and
        // expects "PNG 240 60".
        EXPECT_EQ(run(identifyPath, {"-format", "%m %w %h", path(source)}), sizes.value(source.section('/', 1)));
    }
}

} // namespace
