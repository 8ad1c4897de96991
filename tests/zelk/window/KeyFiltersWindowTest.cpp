// The program's keyboard filters in its window: Return in a prompt, the
// test-information sequence (with and without a project), Escape bringing
// back the test information hidden for a point pick, the exception sequence
// caught by the application, and the Shift+Delete / Shift+Insert presses that
// the sequences take from text fields.
#include "ProductWindowFixture.h"

#include "clv/window/TestInformation.h"
#include "eng/Project.h"
#include "kernel/Selection.h"
#include "kernel/gui/CLFApplication.h"
#include "kernel/gui/MultiKeyEventFilter.h"
#include "kernel/gui/SingleKeyEventFilter.h"
#include "eng/Zone.h"
#include "shape/Part.h"
#include "lo/gui/AddPressureDialog.h"
#include "lo/gui/AddPressureToolTipDialog.h"
#include "zelk/gui/Form.h"

#include <QAction>
#include <QClipboard>
#include <QGroupBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// Real key events are sent to the main window or a text field, and the tests read back what the
// key filters did through their call counters, the dialogs that open and the captured console
// output. SetUp finds the application object that holds the filters and opens the sample if no
// project is there; TearDown cancels a test information dialog still open. Filters are addressed
// by position: 2 counts Return, 3 counts Escape. Anything that opens during a key press has its
// answer armed beforehand, and a change to shared state, such as the selection level, is put back
// by the test that made it.
class KeyFiltersWindow : public ProductWindowFixture {
protected:
    void SetUp() override
    {
        ProductWindowFixture::SetUp();
        // A fatal failure or skip inside the base set-up returns from that function alone, so it
        // is asked for here before the form is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        qtApplication = qobject_cast<clf::CLFApplication*>(QCoreApplication::instance());
        ASSERT_NE(qtApplication, nullptr);
        // An open project is kept from test to test. The test that closes it leaves none, and the
        // next SetUp opens the sample again.
        if (!application->currentProject()) {
            ASSERT_TRUE(openSample());
        }
        ASSERT_NE(application->currentProject(), nullptr);
        mainWindow = form->window();
        mainWindow->activateWindow();
    }
    void TearDown() override
    {
        // Cancelling goes through the dialog itself, and the events processed afterwards belong to
        // this test and not to the next one.
        if (clv::TestInformation* open = clv::TestInformation::current)
            open->cancel();
        QApplication::processEvents();
    }

    const clf::EventFilter* filter(int index) const { return qtApplication->keyFilters().at(index); }

    // The keys pressed as the user does, with Shift held.
    void typeShifted(QWidget* widget, const QList<Qt::Key>& keys)
    {
        // Each key is a full press and release with Shift, so a sequence has to be recognised
        // across separate key events.
        for (Qt::Key key : keys)
            QTest::keyClick(widget, key, Qt::ShiftModifier);
    }

    clf::CLFApplication* qtApplication = nullptr;
    QMainWindow* mainWindow = nullptr;
};

} // namespace

TEST_F(KeyFiltersWindow, ReturnInThePromptTakesItsDefaultButtonAndCallsEnterOnce)
{
    clf::Selection* selection = clf::Selection::instance();
    const int oldLevel = selection->level();
    // The counter runs on over the tests, so it is compared as a difference and not as an absolute
    // value.
    const int enters = filter(2)->calls();
    // Stays -1 if the prompt never appears, which fails the comparison with 1 below.
    int entersSeen = -1;
    // Armed before the action is triggered, because the results are read as soon as trigger()
    // returns.
    WhenShown<QInputDialog> answer([&](QInputDialog* prompt) {
        EXPECT_EQ(prompt->windowTitle(), "Selection Level");
        prompt->setIntValue(3);
        saveScreenshot(prompt, QStringLiteral("key_filters_selection_level"));
        // The key goes where a keyboard would send it, to the focused field. The prompt itself
        // stands in when nothing has the focus.
        QWidget* field = QApplication::focusWidget();
        QTest::keyClick(field ? field : prompt, Qt::Key_Return);
        entersSeen = filter(2)->calls() - enters;
    });
    form->selectionLevelAction->trigger();
    EXPECT_EQ(entersSeen, 1);
    EXPECT_EQ(selection->level(), 3);
    // The selection is one shared instance, so a level of 3 left here would reach the tests that
    // follow.
    selection->setLevel(oldLevel);
}

TEST_F(KeyFiltersWindow, EnterEndsTheSolidPickingAndEscapeCancelsIt)
{
    lo::AddPressureToolTipDialog* tip = lo::AddPressureToolTipDialog::instance();
    // Escape: the picking ends and no dialog opens.
    form->addPressureLoadAct->trigger();
    ASSERT_TRUE(tip->isVisible());
    // Sent to the main window and not to the tip, as the user's focus is in the window while
    // picking.
    QTest::keyClick(mainWindow, Qt::Key_Escape);
    EXPECT_FALSE(tip->isVisible());
    // The dialog object exists even after a cancelled picking; what tells the two endings apart is
    // whether it is visible.
    ASSERT_NE(form->addPressureDialog, nullptr);
    EXPECT_FALSE(form->addPressureDialog->isVisible());

    // Enter: the picking ends and the dialog takes the picked solid.
    form->addPressureLoadAct->trigger();
    ASSERT_TRUE(tip->isVisible());
    clf::Project* project = application->currentProject();
    eng::Zone* solid = nullptr;
    for (int i = 0; i < project->parts()->count() && !solid; ++i)
        if (auto* zone = dynamic_cast<eng::Zone*>(project->parts()->at(i)); zone && zone->isSolid())
            solid = zone;
    ASSERT_NE(solid, nullptr);
    solid->select();
    clf::Selection::instance()->update();
    // Read straight after update() with no events processed in between, so the tip must follow the
    // selection at once.
    const QString picked = tip->form().plainTextEdit_selectedSolids->toPlainText();
    EXPECT_EQ(picked, solid->shortLabel());
    saveScreenshot(mainWindow, QStringLiteral("key_filters_solid_picking"));
    const int enters = filter(2)->calls();
    QTest::keyClick(mainWindow, Qt::Key_Return);
    EXPECT_EQ(filter(2)->calls(), enters + 1);
    EXPECT_FALSE(tip->isVisible());
    lo::AddPressureDialog* dialog = form->addPressureDialog;
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->form().positionStr->text(), picked);
    saveScreenshot(dialog, QStringLiteral("key_filters_add_pressure_dialog"));
    dialog->hide();
    clf::Selection::instance()->clear();
}

TEST_F(KeyFiltersWindow, InsertSequenceOpensTheTestInformationAndEscapeBringsItBackAfterAPick)
{
    typeShifted(mainWindow, clf::CLFApplication::testInformationKeys());
    clv::TestInformation* dialog = clv::TestInformation::current;
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->parentWidget(), mainWindow);
    EXPECT_EQ(dialog->record(), application->currentProject()->testInformation());
    saveScreenshot(dialog, QStringLiteral("key_filters_test_information"));

    // Typed again: a new dialog takes the old one's place.
    typeShifted(mainWindow, clf::CLFApplication::testInformationKeys());
    ASSERT_NE(clv::TestInformation::current, nullptr);
    EXPECT_NE(clv::TestInformation::current, dialog);
    dialog = clv::TestInformation::current;
    // Deferred deletions are forced here; otherwise the replaced dialog could still be found among
    // the window's children and the count would be 2.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mainWindow->findChildren<clv::TestInformation*>().size(), 1);

    // Pick point hides it; Escape over the window shows it again (the view
    // shows no temperature here, which it says).
    dialog->form().moreGroupBox->setChecked(true);
    // The group is ticked first, since Qt disables the children of an unticked group box and
    // click() on a disabled button does nothing.
    dialog->form().pickPoint->click();
    EXPECT_FALSE(dialog->isVisible());
    const int escapes = filter(3)->calls();
    ModalAnswer noTemperature(QStringLiteral("OK"));
    QTest::keyClick(mainWindow, Qt::Key_Escape);
    EXPECT_EQ(filter(3)->calls(), escapes + 1);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(noTemperature.text, "Did not read temperature for the picked point!");

    // Escape while it is shown leaves it alone.
    QTest::keyClick(mainWindow, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(KeyFiltersWindow, InsertSequenceWithoutAProjectSaysSo)
{
    {
        // The answer lives in its own block, so it is gone before the next one is armed and the
        // two cannot both take the same box.
        ModalAnswer noSave(QStringLiteral("No"));
        ASSERT_TRUE(form->closeProject());
    }
    ASSERT_EQ(application->currentProject(), nullptr);
    ModalAnswer first(QStringLiteral("OK"), QStringLiteral("key_filters_no_project"));
    typeShifted(mainWindow, clf::CLFApplication::testInformationKeys());
    EXPECT_TRUE(first.answered);
    EXPECT_EQ(first.text, "You need to create a project first!");
    EXPECT_EQ(clv::TestInformation::current, nullptr);
}

TEST_F(KeyFiltersWindow, DeleteSequenceThrowsOnRequestAndTheWindowGoesOn)
{
    const QString question = QStringLiteral("Are you sure you want to throw an exception?");
    {
        ModalAnswer no(QStringLiteral("No"), QStringLiteral("key_filters_exception_question"));
        testing::internal::CaptureStdout();
        typeShifted(mainWindow, clf::CLFApplication::crashKeys());
        const std::string console = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(no.answered);
        EXPECT_EQ(no.text, question);
        // After No the message must be missing from the output, which shows that nothing was
        // thrown.
        EXPECT_EQ(console.find("User request for an exception"), std::string::npos);
    }

    clf::Project* project = application->currentProject();
    // The answers are used in order: Yes to the question, then Cancel to the error box that
    // follows the exception.
    MessageBoxes boxes({QStringLiteral("Yes"), QStringLiteral("Cancel")}, QStringLiteral("key_filters_exception"));
    testing::internal::CaptureStdout();
    typeShifted(mainWindow, clf::CLFApplication::crashKeys());
    const std::string console = testing::internal::GetCapturedStdout();
    ASSERT_EQ(boxes.texts.size(), 2);
    EXPECT_EQ(boxes.texts[0], question);
    // The crash dialogue of the application's catch-all, answered Cancel.
    EXPECT_TRUE(boxes.texts[1].startsWith("An error has been encountered")) << boxes.texts[1].toStdString();
    EXPECT_NE(console.find("clf::Error: User request for an exception, the application should show a serious "
                           "warning, but should not crash in function clf::CLFApplication::callCrash"),
              std::string::npos)
        << console;
    EXPECT_TRUE(mainWindow->isVisible());
    EXPECT_EQ(application->currentProject(), project);
    saveScreenshot(mainWindow, QStringLiteral("key_filters_after_exception"));
}

TEST_F(KeyFiltersWindow, ShiftDeleteAndShiftInsertNeitherCutNorPaste)
{
    QLineEdit field;
    field.show();
    field.setText(QStringLiteral("slab"));
    field.selectAll();
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    // The whole text is selected, so a normal Shift+Delete would empty the field and put "slab" on
    // the clipboard. The clipboard check below covers that second effect.
    QTest::keyClick(&field, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(field.text(), "slab");
    QTest::keyClick(&field, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(field.text(), "slab");
    EXPECT_EQ(QApplication::clipboard()->text(), "pasted");
    // A plain key ends the matches; it is typed as ever.
    QTest::keyClick(&field, Qt::Key_End);
    // End has dropped the selection and put the cursor last, so S gives "slabs"; with the text
    // still selected it would have replaced it.
    QTest::keyClick(&field, Qt::Key_S);
    EXPECT_EQ(field.text(), "slabs");
}
