// The analysis options dialog over a project that stores the options as
// the layout-optimisation project does, driven through its widgets.
#include "GuiFixture.h"

#include "clv/dialogs/AnalysisOptionsDialog.h"
#include "clv/window/Output.h"
#include "eng/Project.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

namespace {

// Keeps the tolerance and the flag (the engine project drops them) and
// notes what was already stored when the flag, the last value, arrives.
class OptionsProject : public eng::Project {
public:
    // Logs a bare entry with no value in it: the tests read the number from the tolerance field,
    // and use the log to see that the setter ran and that it ran before the flag.
    void setSolutionTolerance(double value) override
    {
        tolerance = value;
        order << QStringLiteral("tolerance");
    }
    double solutionTolerance() const override { return tolerance; }
    void setAutomaticAdequacyOnLoad(bool on) override
    {
        automatic = on;
        // Both values are read back from the project at the moment the flag arrives. An entry
        // "flag after 0 0.5" therefore proves that the target factor 0 and the cohesion 0.5 were
        // already stored; had the flag come first, the entry would show the old values.
        order << QStringLiteral("flag after %1 %2").arg(targetAF()).arg(artificialStrengthIntercept());
    }
    bool automaticAdequacyOnLoad() const override { return automatic; }

    // Public, so that a test can prepare the project by plain assignment, which leaves no entry in
    // the log as the setters would.
    double tolerance = 1.0;
    bool automatic = true;
    // One entry for each call of the two setters above. An empty list says that neither ran, but
    // nothing about the target factor or the cohesion, whose setters are not logged; tests check
    // those by value.
    QStringList order;
};

} // namespace

// Reaches the dialog as a user does, through the window's action, and keeps the project at hand to
// set values before opening and to read them after closing. The dialog is never passed the project
// by the tests.
class AnalysisOptionsTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        start();
        project = new OptionsProject;
    }

    // Looks the dialog up among the window's children after triggering the action, so it serves
    // the first opening and later ones alike. Returns null when no dialog came up.
    clv::AnalysisOptions* open()
    {
        form->analysisOptionsAction->trigger();
        auto* dialog = form->window()->findChild<clv::AnalysisOptions*>();
        if (dialog) {
            // Visibility checks and simulated clicks need a window that is really on screen. The
            // check is an EXPECT, so the pointer is still returned when the wait fails.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        }
        return dialog;
    }

    // The field is the widget's object name. It must name an existing line edit, because the
    // result of the search is dereferenced at once.
    static QString text(clv::AnalysisOptions* dialog, const char* field)
    {
        return dialog->findChild<QLineEdit*>(QLatin1String(field))->text();
    }

    OptionsProject* project = nullptr;
};

TEST_F(AnalysisOptionsTest, NewProjectShowsItsValuesInTheStandardView)
{
    clv::AnalysisOptions* dialog = open();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->windowTitle(), "Analysis Options");
    EXPECT_EQ(dialog->findChild<QGroupBox*>("groupBox_3")->title(), "Factor strength(s)");
    EXPECT_EQ(dialog->findChild<QLabel*>("precisionLabel_2")->text(), "Solution tolerance (%)");
    EXPECT_EQ(dialog->findChild<QLabel*>("precisionLabel_3")->text(), "Factor on load(s)");
    // The superscript two is spelt as its two UTF-8 bytes, so the expected label does not depend
    // on the encoding of the source.
    EXPECT_EQ(dialog->findChild<QLabel*>("precisionLabel_4")->text(),
              QString::fromUtf8("Artificial cohesion (kN/m\xc2\xb2(kPa))"));
    EXPECT_EQ(dialog->form().checkBoxUserAdequacy->text(), "Automatic adequacy on load(s)");
    EXPECT_EQ(text(dialog, "lineEditStrengthTolerance"), "1");
    EXPECT_EQ(text(dialog, "lineEditTargetFactor"), "1");
    EXPECT_EQ(text(dialog, "lineEditArtificialCoh"), "0.1");
    EXPECT_TRUE(dialog->form().checkBoxUserAdequacy->isChecked());
    // Standard view: the tolerance alone, the button naming the other view.
    EXPECT_EQ(dialog->form().stackedWidget->currentIndex(), 1);
    // A widget on a page of the stack that is not current counts as not visible, even while the
    // dialog itself is shown.
    EXPECT_FALSE(dialog->form().lineEditTargetFactor->isVisible());
    EXPECT_EQ(dialog->form().pushButtonAdvanced->text(), "Advanced...");
    saveScreenshot(dialog, "analysis-options-standard");

    QTest::mouseClick(dialog->form().pushButtonAdvanced, Qt::LeftButton);
    EXPECT_EQ(dialog->form().stackedWidget->currentIndex(), 0);
    EXPECT_TRUE(dialog->form().lineEditTargetFactor->isVisible());
    EXPECT_EQ(dialog->form().pushButtonAdvanced->text(), "Standard...");
    saveScreenshot(dialog, "analysis-options-advanced");
    QTest::mouseClick(dialog->form().cancelButton, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());

    // The one dialog opens again, in the standard view.
    EXPECT_EQ(open(), dialog);
    // Finding the same pointer is not enough, since findChild returns a single match even when
    // there are several; the count rules out a second dialog.
    EXPECT_EQ(form->window()->findChildren<clv::AnalysisOptions*>().size(), 1);
    // The dialog was cancelled in the advanced view, so index 1 shows that opening it sets the
    // page back.
    EXPECT_EQ(dialog->form().stackedWidget->currentIndex(), 1);
    EXPECT_EQ(dialog->form().pushButtonAdvanced->text(), "Advanced...");
    // "Advanced..." then "Standard..." also leaves the standard view.
    QTest::mouseClick(dialog->form().pushButtonAdvanced, Qt::LeftButton);
    QTest::mouseClick(dialog->form().pushButtonAdvanced, Qt::LeftButton);
    QTest::mouseClick(dialog->form().cancelButton, Qt::LeftButton);
    open();
    EXPECT_EQ(dialog->form().stackedWidget->currentIndex(), 1);
    // Three openings, the view changes and the cancels have stored neither the tolerance nor the
    // flag.
    EXPECT_TRUE(project->order.isEmpty());
}

TEST_F(AnalysisOptionsTest, ResetThenCancelKeepsTheProjectOkStoresInOrder)
{
    // All four values differ from what Reset fills in (1.0, 1.0, 0.1 and checked), so each later
    // check can tell the stored value from the reset one.
    project->tolerance = 5;
    project->setTargetAF(2.5);
    project->setArtificialStrengthIntercept(0.25);
    project->automatic = false;
    project->order.clear();
    clv::AnalysisOptions* dialog = open();
    EXPECT_EQ(text(dialog, "lineEditStrengthTolerance"), "5");
    EXPECT_EQ(text(dialog, "lineEditTargetFactor"), "2.5");
    EXPECT_EQ(text(dialog, "lineEditArtificialCoh"), "0.25");
    EXPECT_FALSE(dialog->form().checkBoxUserAdequacy->isChecked());

    QTest::mouseClick(dialog->form().resetButton, Qt::LeftButton);
    // The comparison is on text: Reset shows "1.0", while a tolerance of 1 read from the project
    // shows as "1".
    EXPECT_EQ(text(dialog, "lineEditStrengthTolerance"), "1.0");
    EXPECT_EQ(text(dialog, "lineEditTargetFactor"), "1.0");
    EXPECT_EQ(text(dialog, "lineEditArtificialCoh"), "0.1");
    EXPECT_TRUE(dialog->form().checkBoxUserAdequacy->isChecked());
    QTest::mouseClick(dialog->form().cancelButton, Qt::LeftButton);
    // Reset has changed the widgets only. With Cancel after it, the project still holds the values
    // given at the top of the test.
    EXPECT_EQ(project->tolerance, 5);
    EXPECT_EQ(project->targetAF(), 2.5);
    EXPECT_EQ(project->artificialStrengthIntercept(), 0.25);
    EXPECT_FALSE(project->automatic);
    EXPECT_TRUE(project->order.isEmpty());

    // OK stores what is typed, the hidden advanced fields included; a
    // cleared target factor stores 0.
    open();
    // Typed keys are added to the text already there, so the field is emptied first.
    dialog->form().lineEditStrengthTolerance->clear();
    QTest::keyClicks(dialog->form().lineEditStrengthTolerance, "2.75");
    dialog->form().lineEditTargetFactor->clear();
    // The dialog is in the standard view here and this field is on the hidden page, so it is
    // filled by code instead of by keys.
    dialog->form().lineEditArtificialCoh->setText("0.5");
    dialog->form().checkBoxUserAdequacy->setChecked(true);
    QTest::mouseClick(dialog->form().okButton, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(project->tolerance, 2.75);
    EXPECT_EQ(project->targetAF(), 0.0);
    EXPECT_EQ(project->artificialStrengthIntercept(), 0.5);
    EXPECT_TRUE(project->automatic);
    // Two entries also mean that each logged setter ran once. The order between the target factor
    // and the cohesion is left open: the entry only shows that both came before the flag.
    EXPECT_EQ(project->order, (QStringList{"tolerance", "flag after 0 0.5"}));
}

TEST_F(AnalysisOptionsTest, ValidatorsRefuseWhatTheRangeDoesNotHoldWhileTyping)
{
    clv::AnalysisOptions* dialog = open();
    QTest::mouseClick(dialog->form().pushButtonAdvanced, Qt::LeftButton);
    // A key that would make the text unacceptable is dropped and typing goes on with the next. For
    // "150", "1" and "15" pass and the last 0 is refused, as 150 is above 100. For "-1" the minus
    // is refused and the 1 stays. For "1.5" the text "1." passes, but 1.5 is above 1. "99.999"
    // stops at two decimals, "0.12345" at four.
    const struct {
        const char* field;
        const char* typed;
        const char* kept;
    } cases[] = {
        {"lineEditStrengthTolerance", "100", "100"},
        {"lineEditStrengthTolerance", "150", "15"},
        {"lineEditStrengthTolerance", "101", "10"},
        {"lineEditStrengthTolerance", "99.999", "99.99"},
        {"lineEditStrengthTolerance", "abc", ""},
        {"lineEditStrengthTolerance", "-1", "1"},
        {"lineEditTargetFactor", "250", "25"},
        {"lineEditArtificialCoh", "1", "1"},
        {"lineEditArtificialCoh", "1.5", "1."},
        {"lineEditArtificialCoh", "2", ""},
        {"lineEditArtificialCoh", "0.12345", "0.1234"},
    };
    for (const auto& row : cases) {
        auto* edit = dialog->findChild<QLineEdit*>(QLatin1String(row.field));
        // Several rows share a field, and what an earlier row left would become part of the next
        // text.
        edit->clear();
        // The validator has to judge each text on the way, which it does for keys but not for
        // setText.
        QTest::keyClicks(edit, row.typed);
        EXPECT_EQ(edit->text(), row.kept) << row.field << " typed " << row.typed;
    }
}

TEST_F(AnalysisOptionsTest, TextThatIsNoNumberWritesNothingAndSaysSo)
{
    clv::AnalysisOptions* dialog = open();
    // Put there past the validator, as a paste of a program could.
    dialog->form().lineEditStrengthTolerance->setText("abc");
    // A valid number beside the bad one: if OK stored field by field, the target factor would
    // become 3. It stays 1.0, so one unreadable field holds back the whole set.
    dialog->form().lineEditTargetFactor->setText("3");
    QTest::mouseClick(dialog->form().okButton, Qt::LeftButton);
    EXPECT_TRUE(project->order.isEmpty());
    EXPECT_EQ(project->targetAF(), 1.0);
    // The message quotes the text as entered and names the field by its label. Only this part is
    // looked for, as the output may hold other lines.
    EXPECT_TRUE(form->output()->plainText().contains(
        "The analysis options were not changed: \"abc\" is not a number (Solution tolerance (%))."))
        << form->output()->plainText().toStdString();
}
