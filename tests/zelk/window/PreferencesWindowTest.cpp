// The product's preferences, opened from Tools: what the dialog shows, what
// OK stores (read back from the settings file), the messages after it has
// closed, and the report's header and footer images in the data folder.
// Screenshots go to build/screenshots/.
#include "ProductWindowFixture.h"

#include "clv/properties/ListModel.h"
#include "clv/properties/PropertyEditor.h"
#include "clv/window/RecentFiles.h"
#include "clv/viewer/BaseViewer.h"
#include "clv/viewer/Viewer.h"
#include "clv/dialogs/Wizard.h"
#include "kernel/Project.h"
#include "kernel/Selection.h"
#include "lo/gui/Preferences.h"
#include "report/ReportData.h"
#include "zelk/gui/Form.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <Inventor/Qt/viewers/SoQtViewer.h>

namespace {

// The message boxes that come, with whether the preferences were still
// showing when each came.
class Boxes : public QObject {
public:
    // The timer also fires inside the event loop of a modal message box, so a box that would block
    // the test is recorded and closed from within. The preferences pointer is read on each box
    // found, so the dialog has to outlive this object.
    explicit Boxes(QWidget* preferences)
    {
        connect(&timer, &QTimer::timeout, this, [this, preferences] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                // Or-ed in, so one box that came while the preferences were visible keeps the flag
                // true, whatever later boxes find.
                dialogShowing |= preferences->isVisible();
                // The text is appended first, so the numbering of the screenshots starts at 1 for
                // each Boxes object.
                saveScreenshot(box, QStringLiteral("zelk_preferences_message_%1").arg(texts.size()));
                box->close();
            }
        });
        // The interval has to stay well below the waits in the tests: the 50 ms in ok() leave room
        // for about two ticks.
        timer.start(20);
    }
    QStringList texts;
    bool dialogShowing = false;

private:
    QTimer timer;
};

// Pending changes are synced first, then the value is read through a separate QSettings object,
// past the getters of clf::Settings. A key that is not stored gives an invalid QVariant, which a
// test can tell from a stored false or empty string.
QVariant storedInFile(const char* name)
{
    clf::Settings::qSettings()->sync();
    QSettings file(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quellmarch"),
                   clf::productFamilyName);
    return file.value(clf::Settings::key(name));
}

// Writes past the typed setters, so a test can plant a value of the wrong type or range. The name
// goes through the same key() as in storedInFile().
void store(const char* name, const QVariant& value)
{
    clf::Settings::qSettings()->setValue(clf::Settings::key(name), value);
}

// A file that cannot be opened gives the same empty array as an empty file, so two missing files
// would compare equal. That is why tests assert that a reference image is not empty before
// comparing with it. Resource paths starting with a colon work as well.
QByteArray bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString formatFile(const char* name)
{
    return QDir(clf::ReportData::formatFolder()).filePath(QLatin1String(name));
}

QString writeImage(const QDir& folder, const QString& name, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    image.fill(colour);
    const QString path = folder.filePath(name);
    image.save(path, "PNG");
    return path;
}

} // namespace

// Each test opens the dialog with open(), changes widgets through ui() and stores with ok() or
// leaves by the cancel button. The dialog belongs to the form and is kept between openings, so
// widget state carries over within a test unless opening reloads it.
class PreferencesWindow : public ProductWindowFixture {
protected:
    void SetUp() override
    {
        ProductWindowFixture::SetUp();
        // A skip or fatal failure in the base SetUp() only returns from that function, so it has
        // to be checked here before the settings are touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        settings = clf::Settings::instance();
        // Metric, rounded values, the update check on, no proxy.
        settings->setIsImperialUnits(false);
        settings->saveIsImperialUnits();
        settings->setIsRoundedUnitValues(true);
        settings->saveIsRoundedUnitValues();
        settings->setIsSwitchUnitsOnStartup(false);
        settings->setCheckForUpdatePeriod(7);
        settings->setUseProxy(false);
        settings->saveUseProxy();
        // A default Platform is put in before and after each test, so that file dialog answers set
        // up by one test do not carry over into the next.
        clv::FileDialog::setPlatform(clv::FileDialog::Platform());
    }

    void TearDown() override
    {
        clv::FileDialog::setPlatform(clv::FileDialog::Platform());
        // The pointer is null in a test that never called open(). A test that stopped at a failed
        // assertion may have left the modal dialog showing.
        if (dialog)
            dialog->hide();
        // This is a global that choosing the bridge style turns off; it is restored here in case a
        // test ended before it switched back.
        clf::standardViewpoint = true;
        settings->setShowKeys(false);
    }

    // Tools, Preferences...
    lo::Preferences* open()
    {
        // trigger() returns while the modal dialog is still showing, so the test can go on to work
        // its widgets. The form's pointer is read only after the trigger. A dialog that is not
        // exposed in time adds a failure but is still returned; only a missing one gives null.
        form->preferencesAction->trigger();
        dialog = form->preferencesDialog;
        if (dialog && !QTest::qWaitForWindowExposed(dialog))
            ADD_FAILURE() << "the preferences were not shown";
        return dialog;
    }
    // Needs an earlier open(), as the dialog pointer is followed unchecked. The widgets can still
    // be read and changed after the dialog has closed.
    const clv::Preferences::Ui& ui() const { return dialog->form(); }
    void ok()
    {
        ui().okButton->click();
        // Runs the event loop after the click, so messages that come once the dialog has closed
        // can appear and a Boxes timer can catch them before the test checks its results.
        QTest::qWait(50);
    }

    clf::Settings* settings = nullptr;
    lo::Preferences* dialog = nullptr;
};

TEST_F(PreferencesWindow, OpensAsTheProductsDialogOnceKept)
{
    ASSERT_NE(open(), nullptr);
    lo::Preferences* first = dialog;
    EXPECT_EQ(dialog->objectName(), "PreferencesBase");
    EXPECT_EQ(dialog->windowTitle(), "Preferences");
    EXPECT_TRUE(dialog->isModal());
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowContextHelpButtonHint);
    QStringList tabs;
    for (int i = 0; i < ui().tabWidget->count(); ++i)
        tabs << ui().tabWidget->tabText(i);
    // The layer's own tabs come after "Report".
    ASSERT_GE(tabs.size(), 4);
    // Only the first four tabs are compared, so tabs added after them do not break the test.
    EXPECT_EQ(tabs.mid(0, 4), QStringList({"General", "Units", "Startup", "Report"}));
    EXPECT_FALSE(tabs.contains("Save"));
    EXPECT_FALSE(tabs.contains("Selection"));
    EXPECT_EQ(ui().tabWidget->currentIndex(), 0);
    EXPECT_TRUE(dialog->resetButton()->isHidden());
    EXPECT_TRUE(dialog->showNewProjectCheckBox()->isHidden());
    EXPECT_TRUE(ui().groupBoxScenarios->isVisible());
    EXPECT_EQ(ui().radioButtonBuildingStyle->text(), "Standard");
    EXPECT_EQ(ui().radioButtonBridgeStyle->text(), "Bridge (same viewpoint for all load cases)");
    EXPECT_EQ(ui().comboBoxLanguage->count(), 0);
    EXPECT_FALSE(ui().comboBoxLanguage->isEnabled());
    EXPECT_EQ(ui().comboBoxViewerResolution->currentText(), "Normal");
    saveScreenshot(dialog, QStringLiteral("zelk_preferences_general"));
    // Starts at 1 because the first tab has just been captured. The size check above guarantees
    // that tabs[1] to tabs[3] exist.
    for (int i = 1; i < 4; ++i) {
        ui().tabWidget->setCurrentIndex(i);
        saveScreenshot(dialog, QStringLiteral("zelk_preferences_%1").arg(tabs[i].toLower()));
    }
    ui().cancelButton->click();
    EXPECT_FALSE(dialog->isVisible());

    // Opened again: the same dialog, on its first tab.
    ASSERT_EQ(open(), first);
    // The loop above left the dialog on tab 3, so index 0 here shows that opening goes back to the
    // first tab.
    EXPECT_EQ(ui().tabWidget->currentIndex(), 0);
    // Bridge: one viewpoint for every load case, at once; "language" is never written.
    store("language", QVariant());
    // With the key removed, reading it gives an invalid QVariant; if OK wrote any language at all,
    // the check below would find a valid one.
    clf::Settings::qSettings()->remove(clf::Settings::key("language"));
    ui().radioButtonBridgeStyle->setChecked(true);
    ok();
    EXPECT_FALSE(clf::standardViewpoint);
    EXPECT_FALSE(storedInFile("language").isValid());
    open();
    EXPECT_TRUE(ui().radioButtonBridgeStyle->isChecked());
    ui().radioButtonBuildingStyle->setChecked(true);
    ok();
    EXPECT_TRUE(clf::standardViewpoint);
}

TEST_F(PreferencesWindow, UpdateCheckAndProxyAreStoredAsOneChoice)
{
    open();
    // Unchecked: never, no proxy, no failure notices, whatever the fields show.
    ui().proxyGroupBox->setChecked(true);
    ui().proxyServerNameLineEdit->setText("proxy.example");
    ui().proxyPortNumberLineEdit->setText("8080");
    ui().connectionCheckBox->setChecked(true);
    ui().daysSpinBox->setValue(30);
    // Unchecked last, after every field has been given a value, so the test shows that the group
    // box overrules a complete proxy and a period of 30 days. The period is then stored as -1.
    ui().autoUpdategroupBox->setChecked(false);
    ok();
    EXPECT_EQ(storedInFile("checkForUpdatePeriod").toInt(), -1);
    EXPECT_FALSE(storedInFile("useProxy").toBool());
    EXPECT_EQ(storedInFile("proxyServerName").toString(), "");
    EXPECT_EQ(storedInFile("proxyPortNumber").toString(), "");
    EXPECT_FALSE(storedInFile("informIfConnectionFailed").toBool());
    EXPECT_EQ(settings->checkForUpdatePeriod(), -1);

    // Opened with -1: unchecked, the days and the notice box as they were.
    ui().daysSpinBox->setValue(12);
    ui().connectionCheckBox->setChecked(true);
    open();
    EXPECT_FALSE(ui().autoUpdategroupBox->isChecked());
    EXPECT_EQ(ui().daysSpinBox->value(), 12);
    EXPECT_TRUE(ui().connectionCheckBox->isChecked());

    // A proxy without a port is no proxy, silently.
    Boxes boxes(dialog);
    ui().autoUpdategroupBox->setChecked(true);
    ui().daysSpinBox->setValue(14);
    ui().connectionCheckBox->setChecked(true);
    ui().proxyGroupBox->setChecked(true);
    ui().proxyServerNameLineEdit->setText("proxy.example");
    // Only the proxy is dropped for want of a port: the server name is stored empty too, while the
    // 14 days and the notice choice from the same OK are kept.
    ui().proxyPortNumberLineEdit->clear();
    ok();
    EXPECT_EQ(storedInFile("checkForUpdatePeriod").toInt(), 14);
    EXPECT_TRUE(storedInFile("informIfConnectionFailed").toBool());
    EXPECT_FALSE(storedInFile("useProxy").toBool());
    EXPECT_EQ(storedInFile("proxyServerName").toString(), "");
    EXPECT_EQ(storedInFile("proxyPortNumber").toString(), "");
    EXPECT_TRUE(boxes.texts.isEmpty());

    // A whole proxy is kept and shown again.
    open();
    ui().proxyGroupBox->setChecked(true);
    ui().proxyServerNameLineEdit->setText("proxy.example");
    ui().proxyPortNumberLineEdit->setText("3128");
    ok();
    EXPECT_TRUE(storedInFile("useProxy").toBool());
    EXPECT_EQ(storedInFile("proxyPortNumber").toString(), "3128");
    open();
    EXPECT_TRUE(ui().proxyGroupBox->isChecked());
    EXPECT_EQ(ui().proxyServerNameLineEdit->text(), "proxy.example");
    ui().cancelButton->click();
}

TEST_F(PreferencesWindow, ABadlyTypedStoreOpensWithDefaults)
{
    // Three kinds of bad value: a text where a number belongs gives 7 days, the number 9 gives
    // entry 1 of the resolutions, and a list where a yes or no belongs gives an unchecked box.
    store("checkForUpdatePeriod", "often");
    store("displayStillStyle", 9);
    store("showKeys", QStringList({"a", "b"}));
    open();
    EXPECT_TRUE(ui().autoUpdategroupBox->isChecked());
    EXPECT_EQ(ui().daysSpinBox->value(), 7);
    EXPECT_EQ(ui().comboBoxViewerResolution->currentIndex(), 1);
    EXPECT_FALSE(ui().checkBoxKey->isChecked());
    ui().cancelButton->click();
}

TEST_F(PreferencesWindow, UnitsSwitchAtTheNextStartAndSayWhenAfterClosing)
{
    // The box follows the rounded setting only under imperial units. In the last row the units are
    // metric, so the box is disabled and unchecked although the setting is true.
    struct Opening {
        bool imperial;
        bool rounded;
        bool boxEnabled;
        bool boxChecked;
    } openings[] = {{true, true, true, true}, {true, false, true, false}, {false, true, false, false}};
    for (const Opening& o : openings) {
        settings->setIsImperialUnits(o.imperial);
        settings->setIsRoundedUnitValues(o.rounded);
        open();
        EXPECT_EQ(ui().radioButtonUseImperialUnits->isChecked(), o.imperial);
        EXPECT_EQ(ui().checkBoxRoundedUnitValues->isEnabled(), o.boxEnabled) << o.imperial << o.rounded;
        EXPECT_EQ(ui().checkBoxRoundedUnitValues->isChecked(), o.boxChecked) << o.imperial << o.rounded;
        // Cancelled, so that no opening stores anything that the next row would start from.
        ui().cancelButton->click();
    }

    // Metric in force: Imperial is stored for the next start, with a message after the dialog closed.
    settings->setIsImperialUnits(false);
    settings->setIsRoundedUnitValues(true);
    open();
    ui().tabWidget->setCurrentWidget(ui().tabPageUnits);
    {
        // The inner block ends this watcher before the next one starts, so two timers never
        // compete for the same message and each list of texts starts empty.
        Boxes boxes(dialog);
        ui().radioButtonUseImperialUnits->setChecked(true);
        ok();
        EXPECT_EQ(boxes.texts,
                  QStringList({"You have chosen to use Imperial units. You should close all running instances of "
                               "the software and restart for this change to take effect."}));
        EXPECT_FALSE(boxes.dialogShowing);
    }
    // The choice is kept in a flag of its own. The units themselves stay metric, both in the file
    // and in the running settings.
    EXPECT_TRUE(storedInFile("isSwitchUnitsOnStartup").toBool());
    EXPECT_FALSE(storedInFile("isImperialUnits").toBool());
    EXPECT_FALSE(settings->isImperialUnits());
    {
        // Metric again before a restart: nothing to switch, nothing said.
        Boxes boxes(dialog);
        open();
        ui().radioButtonUseMetricUnits->setChecked(true);
        ok();
        EXPECT_TRUE(boxes.texts.isEmpty());
        EXPECT_FALSE(storedInFile("isSwitchUnitsOnStartup").toBool());
    }

    // The rounded box speaks under imperial units only.
    struct Toggle {
        bool imperial;
        bool from;
        QString message;
    } toggles[] = {
        {true, true,
         "You have chosen not to 'Use defaults tailored for imperial units (in wizards and built-in materials)'. "
         "This change will apply the next time you create a new project."},
        {true, false,
         "You have chosen to 'Use defaults tailored for imperial units (in wizards and built-in materials)'. "
         "This change will apply the next time you create a new project."},
        {false, true, ""},
    };
    for (const Toggle& t : toggles) {
        settings->setIsImperialUnits(t.imperial);
        settings->setIsRoundedUnitValues(t.from);
        open();
        Boxes boxes(dialog);
        // Under metric units the box is disabled, so it is left as the dialog set it.
        if (t.imperial)
            ui().checkBoxRoundedUnitValues->setChecked(!t.from);
        ok();
        // Joined without a separator, no message equals the empty string, and an unexpected second
        // message makes the comparison fail.
        EXPECT_EQ(boxes.texts.join(""), t.message) << t.imperial << t.from;
        EXPECT_FALSE(storedInFile("isSwitchUnitsOnStartup").toBool());
        // In the metric row the setting starts as true but false is stored, because OK takes the
        // value of the disabled, unchecked box.
        EXPECT_EQ(storedInFile("isRoundedUnitValues").toBool(), t.imperial ? !t.from : false);
    }
    settings->setIsImperialUnits(false);
}

TEST_F(PreferencesWindow, ClearingTheRecentFilesWaitsForOk)
{
    const QStringList files = {settings->homePath() + "/a.zelk", settings->homePath() + "/b.zelk"};
    store("physicalRecentFiles", files);
    // The list was stored past the form, so its menu has to be told to read it again.
    form->updateRecentFiles();
    // Counts the visible actions, as recentActions() may also hold hidden ones.
    auto shownRecent = [this] {
        int shown = 0;
        for (QAction* action : form->recentActions())
            shown += action->isVisible() ? 1 : 0;
        return shown;
    };
    ASSERT_EQ(shownRecent(), 2);
    open();
    ui().tabWidget->setCurrentWidget(ui().tab);
    // The click only notes a request: the dialog stays open, and the list and the menu are
    // unchanged after Cancel.
    ui().pushButtonClearRecFiles->click();
    EXPECT_TRUE(dialog->isVisible());
    ui().cancelButton->click();
    EXPECT_EQ(clv::RecentFiles::count(), 2);
    EXPECT_EQ(shownRecent(), 2);

    // The request is forgotten at the next show.
    open();
    ok();
    EXPECT_EQ(clv::RecentFiles::count(), 2);

    open();
    ui().pushButtonClearRecFiles->click();
    ok();
    EXPECT_EQ(clv::RecentFiles::count(), 0);
    EXPECT_TRUE(storedInFile("physicalRecentFiles").toStringList().isEmpty());
    EXPECT_EQ(shownRecent(), 0);
}

TEST_F(PreferencesWindow, StartupBoxesAndKeyRowsAndRenderResolutionApplyOnOk)
{
    open();
    ui().checkBoxShowStart->setChecked(false);
    ui().tipCheckBox->setChecked(false);
    ui().checkBoxKey->setChecked(true);
    ui().comboBoxViewerResolution->setCurrentText("High");
    ok();
    EXPECT_FALSE(storedInFile("showStartUpDialog").toBool());
    EXPECT_FALSE(storedInFile("showTip").toBool());
    // These two startup choices were not touched and stay true, which shows that OK does not store
    // one box's state under another's name.
    EXPECT_TRUE(storedInFile("showNewProjectDialog").toBool());
    EXPECT_TRUE(storedInFile("showLassoDialog").toBool());
    EXPECT_FALSE(clv::Wizard::showTip());
    EXPECT_TRUE(storedInFile("showKeys").toBool());
    EXPECT_EQ(storedInFile("displayStillStyle").toInt(), 2);
    SoQtViewer* examiner = form->viewer()->examinerViewer();
    SbBool smoothing = false;
    int passes = 0;
    // Both values come back through reference arguments; only the number of passes matters here, 3
    // for "High" and 2 for "Normal".
    examiner->getAntialiasing(smoothing, passes);
    EXPECT_EQ(examiner->getDrawStyle(SoQtViewer::STILL), SoQtViewer::VIEW_AS_IS);
    EXPECT_EQ(passes, 3);

    // The property editor lists the objects' key rows.
    clv::PropertyEditor* editor = form->propertyEditor();
    editor->show();
    // With nothing selected and the editor refreshed, its top rows are built anew under the
    // setting just stored.
    clf::Selection::instance()->clear();
    form->refreshPropertyEditor();
    auto rows = [editor] {
        QStringList names;
        // The model is fetched on each call, so the names are those the editor holds at that
        // moment.
        clv::ListModel* model = editor->model();
        for (int i = 0; i < model->rowCount(); ++i)
            names << model->root()->child(i)->label();
        return names;
    };
    EXPECT_TRUE(rows().contains("Object Key")) << rows().join(", ").toStdString();

    open();
    EXPECT_FALSE(ui().checkBoxShowStart->isChecked());
    EXPECT_EQ(ui().comboBoxViewerResolution->currentText(), "High");
    ui().checkBoxShowStart->setChecked(true);
    ui().tipCheckBox->setChecked(true);
    ui().checkBoxKey->setChecked(false);
    ui().comboBoxViewerResolution->setCurrentText("Normal");
    ok();
    // Nothing refreshes the editor between ok() and this line, so the dialog's OK has to have
    // brought the rows up to date itself.
    EXPECT_FALSE(rows().contains("Object Key"));
    EXPECT_TRUE(clv::Wizard::showTip());
    examiner->getAntialiasing(smoothing, passes);
    EXPECT_EQ(passes, 2);
}

TEST_F(PreferencesWindow, AnotherWindowStyleAppliesAtOnce)
{
    open();
    const QString before = ui().comboBoxStyle->currentText();
    ASSERT_FALSE(before.isEmpty()) << "the running style is listed";
    // Picks whichever of the two is not running, so that the change can be seen.
    const QString other = before == "Windows" ? "Fusion" : "Windows";
    // setCurrentText() does nothing on a list that lacks the text, so its presence is checked
    // first.
    ASSERT_GE(ui().comboBoxStyle->findText(other), 0);
    ui().comboBoxStyle->setCurrentText(other);
    ok();
    // The style's object name and the listed name may differ in case, so both are lowered.
    EXPECT_EQ(QApplication::style()->objectName().toLower(), other.toLower());
    saveScreenshot(form->window(), QStringLiteral("zelk_preferences_other_style"));
    open();
    EXPECT_EQ(ui().comboBoxStyle->currentText(), other);
    // The style belongs to the whole application, so it is put back for the tests that follow in
    // the same process.
    ui().comboBoxStyle->setCurrentText(before);
    ok();
    EXPECT_EQ(QApplication::style()->objectName().toLower(), before.toLower());
}

TEST_F(PreferencesWindow, DefaultImagesAreInstalledAndKept)
{
    const char* names[] = {"header.png", "defaultHeader.png", "footer.png", "defaultFooter.png"};
    for (const char* name : names)
        QFile::remove(formatFile(name));
    // A fresh data folder: made by the dialog itself.
    lo::Preferences fresh(form->window());
    const QByteArray product = bytes(":format/zelkLogo.png");
    const QByteArray maker = bytes(":format/quellmarchLogo.png");
    ASSERT_FALSE(product.isEmpty());
    ASSERT_NE(product, maker);
    EXPECT_EQ(bytes(formatFile("header.png")), product);
    EXPECT_EQ(bytes(formatFile("defaultHeader.png")), product);
    EXPECT_EQ(bytes(formatFile("footer.png")), maker);
    EXPECT_EQ(bytes(formatFile("defaultFooter.png")), maker);
    // Files copied out of Qt resources come out read-only, so write permission has to be added for
    // the image to be replaceable later.
    EXPECT_TRUE(QFile::permissions(formatFile("header.png")) & QFileDevice::WriteOwner);

    // A footer deleted by hand comes back when the preferences open; its
    // default copy and a header of the user's stay.
    QTemporaryDir folder;
    const QString own = writeImage(QDir(folder.path()), "own.png", {120, 40}, Qt::red);
    // QFile::copy() does not overwrite, so the installed header has to go before the user's takes
    // its place.
    QFile::remove(formatFile("header.png"));
    QFile::copy(own, formatFile("header.png"));
    QFile::remove(formatFile("footer.png"));
    QFile(formatFile("defaultFooter.png")).setPermissions(QFileDevice::ReadOwner);
    // Taken before opening and compared afterwards: an equal time shows that the default copy was
    // not written again, which equal bytes alone would not.
    const QDateTime defaultTime = QFileInfo(formatFile("defaultFooter.png")).lastModified();
    open();
    EXPECT_EQ(bytes(formatFile("footer.png")), maker);
    EXPECT_EQ(bytes(formatFile("header.png")), bytes(own));
    EXPECT_EQ(QFileInfo(formatFile("defaultFooter.png")).lastModified(), defaultTime);
    ASSERT_FALSE(ui().headerImageLabel->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_EQ(ui().headerImageLabel->pixmap(Qt::ReturnByValue).size(), QSize(120, 40));
    ui().cancelButton->click();
    // Gives the write permission back, as the file stays in the data folder that other tests use.
    QFile(formatFile("defaultFooter.png")).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(PreferencesWindow, PreviewsFitTheRow)
{
    QTemporaryDir folder;
    // The limits are 250 wide and 100 high, with the proportions kept. 500x50 is halved to 250x25
    // and 200x400 is quartered to 50x100. 1000x200 is halved for its height and stays 500 wide,
    // past the width limit. 80x30 is within both and is not enlarged.
    struct Case {
        QSize image;
        QSize preview;
    } cases[] = {{{500, 50}, {250, 25}},
                 {{200, 400}, {50, 100}},
                 // Both limits exceeded: the height alone decides.
                 {{1000, 200}, {500, 100}},
                 {{80, 30}, {80, 30}}};
    open();
    for (const Case& c : cases) {
        const QString path = writeImage(QDir(folder.path()), QStringLiteral("%1x%2.png").arg(c.image.width()).arg(c.image.height()),
                                        c.image, Qt::blue);
        // False selects the footer's label, true the header's.
        dialog->showImagePreview(false, path);
        ASSERT_FALSE(ui().footerImageLabel->pixmap(Qt::ReturnByValue).isNull());
        EXPECT_EQ(ui().footerImageLabel->pixmap(Qt::ReturnByValue).size(), c.preview) << c.image.width() << "x" << c.image.height();
    }
    // Neither a file that is no picture nor a missing one changes the preview.
    QFile text(QDir(folder.path()).filePath("not.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    for (const QString& bad : {text.fileName(), folder.filePath("missing.png")}) {
        dialog->showImagePreview(false, bad);
        // Relies on 80x30 being the last case above, as that preview is the one still showing.
        EXPECT_EQ(ui().footerImageLabel->pixmap(Qt::ReturnByValue).size(), QSize(80, 30));
    }
    ui().cancelButton->click();
}

TEST_F(PreferencesWindow, AChosenHeaderIsInstalledByTheNextOk)
{
    QTemporaryDir folder;
    const QString chosen = writeImage(QDir(folder.path()), "letterhead.png", {600, 60}, Qt::darkGreen);
    // Kept to compare with after Cancel; the check that it is not empty keeps two failed reads
    // from passing as equal.
    const QByteArray installed = bytes(formatFile("header.png"));
    ASSERT_FALSE(installed.isEmpty());
    // The scripted answer has to be in place before the import button is clicked, as the click
    // asks for the file.
    ScriptedDialogs::install({{chosen, QString()}});
    open();
    ui().tabWidget->setCurrentWidget(ui().tabPageReport);
    ui().toolButtonImportHeader->click();
    EXPECT_EQ(ScriptedDialogs::captions, QStringList({"Import Header Image"}));
    EXPECT_EQ(ScriptedDialogs::filters, QStringList({"Headers (*.png)"}));
    // Both paths are cleaned so that only the location counts: the file dialog starts at the
    // installed header.
    EXPECT_EQ(QDir::cleanPath(ScriptedDialogs::directories.value(0)), QDir::cleanPath(formatFile("header.png")));
    ASSERT_FALSE(ui().headerImageLabel->pixmap(Qt::ReturnByValue).isNull());
    // 600x60 is too wide only, so it is scaled by 250/600 to 250x25.
    EXPECT_EQ(ui().headerImageLabel->pixmap(Qt::ReturnByValue).size(), QSize(250, 25));
    saveScreenshot(dialog, QStringLiteral("zelk_preferences_report_chosen"));

    // Cancel installs nothing; the choice stays pending.
    ui().cancelButton->click();
    EXPECT_EQ(bytes(formatFile("header.png")), installed);
    open();
    // Unlike the request to clear the recent files, a chosen image survives Cancel and the next
    // opening, and is installed by the next OK.
    EXPECT_EQ(dialog->pendingHeaderImage(), chosen);
    ok();
    EXPECT_EQ(bytes(formatFile("header.png")), bytes(chosen));
    EXPECT_TRUE(dialog->pendingHeaderImage().isEmpty());
    EXPECT_TRUE(QFile::permissions(formatFile("header.png")) & QFileDevice::ReadOwner);
    EXPECT_FALSE(QFile::permissions(formatFile("header.png")) & QFileDevice::WriteOther);

    // A file that is no picture is refused with a message, nothing pending.
    QFile text(QDir(folder.path()).filePath("notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // The name matches the file dialog's filter, so only the contents can get the file refused.
    text.write("<html>not a picture</html>");
    text.close();
    ScriptedDialogs::install({{text.fileName(), QString()}});
    open();
    {
        Boxes boxes(dialog);
        ui().toolButtonImportFooter->click();
        // Gives the 20 ms timer time to catch the message; the size is then asserted because the
        // next line reads the first text.
        QTest::qWait(100);
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_TRUE(boxes.texts[0].startsWith("The file ")) << boxes.texts[0].toStdString();
    }
    EXPECT_TRUE(dialog->pendingFooterImage().isEmpty());
    const QByteArray footer = bytes(formatFile("footer.png"));
    ok();
    EXPECT_EQ(bytes(formatFile("footer.png")), footer);

    // A chosen picture gone before OK leaves the installed one in place.
    const QString gone = writeImage(QDir(folder.path()), "gone.png", {100, 20}, Qt::yellow);
    ScriptedDialogs::install({{gone, QString()}});
    open();
    ui().toolButtonImportHeader->click();
    // Removed after it was chosen but before OK, so the copy has no source. The letterhead
    // installed earlier has to survive that.
    QFile::remove(gone);
    ok();
    EXPECT_EQ(bytes(formatFile("header.png")), bytes(chosen));
    // Chooses the default copy as the new header, which puts the product's own image back in the
    // data folder at the end of the test.
    ScriptedDialogs::install({{formatFile("defaultHeader.png"), QString()}});
    open();
    ui().toolButtonImportHeader->click();
    ok();
    EXPECT_EQ(bytes(formatFile("header.png")), bytes(":format/zelkLogo.png"));
}
