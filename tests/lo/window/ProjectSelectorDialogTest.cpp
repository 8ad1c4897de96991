// The new-project selector of the layout-optimisation form: its layout,
// Cancel and Escape closing the current project, and the first row made
// current at every resize.
#include "GuiFixture.h"

#include "kernel/Project.h"
#include "lo/gui/Form.h"
#include "lo/gui/ProjectSelectorDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Drives the dialog as a user would, on a running form with a current project, and reads the
// result from its widgets and from the application. SetUp fills the list itself with three
// entries, so row numbers 0 to 2 are known to the tests. Each test calls present() before it looks
// at the dialog, and TearDown deletes the dialog before the base fixture takes down the rest.
class ProjectSelector : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        startApplication();
        layoutForm = new lo::Form;
        start(layoutForm);
        ASSERT_NE(application->currentProject(), nullptr);
        dialog = new lo::ProjectSelectorDialog(layoutForm->window());
        for (const char* kind : {"Rectangular slab", "Slab with a hole", "Blank project"})
            dialog->form().listWidget->addItem(QLatin1String(kind));
    }
    void TearDown() override
    {
        // TearDown also runs when the assertion in SetUp has failed; the dialog is then still null
        // and deleting it does nothing.
        delete dialog;
        GuiTest::TearDown();
    }

    lo::Form* layoutForm = nullptr;
    lo::ProjectSelectorDialog* dialog = nullptr;
};

} // namespace

TEST_F(ProjectSelector, OffersQuickCreateAndADisabledReuseBox)
{
    dialog->present();
    EXPECT_EQ(dialog->windowTitle(), "New Project");
    EXPECT_TRUE(dialog->isModal());
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(dialog->form().groupBox->title(), "Quick Create");
    EXPECT_EQ(dialog->form().usePreviousValuesCheckBox->text(), "Use previously entered values as defaults");
    EXPECT_TRUE(dialog->form().usePreviousValuesCheckBox->isVisible());
    EXPECT_FALSE(dialog->form().usePreviousValuesCheckBox->isEnabled());
    EXPECT_EQ(dialog->form().okPushButton->text(), "&OK");
    EXPECT_EQ(dialog->form().listWidget->currentRow(), 0);
    saveScreenshot(dialog, QStringLiteral("lo_project_selector"));

    // Starts from the last row, so that a return to row 0 can only come from the resize. The size
    // has to change really, or no resize event would be sent.
    dialog->form().listWidget->setCurrentRow(2);
    dialog->resize(dialog->width() + 40, dialog->height() + 30);
    QApplication::processEvents();
    EXPECT_EQ(dialog->form().listWidget->currentRow(), 0);
    EXPECT_TRUE(dialog->isVisible());

    dialog->blankProjectSelected();
    EXPECT_TRUE(dialog->form().listWidget->selectedItems().isEmpty());
}

TEST_F(ProjectSelector, CancelAndEscapeHideItAndCloseTheProject)
{
    // Cancel is tried first, then Escape. The first pass ends without a current project, so the
    // second has to create one before it presents the dialog.
    for (const bool escape : {false, true}) {
        if (!application->currentProject())
            application->createProject();
        dialog->present();
        ASSERT_TRUE(dialog->isVisible());
        // A modified project with a file is asked about first.
        layoutForm->setFileName(homeFile(QStringLiteral("slab.non")));
        application->currentProject()->setModified(true);
        // Has to stand ready before the click or key press, because the question is answered while
        // that call is still running.
        ModalAnswer dontSave(QStringLiteral("No"), QStringLiteral("lo_project_selector_save_question"));
        if (escape)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->form().cancelPushButton->click();
        EXPECT_EQ(dontSave.text, "Do you want to save the current file?") << escape;
        EXPECT_FALSE(dialog->isVisible()) << escape;
        EXPECT_EQ(application->currentProject(), nullptr) << escape;
    }
    // Return presses no button: the dialog stays.
    application->createProject();
    dialog->present();
    QTest::keyClick(dialog, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_NE(application->currentProject(), nullptr);
}
