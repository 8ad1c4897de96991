// The test-information dialog on a project's record and on a stand-alone
// one: the run entries and their stored values, the discrepancy, the
// temperature tests' check, and Cancel.
#include "GuiFixture.h"

#include "clv/window/TestInformation.h"
#include "kernel/Project.h"
#include "kernel/TestInformation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Each test starts with a current project, "Slab A", whose record holds one temperature test. A
// dialog made without a record works on that current project's record, so the tests set values
// through record and read them back there once the dialog has closed.
class TestInformationDialog : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        start();
        project = application->createProject();
        // A fatal failure in SetUp keeps googletest from running the test body, so no test goes on
        // with a missing project or record.
        ASSERT_EQ(application->currentProject(), project);
        project->setTitle(clf::String("Slab A"));
        project->setComments(clf::String("Two-way spanning"));
        record = project->testInformation();
        ASSERT_NE(record, nullptr);
        // The dialog prints the first four numbers as x, y, temperature and tolerance. They differ
        // from one another, so two swapped fields would show in the text.
        record->temperatureTests().emplace_back(1.0, 2.0, 30.0, 5.0, 0.0);
    }

    // Clicks the real button, so the dialog's own connections run with their checks, as they would
    // for a user.
    static void press(const clv::TestInformation& dialog, QDialogButtonBox::StandardButton which)
    {
        dialog.form().saveCancelBox->button(which)->click();
    }

    clf::Project* project = nullptr;
    clf::TestInformation* record = nullptr;
};

} // namespace

TEST_F(TestInformationDialog, ShowsTheRecordAndStoresTheEntriesValues)
{
    // The record keeps codes while the dialog shows their texts: 0 reads "Never", 2 "Console", 3
    // "Linux" and 9 "All". The values are set before the dialog is made, because its widgets are
    // expected to be filled as soon as it is constructed.
    record->setFrequent(0);
    record->setMode(2);
    record->setPlatform(3);
    record->setArch(9);
    record->setAnswerTol(0.5);
    record->setOnline(false);
    clv::TestInformation dialog(nullptr);
    // Points at the open dialog and must be null again once OK or Cancel has closed it. After a
    // refused OK it still holds the dialog.
    EXPECT_EQ(clv::TestInformation::current, &dialog);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), "Test Information");
    const clv::TestInformation::Ui& ui = dialog.form();
    EXPECT_EQ(ui.frequent->currentText(), "Never");
    EXPECT_EQ(ui.mode->currentText(), "Console");
    EXPECT_EQ(ui.platform->currentText(), "Linux");
    EXPECT_EQ(ui.arch->currentText(), "All");
    EXPECT_EQ(ui.answerTol->text(), "0.5");
    EXPECT_EQ(ui.testName->text(), "Slab A");
    EXPECT_EQ(ui.projectComments->toPlainText(), "Two-way spanning");
    // Checked because the record has a temperature test. For a record without one the box starts
    // unchecked.
    EXPECT_TRUE(ui.moreGroupBox->isChecked());
    EXPECT_EQ(ui.morePlainText->toPlainText(), "x: 1 y: 2 Temperature: 30 Tolerance: 5");
    EXPECT_FALSE(ui.onlineGroup->isChecked());
    saveScreenshot(&dialog, QStringLiteral("clv_test_information"));

    // Picked by its text, while the record must get the code: "Always" is stored as 3.
    ui.frequent->setCurrentIndex(ui.frequent->findText(QStringLiteral("Always")));
    ui.arch->setCurrentIndex(2);
    ui.answerAccepted->setText(QStringLiteral("1.05"));
    ui.onlineGroup->setChecked(true);
    ui.answerTheory->setText(QStringLiteral("1"));
    // Return in the theory field works out the discrepancy in per cent: (1.05 - 1) / 1 * 100 = 5,
    // shown with one decimal. The accepted answer has to be entered first, as it is part of the
    // quotient.
    QTest::keyClick(ui.answerTheory, Qt::Key_Return);
    EXPECT_EQ(ui.discrepancy->text(), "5.0");
    ui.testName->setText(QStringLiteral("Slab B"));
    ui.section->setText(QStringLiteral("Slabs"));
    ui.failOnDiagnosticWarning->setChecked(true);
    press(dialog, QDialogButtonBox::Ok);

    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(clv::TestInformation::current, nullptr);
    // OK also switches the record on. It starts out disabled, which the Cancel test relies on.
    EXPECT_TRUE(record->isEnabled());
    EXPECT_EQ(record->frequent(), 3);
    EXPECT_EQ(record->arch(), 2);
    // Not touched in the dialog, so the value set before it opened has to survive the save.
    EXPECT_EQ(record->mode(), 2);
    EXPECT_DOUBLE_EQ(record->answerAccepted(), 1.05);
    EXPECT_DOUBLE_EQ(record->discrepancy(), 5.0);
    EXPECT_TRUE(record->failOnDiagnosticWarning());
    EXPECT_EQ(record->section(), "Slabs");
    EXPECT_TRUE(record->online());
    // The test name has its home in the project's title, so saving the dialog renames the project.
    EXPECT_EQ(project->title().toQString(), "Slab B");
    // OK turns the editor's text back into tests. The size would be 2 if the line were added to
    // the old entry instead of replacing it.
    ASSERT_EQ(record->temperatureTests().size(), 1u);
    EXPECT_EQ(record->temperatureTests()[0].temperature, 30.0);
}

TEST_F(TestInformationDialog, ATrailingEmptyLineRefusesOkAndUncheckedMoreTestsRemovesThemAll)
{
    clv::TestInformation dialog(nullptr);
    const clv::TestInformation::Ui& ui = dialog.form();
    ui.morePlainText->appendPlainText(QString());
    // A valid entry next to the bad one: the refused OK must store nothing at all, so the section
    // stays empty until the second OK.
    ui.section->setText(QStringLiteral("not yet"));
    {
        // Made before the click, because the click returns only after the message box has been
        // closed. The block ends this helper before OK is pressed again.
        ModalAnswer answer(QStringLiteral("OK"), QStringLiteral("clv_test_information_refused"));
        press(dialog, QDialogButtonBox::Ok);
        EXPECT_TRUE(answer.answered);
        EXPECT_EQ(answer.text, "Cannot read points used for temperature values, please check or delete.");
    }
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(clv::TestInformation::current, &dialog);
    EXPECT_TRUE(record->section().isEmpty());

    // Unchecked, whatever the hidden editor holds counts for nothing.
    ui.moreGroupBox->setChecked(false);
    EXPECT_FALSE(ui.morePlainText->isVisible());
    press(dialog, QDialogButtonBox::Ok);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(record->temperatureTests().empty());
    EXPECT_EQ(record->section(), "not yet");
}

TEST_F(TestInformationDialog, ARecordOfNoProjectKeepsTheProjectFieldsDisabledAndUnsaved)
{
    clf::TestInformation standAlone(nullptr);
    // The second argument puts this record in the place of the current project's.
    clv::TestInformation dialog(nullptr, &standAlone);
    const clv::TestInformation::Ui& ui = dialog.form();
    EXPECT_FALSE(ui.testName->isEnabled());
    EXPECT_FALSE(ui.projectComments->isEnabled());
    EXPECT_FALSE(ui.moreGroupBox->isChecked());
    // setText works on a disabled field too, so the new name is there when OK is pressed. It must
    // reach neither this record nor the title of the project that happens to be open.
    ui.testName->setText(QStringLiteral("Elsewhere"));
    press(dialog, QDialogButtonBox::Ok);
    EXPECT_TRUE(standAlone.isEnabled());
    EXPECT_TRUE(standAlone.name().isEmpty());
    EXPECT_EQ(project->title().toQString(), "Slab A");
}

TEST_F(TestInformationDialog, CancelChangesNothing)
{
    clv::TestInformation dialog(nullptr);
    const clv::TestInformation::Ui& ui = dialog.form();
    ui.frequent->setCurrentIndex(1);
    ui.testName->setText(QStringLiteral("Changed"));
    // With OK this would remove the temperature tests, so the size of 1 at the end proves that
    // Cancel left the list alone.
    ui.moreGroupBox->setChecked(false);
    press(dialog, QDialogButtonBox::Cancel);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(clv::TestInformation::current, nullptr);
    EXPECT_FALSE(record->isEnabled());
    EXPECT_EQ(record->frequent(), 0);
    EXPECT_EQ(project->title().toQString(), "Slab A");
    EXPECT_EQ(record->temperatureTests().size(), 1u);
}

TEST_F(TestInformationDialog, TheoryOfZeroShowsTheLocalesTextOfTheQuotient)
{
    clv::TestInformation dialog(nullptr);
    const clv::TestInformation::Ui& ui = dialog.form();
    ui.answerAccepted->setText(QStringLiteral("2"));
    ui.answerTheory->setText(QStringLiteral("0"));
    // Called directly instead of through a key. 2 against a theory of 0 divides by zero, which
    // gives infinity in floating point, and the field shows the locale's own text for it.
    dialog.calcDiscrepancy();
    EXPECT_EQ(ui.discrepancy->text(), QLocale().toString(qInf(), 'f', 1));
    dialog.cancel();
}
