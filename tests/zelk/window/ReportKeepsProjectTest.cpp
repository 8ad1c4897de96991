// The report window's Save As (RTF) and Print on an edited, solved sample:
// each writes the file the user chose and hands that file to the system's
// viewer, and the project stays open, modified and solved; a "file" link to
// anything but a project leaves it open too. The screenshot shows the saved
// report beside the project still open.
#include "ProductWindowFixture.h"

#include "clv/window/ReportViewTextEdit.h"
#include "clv/window/ReportViewWindow.h"
#include "kernel/Project.h"
#include "lo/gui/ReportOptionsDialog.h"
#include "report/ReportData.h"

#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "WindowSteps.h"

namespace {

// The printer the scripted print dialog sends the report to.
QString printTarget;

bool printToPdf(QPrinter* printer, QWidget*)
{
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(printTarget);
    return true;
}

QByteArray head(const QString& path, int size)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(size) : QByteArray();
}

// An "xdg-open" first on the PATH that writes down what it was asked to open.
class RecordingOpener {
public:
    RecordingOpener()
        : path_(qgetenv("PATH"))
    {
        const QString script = folder.filePath(QStringLiteral("xdg-open"));
        QFile file(script);
        if (file.open(QIODevice::WriteOnly))
            file.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\n").arg(log()).toUtf8());
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("PATH", folder.path().toLocal8Bit() + ':' + path_);
    }
    ~RecordingOpener() { qputenv("PATH", path_); }
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;

    QString log() const { return folder.filePath(QStringLiteral("opened.txt")); }
    QStringList opened() const
    {
        return QString::fromUtf8(head(log(), 1 << 16)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    bool waitFor(const QString& file) const
    {
        return waitUntil([&] { return opened().contains(file); }, 10000);
    }

private:
    QTemporaryDir folder;
    QByteArray path_;
};

} // namespace

using ReportKeepsProject = ProductWindowFixture;

TEST_F(ReportKeepsProject, SaveAsRtfAndPrintLeaveTheEditedSolvedProjectOpen)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->window()));
    if (application->currentProject() && application->currentProject()->isLocked())
        form->unlock();
    ASSERT_TRUE(openSample());
    clf::Project* project = application->currentProject();
    project->setModified(true);
    form->modified(true);
    form->solve();
    ASSERT_TRUE(form->isSolved());
    ASSERT_TRUE(form->isModified()) << "the edit is still unsaved after the solve";

    {
        MessageBoxes yes({QStringLiteral("Yes")}, QStringLiteral("zelk_report_keeps_box"));
        QTimer options;
        QObject::connect(&options, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<lo::ReportOptionsDialog*>(QApplication::activeModalWidget()))
                dialog->form().buttonOk->click();
        });
        options.start(20);
        form->reportView();
    }
    clv::ReportViewWindow* report = form->reportWindow();
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(report->isVisible());

    RecordingOpener opener;
    clv::ReportViewWindow::Services services;
    services.printDialog = printToPdf;
    clv::ReportViewWindow::setServices(services);
    const QString folder = QFileInfo(zelkwindow::sampleCopy).absolutePath();
    const QString rtf = folder + QStringLiteral("/kept report.rtf");
    printTarget = folder + QStringLiteral("/printed.pdf");
    QFile::remove(rtf);
    QFile::remove(printTarget);
    // Any message now (the old "Cannot open file") is a fault.
    MessageBoxes boxes({QStringLiteral("OK")}, QStringLiteral("zelk_report_keeps_message"));

    ScriptedDialogs::install({{rtf, QStringLiteral("Rich Text Format, (*.rtf)")}});
    report->saveAsAction()->trigger();
    EXPECT_TRUE(head(rtf, 5).startsWith("{\\rtf")) << "the report written as RTF";
    EXPECT_TRUE(opener.waitFor(rtf)) << opener.opened().join('|').toStdString();

    // Print to PDF: the file the user chose is the one written and opened,
    // not the window's own PDF in the data folder.
    report->printAction()->trigger();
    EXPECT_TRUE(head(printTarget, 5).startsWith("%PDF")) << "printed to the PDF printer";
    EXPECT_TRUE(opener.waitFor(printTarget)) << opener.opened().join('|').toStdString();
    const QString preview = clf::ReportData::formatFolder() + QStringLiteral("result.pdf");
    EXPECT_FALSE(opener.opened().contains(QFileInfo(preview).absoluteFilePath()))
        << opener.opened().join('|').toStdString();

    // A link to a file that is no project, opened anywhere in the program.
    QDesktopServices::openUrl(QUrl::fromLocalFile(rtf));
    QTest::qWait(200);

    EXPECT_EQ(boxes.texts, QStringList());
    EXPECT_EQ(application->currentProject(), project);
    EXPECT_EQ(form->fileName(), zelkwindow::sampleCopy);
    EXPECT_TRUE(form->isSolved());
    EXPECT_TRUE(form->isModified());
    EXPECT_TRUE(project->isModified());
    EXPECT_TRUE(form->window()->windowTitle().contains(QStringLiteral("slab.zelk")));

    // The saved report beside the window that still holds the project.
    QScreen* screen = form->window()->screen();
    const QRect area = screen->availableGeometry();
    report->showNormal();
    report->setGeometry(area.x() + area.width() / 2, area.y() + 40, area.width() / 2, area.height() - 80);
    form->window()->raise();
    report->raise();
    QTest::qWait(300);
    saveScreenshot(report, QStringLiteral("zelk_report_saved_project_open_report"));
    screen->grabWindow(0).save(QStringLiteral(ZELK_SCREENSHOT_DIR "/zelk_report_saved_project_open.png"));

    report->hide();
    // The next tests open the sample without a question about this edit.
    project->setModified(false);
    form->modified(false);
    clv::ReportViewWindow::setServices(clv::ReportViewWindow::Services());
    clv::FileDialog::setPlatform(clv::FileDialog::Platform());
}
