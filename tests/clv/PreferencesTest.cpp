// The shell's own preferences dialog outside the product: the base's
// controls, a derived dialog's tab, and the viewpoint rule that belongs to
// the product alone.
#include "GuiFixture.h"

#include "clv/dialogs/Preferences.h"
#include "report/ReportData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

// The fixture has the same name as the dialog class, so the tests write clv::Preferences when they
// mean the dialog.
class Preferences : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        start();
        // The name is read after start(), so TearDown() puts back the one in force while the
        // application runs.
        previousName = QCoreApplication::applicationName();
        // The dialog behaves differently by application name, and this one is not the product's.
        QCoreApplication::setApplicationName(QStringLiteral("clvtest"));
    }
    void TearDown() override
    {
        QCoreApplication::setApplicationName(previousName);
        // A global flag that would otherwise carry over into later tests.
        clf::standardViewpoint = true;
        GuiTest::TearDown();
    }
    QString previousName;
};

// A file that cannot be opened gives an empty array, just as an empty file does.
QByteArray bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST_F(Preferences, OutsideTheProductTheViewpointIsNeitherShownNorChanged)
{
    clv::Preferences dialog(form->window());
    const clv::Preferences::Ui& ui = dialog.form();
    dialog.loadAndShow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(ui.groupBoxScenarios->isHidden());
    EXPECT_TRUE(dialog.resetButton()->isHidden());
    EXPECT_FALSE(dialog.showNewProjectCheckBox()->isHidden());
    EXPECT_FALSE(ui.comboBoxLanguage->isEnabled());
    EXPECT_EQ(ui.comboBoxLanguage->count(), 0);
    // The bridge style is chosen although its group is hidden, to show that OK does not take it
    // over: the standard viewpoint stays true.
    ui.radioButtonBridgeStyle->setChecked(true);
    ui.showNewProjectCheckBox->setChecked(false);
    saveScreenshot(&dialog, QStringLiteral("preferences_base"));
    ui.okButton->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(clf::standardViewpoint);
    EXPECT_FALSE(stored("showNewProjectDialog").toBool());
    // An invalid value means that the key was not written at all, which fits the empty, disabled
    // language box.
    EXPECT_FALSE(stored("language").isValid());

    // Without a product logo of its own the header is the maker's logo.
    EXPECT_EQ(bytes(clv::Preferences::headerImagePath()), bytes(":format/quellmarchLogo.png"));
}

TEST_F(Preferences, ADerivedDialogsTabComesAfterReportAndResetPutsBackTheStartBoxes)
{
    clv::Preferences dialog(form->window());
    const clv::Preferences::Ui& ui = dialog.form();
    auto* page = new QWidget;
    // The index counts from 0, so 4 is the fifth tab, behind the four of the base dialog.
    EXPECT_EQ(dialog.addTab(page, QStringLiteral("Solve")), 4);
    QStringList tabs;
    for (int i = 0; i < ui.tabWidget->count(); ++i)
        tabs << ui.tabWidget->tabText(i);
    EXPECT_EQ(tabs, QStringList({"General", "Units", "Startup", "Report", "Solve"}));

    // The start box is stored as off first, so the reset has something to change and the stored
    // value can be told apart from the one in the dialog.
    clf::Settings::instance()->setShowStartUpDialog(false);
    clf::Settings::instance()->saveShowStartUpDialog();
    store()->setValue(clf::Settings::key("informIfConnectionFailed"), true);
    dialog.loadAndShow();
    EXPECT_FALSE(ui.checkBoxShowStart->isChecked());
    ui.comboBoxViewerResolution->setCurrentIndex(2);
    ui.connectionCheckBox->setChecked(false);
    // Called directly, because the reset button is hidden outside the product.
    dialog.resetSettings();
    EXPECT_TRUE(ui.checkBoxShowStart->isChecked());
    EXPECT_TRUE(ui.showNewProjectCheckBox->isChecked());
    // The reset moves the resolution from entry 2 back to entry 1.
    EXPECT_EQ(ui.comboBoxViewerResolution->currentIndex(), 1);
    EXPECT_TRUE(ui.connectionCheckBox->isChecked());
    // Nothing is stored until OK.
    EXPECT_FALSE(stored("showStartUpDialog").toBool());
    ui.cancelButton->click();
}

TEST_F(Preferences, AFormatFolderThatCannotBeMadeLeavesTheDialogWorking)
{
    // A file where the folder should be: nothing can be written there, even as root.
    const QString folder = QDir::cleanPath(clf::ReportData::formatFolder());
    // The path was cleaned of any trailing slash, so the same string can name the folder removed
    // here and the file created in its place.
    QDir(folder).removeRecursively();
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    {
        // The inner block destroys the dialog before the blocking file is removed and the folder
        // made again.
        clv::Preferences dialog(form->window());
        dialog.loadAndShow();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(QFile::exists(clv::Preferences::headerImagePath()));
        // With no header image to load, the label stays without a picture, and OK below must still
        // work.
        EXPECT_EQ(dialog.form().headerImageLabel->pixmap(Qt::ReturnByValue).isNull(), true);
        dialog.form().okButton->click();
    }
    QFile::remove(folder);
    // The folder is made again so that later tests find it.
    QDir().mkpath(folder);
}
