/*
 * Shows an HTML report and saves it as PDF, RTF or web page, the ending of the file name deciding
 * which. Only writePdf records a file name, clears the document's modified flag and marks the PDF
 * as current; an edit or a load makes the PDF stale again, and filePrint then renews it before it
 * asks for a printer. Failed writes go through couldNotSave. The calls to the desktop viewer, the
 * print dialog and the help can be replaced through one shared set of services.
 */
#include "clv/window/ReportViewWindow.h"

#include "clv/dialogs/FileDialog.h"
#include "clv/dialogs/FindDialog.h"
#include "clv/window/Form.h"
#include "clv/window/ReportViewTextEdit.h"
#include "kernel/Application.h"
#include "report/ReportData.h"
#include "platform/system/FileOutput.h"
#include "platform/system/System.h"
#include "kernelObj/Product.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryFile>
#include <QTextCursor>
#include <QTextDocument>

namespace clv {

namespace {

// Not through QDesktopServices: the application handles "file" links
// itself, as projects to open.
bool desktopOpenFile(const QString& path)
{
    return platform::openWithSystemViewer(path);
}

bool qtPrintDialog(QPrinter* printer, QWidget* parent)
{
    QPrintDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

// Shared by all report windows. An entry left null means that the built-in function is used.
ReportViewWindow::Services services;

// The wait cursor while a file is written, restored on every exit.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Without an application object no box can be shown, and the caller's batchAnswer stands for the
// user's choice.
int messageBox(const QString& text, int type, int buttons, int batchAnswer)
{
    if (!clf::Application::exists())
        return batchAnswer;
    return clf::Application::instance()->messageBox(text, type, buttons, clf::Application::NoButton, batchAnswer);
}

// QPdfEngine writes this mark last; a file without it was cut short.
bool isWholePdf(const QString& path)
{
    QFile file(path);
    // The size test also keeps the seek below from going before the start of the file.
    if (!file.open(QIODevice::ReadOnly) || file.size() < 16)
        return false;
    // The last 16 bytes leave room for line ends around the mark: a file of 5000 bytes is read
    // from byte 4984.
    file.seek(file.size() - 16);
    return file.read(16).contains("%%EOF");
}

// Replaces the target by a finished file, which takes the target's
// permissions (a temporary file is the owner's alone).
bool replaceFile(const QString& finished, const QString& target)
{
    return platform::replaceWith(finished, target);
}

bool writeWhole(const QString& path, const QByteArray& bytes)
{
    return platform::saveFile(path, bytes);
}

} // namespace

void ReportViewWindow::setServices(const Services& replacement)
{
    services = replacement;
}

ReportViewWindow::ReportViewWindow(QWidget* parent)
    : QMainWindow(parent)
{
    // Leaves this window out of Qt's count of open windows: closing it does not quit the
    // application, and leaving it open does not keep the application running.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The default PDF is written into this folder, so it has to exist before the first save or
    // print.
    QDir().mkpath(clf::ReportData::formatFolder());
    textView_ = new ReportViewTextEdit(this);
    textView_->setReadOnly(true);
    setCentralWidget(textView_);
    createActions();
    createMenus();
    statusBar()->showMessage(tr("Ready"));
    connect(textView_->document(), &QTextDocument::contentsChanged, this, &ReportViewWindow::documentWasModified);
    fileName_.clear();
    textView_->document()->setModified(false);
    // Comes last because it sets the texts of actions and menus that createActions and createMenus
    // made without any.
    retranslateUi();
}

void ReportViewWindow::createActions()
{
    saveAct = new QAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QString(), this);
    connect(saveAct, &QAction::triggered, this, &ReportViewWindow::save);
    saveAsAct = new QAction(this);
    connect(saveAsAct, &QAction::triggered, this, &ReportViewWindow::saveAs);
    printAct = new QAction(QIcon::fromTheme(QStringLiteral("document-print"),
                                            style()->standardIcon(QStyle::SP_FileIcon)),
                           QString(), this);
    printAct->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_P));
    connect(printAct, &QAction::triggered, this, &ReportViewWindow::filePrint);
    closeAct = new QAction(this);
    // Hiding sends no close event, so maybeSave is not run here and the report stays loaded.
    connect(closeAct, &QAction::triggered, this, &QWidget::hide);
    findAct = new QAction(this);
    findAct->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_F));
    connect(findAct, &QAction::triggered, this, &ReportViewWindow::openFindDialog);
    helpAct = new QAction(style()->standardIcon(QStyle::SP_DialogHelpButton), QString(), this);
    helpAct->setShortcut(QKeySequence(Qt::Key_F1));
    connect(helpAct, &QAction::triggered, this, &ReportViewWindow::help);
}

void ReportViewWindow::createMenus()
{
    fileMenu = menuBar()->addMenu(QString());
    fileMenu->addAction(saveAct);
    fileMenu->addAction(saveAsAct);
    fileMenu->addSeparator();
    fileMenu->addAction(printAct);
    fileMenu->addSeparator();
    fileMenu->addAction(closeAct);
    editMenu = menuBar()->addMenu(QString());
    editMenu->addAction(findAct);
    helpMenu = menuBar()->addMenu(QString());
    helpMenu->addAction(helpAct);
}

// Holds the translated texts in one place, so that calling it again after a change of language
// renews them without building the actions or menus anew.
void ReportViewWindow::retranslateUi()
{
    setWindowTitle(tr("Report View"));
    statusBar()->showMessage(tr("Ready"));
    saveAct->setText(tr("&Save"));
    saveAct->setShortcut(QKeySequence(tr("Ctrl+S")));
    saveAct->setStatusTip(tr("Save the document to disk"));
    saveAsAct->setText(tr("Save &As..."));
    saveAsAct->setStatusTip(tr("Save the document under a new name"));
    printAct->setText(tr("&Print..."));
    closeAct->setText(tr("&Close Report View"));
    closeAct->setStatusTip(tr("Close Report View"));
    findAct->setText(tr("&Find..."));
    helpAct->setText(tr("Help"));
    fileMenu->setTitle(tr("&File"));
    editMenu->setTitle(tr("&Edit"));
    helpMenu->setTitle(tr("&Help"));
}

// Keeps the pointer for later RTF saves and for the help, so the data must outlive its use here.
// Null data or a file that cannot be opened leaves the view empty, and the result is still true.
bool ReportViewWindow::loadReport(clf::ReportData* reportData)
{
    reportData_ = reportData;
    textView_->clear();
    textView_->setReadOnly(true);
    // Must come before setHtml, since the pictures named in the HTML are looked up along these
    // paths.
    textView_->setFormatSearchPaths();
    if (reportData_) {
        QFile file(reportData_->htmlReportFile());
        if (file.open(QIODevice::ReadOnly))
            textView_->setHtml(QString::fromUtf8(file.readAll()));
    }
    textView_->moveCursor(QTextCursor::Start);
    // Loading is not an edit: with the flag cleared, maybeSave has nothing to ask about. The
    // change of content has meanwhile marked the PDF as stale.
    textView_->document()->setModified(false);
    return true;
}

bool ReportViewWindow::save()
{
    // The name is empty until writePdf has succeeded once, so until then Save behaves like Save
    // As.
    if (fileName_.isEmpty())
        return saveAs();
    return saveFile(fileName_);
}

bool ReportViewWindow::saveAs()
{
    const QStringList filters =
        clf::product().reportWebAndRichTextOnly ? QStringList{QStringLiteral("Web Page, complete(*.html)"), QStringLiteral("Rich Text Format, (*.rtf)")}
             : QStringList{QStringLiteral("Rich Text Format, (*.rtf)"), QStringLiteral("Web Page, complete(*.html)"),
                           QStringLiteral("pdf file (*.pdf)")};
    const QByteArray filter = filters.join(QStringLiteral(";;")).toUtf8();
    FileDialog dialog(nullptr, "Save file", filter.constData(), nullptr);
    QString name = dialog.getSaveFileName();
    const QString suffix = dialog.selectedSuffix();
    if (name.isEmpty())
        return false;
    if (suffix != QLatin1String("html") && suffix != QLatin1String("rtf") && suffix != QLatin1String("pdf")) {
        messageBox(tr("Invalid file type: ") + suffix, clf::Application::Information, clf::Application::Ok,
                   clf::Application::Ok);
        return false;
    }
    // The ending is added only when it is missing: "report" with suffix pdf becomes "report.pdf",
    // "report.PDF" stays, and "report.html" becomes "report.html.pdf".
    if (!name.endsWith(QLatin1Char('.') + suffix, Qt::CaseInsensitive))
        name += QLatin1Char('.') + suffix;
    return saveFile(name);
}

// Any ending other than .pdf and .rtf is written as a web page, so "report.htm" is one too.
bool ReportViewWindow::saveFile(const QString& fileName)
{
    WaitCursor cursor;
    if (fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return doGeneratePdf(fileName);
    if (fileName.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive))
        return saveRtf(fileName);
    return saveWebPage(fileName);
}

bool ReportViewWindow::doGeneratePdf(const QString& fileName)
{
    const QString target =
        fileName.isEmpty() ? clf::ReportData::formatFolder() + QStringLiteral("result.pdf") : fileName;
    if (!writePdf(target))
        return false;
    // The result is not looked at: the file is saved even if no viewer starts.
    openWithDesktop(target);
    return true;
}

// Lays the shown document out for A4, prints it to a temporary file and puts that in the target's
// place only once it is whole. The document is borrowed from the view, so its page size is changed
// just for the printing.
bool ReportViewWindow::writePdf(const QString& target)
{
    QTextDocument* document = textView_->document();

    QPrinter printer(QPrinter::ScreenResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QSizeF savedPageSize = document->pageSize();
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    // Converts the page from printer pixels to the view's logical pixels. For example, a width of
    // 794 at 96 dpi becomes 794 * 120 / 96 = 992.5 on a view of 120 dpi.
    document->setPageSize(QSizeF(page.width() * logicalDpiX() / printer.logicalDpiX(),
                                 page.height() * logicalDpiY() / printer.logicalDpiY()));

    // Printed beside the target first, so that a failed print leaves the
    // previous file as it was.
    QTemporaryFile partial(platform::finishingFolder(target) + QStringLiteral("/XXXXXX.pdf.part"));
    bool written = partial.open();
    if (written) {
        // Opening has created the file and fixed its unique name; it is closed again so that the
        // printer can write to that path itself.
        partial.close();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(partial.fileName());
        // Raised only after the page size was worked out above, which relies on the pixel size and
        // dpi of the same resolution.
        printer.setResolution(1200);
        document->print(&printer);
        // The order matters: the target is replaced only after the printer reports no error and
        // the end mark has been found.
        written = printer.printerState() != QPrinter::Error && isWholePdf(partial.fileName()) &&
                  replaceFile(partial.fileName(), target);
        // After a success the temporary object must not delete anything more; after a failure it
        // still removes the unfinished file.
        if (written)
            partial.setAutoRemove(false);
    }
    // Restored before either return, or the view would go on showing the text laid out in A4
    // pages.
    document->setPageSize(savedPageSize);
    if (!written)
        return couldNotSave(target);

    fileName_ = target;
    document->setModified(false);
    pdfCurrent_ = true;
    return true;
}

// Without report data there is nothing to generate from, and the save ends with the same message
// as a failed write.
bool ReportViewWindow::saveRtf(const QString& fileName)
{
    // The RTF is written from the report data, not from the text shown.
    if (!reportData_ || !reportData_->generate(clf::ReportData::Rtf, fileName, false))
        return couldNotSave(fileName);
    openWithDesktop(fileName);
    return true;
}

// Writes the pictures and style sheets into a companion folder first and the page last, so that a
// page is written only after its files are in place. The first failure ends the save, and copies
// already made stay.
bool ReportViewWindow::saveWebPage(const QString& fileName)
{
    if (fileName.isEmpty()) {
        messageBox(tr("You must specify a file name."), clf::Application::Information, clf::Application::Ok,
                   clf::Application::Ok);
        return false;
    }
    const QFileInfo page(fileName);
    const QString name = page.fileName();
    // Only the last dot counts: "report.v2.html" gives "report.v2_files", and a name without a dot
    // is used whole.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString companion = (dot < 0 ? name : name.left(dot)) + QStringLiteral("_files");
    const QDir folder = page.absoluteDir();
    const QString companionPath = folder.absoluteFilePath(companion);
    // A folder left by an earlier save of the name is reused.
    if (!folder.exists() || !(QFileInfo(companionPath).isDir() || folder.mkdir(companion)))
        return couldNotSave(companionPath);

    // Takes only files lying directly in the format folder; those in its sub-folders are not
    // copied.
    const QDir format(clf::ReportData::formatFolder());
    // The pattern match ignores case: "*.png" takes "LOGO.PNG" too.
    for (const QString& entry : format.entryList(QDir::Files)) {
        const QString lower = entry.toLower();
        if (!lower.endsWith(QLatin1String(".png")) && !lower.endsWith(QLatin1String(".css")))
            continue;
        QFile source(format.absoluteFilePath(entry));
        const QString copy = companionPath + QLatin1Char('/') + entry;
        // An unreadable source is reported under the name of the copy that could not be made.
        if (!source.open(QIODevice::ReadOnly) || !writeWhole(copy, source.readAll()))
            return couldNotSave(copy);
    }

    QString html = textView_->document()->toHtml(QByteArrayLiteral("utf-8"));
    // Points the pictures at the copies, relative to the page: logo.png becomes
    // report_files/logo.png for a page saved as report.html. Only this string is changed, not the
    // document in the view.
    html.replace(QStringLiteral("<img src=\""), QStringLiteral("<img src=\"") + companion + QLatin1Char('/'));
    if (!writeWhole(fileName, html.toUtf8()))
        return couldNotSave(fileName);
    return true;
}

// The result is always false, so that a caller can report the failure and return it in one
// statement.
bool ReportViewWindow::couldNotSave(const QString& fileName)
{
    // The project writer's text, so that the user meets one message for it.
    messageBox(QCoreApplication::translate("clf::Project", "File %1 could not be saved.")
                   .arg(QDir::toNativeSeparators(fileName)),
               clf::Application::Warning, clf::Application::Ok, clf::Application::Ok);
    return false;
}

bool ReportViewWindow::openWithDesktop(const QString& path)
{
    auto* open = services.openFile ? services.openFile : desktopOpenFile;
    return open(path);
}

// Printing goes on even when renewing the PDF fails; writePdf has then already told the user.
void ReportViewWindow::filePrint()
{
    // The PDF that Save writes again is kept current, but not opened: the
    // viewer gets the file the user chooses in the print dialog, if any.
    if (!pdfCurrent_)
        writePdf(fileName_.isEmpty() ? clf::ReportData::formatFolder() + QStringLiteral("result.pdf") : fileName_);
    // A printer of its own, so that the choices made in the dialog do not mix with the settings
    // used for the PDF.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    auto* ask = services.printDialog ? services.printDialog : qtPrintDialog;
    if (!ask(&printer, this))
        return;
    textView_->document()->print(&printer);
    // Printed to a file ("Print to File (PDF)"): the file written is opened.
    const QString printed = printer.outputFileName();
    // No file name means that the pages went to a real printer, and there is nothing to check or
    // open.
    if (printed.isEmpty())
        return;
    // The end mark is a matter of PDF alone; a file in another format passes this test unread.
    const bool whole = printer.outputFormat() != QPrinter::PdfFormat || isWholePdf(printed);
    if (printer.printerState() == QPrinter::Error || !QFileInfo(printed).isFile() || !whole) {
        couldNotSave(printed);
        return;
    }
    openWithDesktop(printed);
}

// Runs on every change of content, including the clearing and filling done by loadReport, and not
// just on edits by the user.
void ReportViewWindow::documentWasModified()
{
    pdfCurrent_ = false;
}

void ReportViewWindow::openFindDialog()
{
    QString text;
    FindDialog dialog(&text, this);
    if (dialog.exec() == QDialog::Accepted)
        findText(text);
}

// The search runs forward from the cursor. A match becomes the new selection, so searching for the
// same text again finds the next one; it does not wrap round to the start.
void ReportViewWindow::findText(const QString& text)
{
    const QTextCursor found = textView_->document()->find(text, textView_->textCursor());
    if (found.isNull()) {
        messageBox(tr("Text not found."), clf::Application::Warning, clf::Application::Ok, clf::Application::Ok);
        return;
    }
    textView_->setTextCursor(found);
    textView_->ensureCursorVisible();
}

// The topic comes from the loaded report, so nothing happens before one is loaded. A replaced help
// service goes before the current form; with neither, the call ends quietly.
void ReportViewWindow::help()
{
    if (!reportData_)
        return;
    const QString program =
        clf::Application::exists() ? clf::Application::instance()->applicationDirPath()
                                   : QCoreApplication::applicationDirPath();
    const QString key = reportData_->helpLatexTagName();
    const QString indexFile = program + QStringLiteral("/../doc/end-user/vorn/latex/rubyFile.txt");
    if (services.helpAtTopic)
        services.helpAtTopic(key, indexFile);
    else if (Form::currentForm)
        Form::currentForm->helpAtTopic(key, indexFile);
}

// True means that the window may close. Where no box can be shown the answer is No, which lets it
// close without saving.
bool ReportViewWindow::maybeSave()
{
    if (!textView_->document()->isModified())
        return true;
    const int answer = messageBox(tr("The report has been modified.\nDo you want to save your changes?"),
                                  clf::Application::Warning,
                                  clf::Application::Yes | clf::Application::No | clf::Application::Cancel,
                                  clf::Application::No);
    // Passes on the result of the save, so a cancelled file dialog or a failed write keeps the
    // window open.
    if (answer == clf::Application::Yes)
        return save();
    if (answer == clf::Application::Cancel)
        return false;
    // The changes are given up but the text stays in the view; clearing the flag stops the same
    // question from coming at the next close.
    textView_->document()->setModified(false);
    return true;
}

void ReportViewWindow::closeEvent(QCloseEvent* event)
{
    if (maybeSave())
        event->accept();
    else
        event->ignore();
}

} // namespace clv
