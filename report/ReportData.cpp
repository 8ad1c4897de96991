/*
 * Runs a report generation from the options dialog to the finished file, and makes tables, rows
 * and cells of the chosen format. generate sets format_ and a fresh generator_ before it calls
 * addContent, because the factories choose their class by format_ and the content is collected by
 * the generator. Nothing reaches the target file until generateFile. prepareHeaderAndFooter is a
 * separate step that generate does not call; it fills the format folder with the two pictures
 * whose paths generate passes on.
 */
#include "report/ReportData.h"

#include "report/HtmlGenerator.h"
#include "report/HtmlTableCell.h"
#include "report/HtmlTableData.h"
#include "report/HtmlTableRow.h"
#include "report/ReportOptionsData.h"
#include "report/RtfGenerator.h"
#include "report/RtfTable.h"
#include "report/RtfTableCell.h"
#include "report/RtfTableRow.h"

#include "kernel/Application.h"
#include "kernel/GuiHooks.h"
#include "kernel/Settings.h"
#include "resources/FormatResources.h"
#include "platform/system/FileOutput.h"
#include "kernelObj/Product.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <exception>
#include <memory>

namespace clf {

namespace {

// The wait cursor for the scope of a generation (none in batch runs),
// removed on every exit.
class WaitCursor {
public:
    WaitCursor()
    {
        // Both hooks must be present before the cursor is set, so that a cursor once set can also
        // be removed; set_ records that for the destructor.
        if (!Application::isBatchMode() && guiHooks().setWaitCursor && guiHooks().removeOverrideCursor) {
            guiHooks().setWaitCursor();
            set_ = true;
        }
        // Pending events run here, in batch runs too, before generate has changed format_ or
        // replaced the generator.
        if (Application::exists())
            Application::instance()->processEvents();
    }
    ~WaitCursor()
    {
        if (set_)
            guiHooks().removeOverrideCursor();
    }
    // A copy would carry set_ along and remove the override cursor a second time.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool set_ = false;
};

void showFailure(const std::exception& exception)
{
    if (Application::exists())
        Application::instance()->showException(exception);
}

} // namespace

ReportData::ReportData()
{
    initFormatResources();
    printPreviewFolder_ = printPreviewFolder();
    formatFolder_ = formatFolder();
    htmlReportFile_ = formatFolder_ + QStringLiteral("result.html");
    rtfReportFile_ = formatFolder_ + QStringLiteral("default.rtf");
}

ReportData::~ReportData()
{
    delete generator_;
    delete reportOptions_;
}

void ReportData::setReportOptions(ReportOptionsData* options)
{
    // Without this return, passing the current options again would delete the very object that is
    // then stored.
    if (options == reportOptions_)
        return;
    delete reportOptions_;
    reportOptions_ = options;
}

QString ReportData::printPreviewFolder()
{
    // Without an application object, the system's temporary folder takes the place of the data
    // folder.
    const QString data = Application::exists() ? Application::instance()->applicationDataPath() : QDir::tempPath();
    QDir(data).mkpath(QStringLiteral("PrintPreview"));
    return data + QDir::separator() + QStringLiteral("PrintPreview");
}

QString ReportData::formatFolder()
{
    return printPreviewFolder() + QStringLiteral("/format/");
}

QString ReportData::pictureFolder()
{
    // Static, so that every call answers the same folder; QTemporaryDir removes it when the
    // pointer is destroyed at the process's end.
    static std::unique_ptr<QTemporaryDir> folder;
    if (!folder || !folder->isValid())
        folder = std::make_unique<QTemporaryDir>(printPreviewFolder() + QStringLiteral("/run-XXXXXX"));
    // When no folder can be made under PrintPreview, one in the system's temporary location is
    // tried instead.
    if (!folder->isValid())
        folder = std::make_unique<QTemporaryDir>();
    return folder->path() + QLatin1Char('/');
}

bool ReportData::generate(int format, const QString& fileName, bool askOptions)
{
    if (format != Html && format != Rtf)
        return false;
    if (askOptions && !showOptionsDialog())
        return false;
    // Created after the dialog, so the wait cursor does not show while the user is choosing; its
    // destructor runs on each return below.
    WaitCursor cursor;
    format_ = format;
    const QString header = formatFolder_ + QStringLiteral("header.png");
    const QString footer = formatFolder_ + QStringLiteral("footer.png");
    // The pointer is cleared before the new generator is made: if construction threw, the
    // destructor would otherwise delete the old one twice.
    delete generator_;
    generator_ = nullptr;
    if (format == Html)
        generator_ = new HtmlGenerator;
    else
        generator_ = new RtfGenerator;
    // A failure here leaves an existing report file as it was, since the content has only been
    // gathered in memory. Exceptions not derived from std::exception pass through to the caller.
    try {
        addContent();
    } catch (const std::exception& exception) {
        showFailure(exception);
        return false;
    }
    if (!generator_->generateFile(fileName, header, footer))
        return false;
    // A web page names its pictures beside itself: this run's are copied there.
    if (format == Html) {
        const QDir pictures(pictureFolder());
        const QDir target = QFileInfo(fileName).absoluteDir();
        // When the page is written into the picture folder itself, its pictures already lie beside
        // it and need no copy.
        if (target.absolutePath() != pictures.absolutePath())
            for (const QString& name : pictures.entryList(QDir::Files)) {
                QFile picture(pictures.filePath(name));
                if (picture.open(QIODevice::ReadOnly))
                    platform::saveFile(target.filePath(name), picture.readAll());
            }
    }
    return true;
}

bool ReportData::prepareHeaderAndFooter()
{
    initFormatResources();
    Settings* settings = Settings::instance();
    // formatFolder_ already ends in a slash, so the joined path contains "format//header.png";
    // cleanPath reduces it to "format/header.png".
    const QString headerFile = QDir::cleanPath(formatFolder_ + QStringLiteral("/header.png"));
    const QString footerFile = QDir::cleanPath(formatFolder_ + QStringLiteral("/footer.png"));
    if (settings && settings->firstTimeToGenerateReport()) {
        // The question needs an existing format folder and an application to show it. The
        // first-time flag is cleared below in either case, so the question is not repeated.
        if (QDir(formatFolder_).exists() && Application::exists()) {
            const QString question = QCoreApplication::translate(
                "clf::ReportData", "This is the first report that you have generated. Would you like to use the "
                                   "default header and footer?");
            const int answer = Application::instance()->messageBox(question, Application::Question,
                                                                   Application::Yes | Application::No,
                                                                   Application::NoButton, Application::Ok);
            // Yes deletes the present pictures so that the copy steps below put the defaults in
            // their place. With No they stay, and only a missing one is filled in.
            if (answer == Application::Yes) {
                QFile::remove(headerFile);
                QFile::remove(footerFile);
            }
        }
        settings->setFirstTimeToGenerateReport(false);
        settings->saveFirstTimeToGenerateReport();
    }
    copyLogo();
    const QString headerResource = QStringLiteral(":format/") + clf::product().reportHeaderLogo;
    if (!copyResourceIfMissing(headerResource, formatFolder_, headerFile))
        return false;
    return copyResourceIfMissing(QStringLiteral(":format/quellmarchLogo.png"), formatFolder_, footerFile);
}

bool ReportData::copyResourceIfMissing(const QString& resource, const QString& folder, const QString& target)
{
    initFormatResources();
    // An absolute folder or target is used as given; a relative one is resolved against the
    // PrintPreview folder.
    const QDir base(printPreviewFolder());
    base.mkpath(folder);
    // Checked before the target, so a missing resource gives false even when the target file
    // already exists.
    if (!QFile::exists(resource))
        return false;
    const QString targetPath = base.absoluteFilePath(target);
    if (QFile::exists(targetPath))
        return true;
    QFile source(resource);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = source.readAll();
    // Written afresh (not copied), so that the user may replace the picture later.
    return platform::saveFile(targetPath, bytes);
}

ReportTable* ReportData::newTable(bool borders) const
{
    // The two constructors take their arguments in different orders: font sizes first for HTML,
    // borders first for RTF. Both sizes are 8 points.
    if (format_ == Html)
        return new HtmlTableData(8, 8, borders);
    if (format_ == Rtf)
        return new RtfTable(borders, 8, 8);
    return nullptr;
}

ReportTableCell* ReportData::newCell(const QString& text, int horizontalAlignment) const
{
    if (format_ == Html)
        return new HtmlTableCell(text, horizontalAlignment, 1);
    if (format_ == Rtf)
        return new RtfTableCell(text, horizontalAlignment, 1);
    return nullptr;
}

ReportTableCell* ReportData::newCell(const QStringList& lines, int horizontalAlignment) const
{
    // Starts from an empty text and lets the cell store the lines in its own way; for an unknown
    // format the null is passed on.
    ReportTableCell* cell = newCell(QString(), horizontalAlignment);
    if (cell)
        cell->addLines(lines);
    return cell;
}

ReportTableRow* ReportData::newRow(ReportTable* table, const QStringList& texts, int kind, int height) const
{
    // The HTML row takes neither the table nor the height: its table is null and its height 300,
    // whatever the caller passes.
    if (format_ == Html)
        return new HtmlTableRow(texts, kind);
    if (format_ == Rtf)
        return new RtfTableRow(table, texts, kind, height);
    return nullptr;
}

ReportTableRow* ReportData::newRow(ReportTable* table, int kind, int height) const
{
    if (format_ == Html)
        return new HtmlTableRow(kind);
    if (format_ == Rtf)
        return new RtfTableRow(table, kind, height);
    return nullptr;
}

} // namespace clf
