// The window's help: F1, a link of the property editor's help, the wizard's
// Help and the report's help topic start the help viewer with the help
// collection built from the README, each at its own page; About shows the
// splash with its version text.
#include "ProductWindowFixture.h"

#include "clv/properties/PropertyEditor.h"
#include "clv/properties/ListModel.h"
#include "clv/properties/ListView.h"
#include "clv/RecordingLauncher.h"
#include "eng/Zone.h"
#include "kernel/Project.h"
#include "shape/Part.h"
#include "kernel/Selection.h"
#include "zelk/ReportData.h"
#include "zelk/gui/NewProjectWizard.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPushButton>
#include <QSplashScreen>
#include <QTest>
#include <QTextBrowser>

#include <memory>

namespace {

// The built help, copied where the window looks for it: ../doc beside the
// program (here the test program).
class HelpWindow : public ProductWindowFixture {
protected:
    void SetUp() override
    {
        ProductWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        beside = std::make_unique<BesideTheProgram>();
        doc = QCoreApplication::applicationDirPath() + QStringLiteral("/../doc");
        QDir(doc).removeRecursively();
        for (const char* file : {"index.txt", "zelk.qch", "zelk2.3.1.win64.qhc", "end-user/vorn/latex/rubyFile.txt"}) {
            const QString target = doc + QLatin1Char('/') + QLatin1String(file);
            QDir().mkpath(QFileInfo(target).path());
            ASSERT_TRUE(QFile::copy(QStringLiteral(ZELK_HELP_DIR "/") + QLatin1String(file), target)) << file;
        }
        kept = &platform::Launcher::instance();
        platform::Launcher::setInstance(&launcher);
        ASSERT_TRUE(openSample());
    }
    void TearDown() override
    {
        if (kept)
            platform::Launcher::setInstance(nullptr);
        if (!doc.isEmpty())
            QDir(doc).removeRecursively();
        beside.reset();
        if (!viewer)
            return;
        // The tests after these find the sample as the program opened it.
        if (application->currentProject() && application->currentProject()->isLocked())
            form->unlock();
        openSample();
    }

    // The page the viewer was last sent to, after "setSource qthelp://".
    QString lastPage() const
    {
        if (launcher.calls.empty())
            return QString();
        const QString input = QString::fromUtf8(launcher.calls.back().input).trimmed();
        const QString prefix = QStringLiteral("setSource qthelp://com.quellmarch.zelk/zelk2.3.1/");
        const int at = input.indexOf(prefix);
        return at < 0 ? input : input.mid(at + prefix.size());
    }

    std::unique_ptr<BesideTheProgram> beside;
    QString doc;
    RecordingLauncher launcher;
    platform::Launcher* kept = nullptr;
};

} // namespace

TEST_F(HelpWindow, EveryHelpEntryOpensTheCollectionAtItsPage)
{
    // F1 in the window: Debian's viewer with the collection beside the program.
    // The window active, as it is under the user's hand (an earlier test may have left another one so).
    QApplication::setActiveWindow(form->window());
    QTest::keyClick(form->window(), Qt::Key_F1);
    ASSERT_EQ(launcher.calls.size(), 1u);
    const RecordingLauncher::Call& f1 = launcher.calls[0];
    EXPECT_EQ(f1.program, QLibraryInfo::location(QLibraryInfo::BinariesPath) + QStringLiteral("/assistant"));
    const int collection = f1.arguments.indexOf(QStringLiteral("-collectionFile")) + 1;
    ASSERT_GT(collection, 0);
    EXPECT_EQ(QFileInfo(f1.arguments.at(collection)).canonicalFilePath(),
              QFileInfo(doc + QStringLiteral("/zelk2.3.1.win64.qhc")).canonicalFilePath());
    EXPECT_TRUE(f1.arguments.contains(QStringLiteral("-enableRemoteControl")));
    EXPECT_EQ(lastPage(), QStringLiteral("zelkIndex.html"));

    // A link in the property editor's help of an edge's support, followed
    // with the keyboard: Tab to the link, Enter.
    eng::Zone* edge = nullptr;
    for (clf::Part* part : *application->currentProject()->parts())
        if (auto* zone = dynamic_cast<eng::Zone*>(part); zone && zone->isBoundary() && !edge)
            edge = zone;
    ASSERT_NE(edge, nullptr);
    clf::Selection::instance()->clear();
    edge->select();
    clf::Selection::instance()->hasChanged();
    QApplication::processEvents();
    clv::PropertyEditor* editor = form->propertyEditor();
    editor->show();
    clv::ListItem* supportRow = nullptr;
    for (int i = 0; i < editor->model()->rowCount(); ++i)
        if (editor->model()->root()->child(i)->label() == QStringLiteral("Support Type"))
            supportRow = editor->model()->root()->child(i);
    ASSERT_NE(supportRow, nullptr);
    editor->listView()->setCurrentIndex(editor->model()->indexOf(supportRow, 0));
    QApplication::processEvents();
    QTextBrowser* pane = editor->detailsPane();
    ASSERT_TRUE(pane->toHtml().contains(QStringLiteral("sec:boundaryConditions")));
    pane->setFocus();
    QTest::keyClick(pane, Qt::Key_Tab);
    QTest::keyClick(pane, Qt::Key_Return);
    ASSERT_EQ(launcher.calls.size(), 2u);
    EXPECT_EQ(lastPage(), QStringLiteral("supports.html#sec:boundaryConditions"));

    // The new-project wizard's Help.
    {
        zelk::NewProjectWizard wizard(false, clf::Application::mainWindowWidget());
        wizard.show();
        wizard.helpButton()->click();
        wizard.hide();
    }
    ASSERT_EQ(launcher.calls.size(), 3u);
    EXPECT_EQ(lastPage(), QStringLiteral("starting-a-project.html#sec:wizards"));

    // The report window's Help: the report's key in the index beside it
    // (the report window's own path to the form is tested with the window).
    const QString reportIndex = QCoreApplication::applicationDirPath() + QStringLiteral("/../doc/end-user/vorn/latex/rubyFile.txt");
    form->helpAtTopic(zelk::ReportData().helpLatexTagName(), reportIndex);
    ASSERT_EQ(launcher.calls.size(), 4u);
    EXPECT_EQ(lastPage(), QStringLiteral("the-report.html#sec:report"));
}

TEST_F(HelpWindow, AboutShowsTheSplashWithItsVersionAndOurName)
{
    const QImage picture(QStringLiteral(":/images/resources/zelkSplash.png"));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.text(QStringLiteral("Title")), application->displayName())
        << "the picture carries the display name, drawn and as its title";
    form->aboutAction->trigger();
    QSplashScreen* splash = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<QSplashScreen*>(widget); shown && shown->isVisible())
            splash = shown;
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->message(), QStringLiteral("version: 2.3.1.26620 (x64)\n\n"));
    EXPECT_EQ(splash->pixmap().size(), picture.size());
    saveScreenshot(splash, QStringLiteral("zelk_window_about_splash"));
    splash->close();
}
