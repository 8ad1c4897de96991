// The product window's shell dialogs on the sample slab: the diagnostics
// before a solve and from the Analysis menu and the output's link, the
// welcome dialog's choices, and the selection filter's kinds. Screenshots go
// to build/screenshots/.
#include "ProductWindowFixture.h"

#include "clv/dialogs/DiagnosticDialog.h"
#include "clv/window/Output.h"
#include "clv/window/RecentFiles.h"
#include "clv/dialogs/SelectionFilterDialog.h"
#include "clv/dialogs/StartUpDialog.h"
#include "clv/window/TextBrowser.h"
#include "clv/viewer/Viewer.h"
#include "eng/Project.h"
#include "eng/Zone.h"
#include "kernel/Project.h"
#include "kernel/ProjectServices.h"
#include "kernel/Selection.h"
#include "shape/Part.h"
#include "zelk/VoverLine.h"
#include "zelk/gui/Form.h"
#include "lo/gui/ProjectSelectorDialog.h"
#include "ult/LoadCase.h"
#include "ult/Project.h"
#include "kernelObj/Container.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <functional>

namespace {

// Answers the next diagnostics dialog: keeps its groups and buttons, sets
// the display level when given, runs what the test asks, and presses the
// button.
class DiagnosticsAnswer : public QObject {
public:
    // Create it before the call that opens the dialog and keep it alive until that call returns.
    // The modal dialog holds up the test, and this timer, run by the dialog's own event loop, is
    // what answers it.
    DiagnosticsAnswer(const QString& button, const QString& level = QString(),
                      std::function<void(clv::DiagnosticDialog*)> during = nullptr)
    {
        // The lambda copies its arguments, so temporaries passed to the constructor may be gone by
        // the time the timer fires.
        connect(&timer, &QTimer::timeout, this, [=] {
            auto* dialog = qobject_cast<clv::DiagnosticDialog*>(QApplication::activeModalWidget());
            if (!dialog || answered)
                return;
            // Set before the steps below, with the timer stopped, so that no later tick handles
            // the same dialog twice if one of them lets events run.
            answered = true;
            timer.stop();
            QTreeWidget* tree = dialog->form().diagnosticMessageTree;
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                groups << tree->topLevelItem(i)->text(0);
            // The "&" that marks a shortcut key is dropped, so "&OK" is kept as "OK". text()
            // returns a copy, so the button's own label stays as it is.
            for (QAbstractButton* candidate : dialog->form().buttonBox->buttons())
                buttons << candidate->text().remove(QLatin1Char('&'));
            saveScreenshot(dialog, QStringLiteral("zelk_diagnostics_%1").arg(++shots));
            // Chosen before the button is pressed, as it is the press that decides whether the
            // level is stored: OK stores it, Cancel does not.
            if (!level.isEmpty())
                dialog->form().comboBoxWarningLevel->setCurrentText(level);
            // Runs while the dialog is still open, so its tree and labels can be used, but no
            // pointer to them should be kept afterwards.
            if (during)
                during(dialog);
            // The button must be one the dialog shows, spelled without "&". With the timer
            // stopped, nothing else here closes the dialog, and the blocked call would not return.
            for (QAbstractButton* candidate : dialog->form().buttonBox->buttons())
                if (candidate->text().remove(QLatin1Char('&')) == button)
                    candidate->click();
        });
        timer.start(20);
    }
    // Still false after a solve means that no diagnostics dialog was seen; the tests check for
    // that as well.
    bool answered = false;
    QStringList groups;
    QStringList buttons;

private:
    QTimer timer;
    // Shared by all instances, so that each dialog answered in a run gets a screenshot number of
    // its own.
    static inline int shots = 0;
};

// Closes any message box that comes and keeps its text: none should.
class StrayBoxes : public QObject {
public:
    StrayBoxes()
    {
        // Closing the box lets the call that opened it return, so an unexpected question shows up
        // as a failed check on texts and not as a test that hangs.
        connect(&timer, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->close();
            }
        });
        timer.start(20);
    }
    QStringList texts;

private:
    QTimer timer;
};

// Waits with the event loop running, so timers and solver signals still arrive. The condition is
// asked once more after the loop, so one that comes true during the last 20 ms wait still counts.
template <class Condition>
bool waitFor(Condition done, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds)
        QTest::qWait(20);
    return done();
}

} // namespace

// Each test starts with the sample open and the file dialogs scripted. The settings and the
// project are shared with later tests, so TearDown puts them back; it runs after a failed ASSERT
// too, which cleanup at the end of a test body would not.
class ShellDialogsWindow : public ProductWindowFixture {
protected:
    void SetUp() override
    {
        ProductWindowFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be asked for here before the sample is opened.
        if (IsSkipped() || HasFatalFailure())
            return;
        ScriptedDialogs::install();
        ASSERT_TRUE(openSample());
    }

    void TearDown() override
    {
        // Unlocked before the sample is opened again, as a test may end right after a solve with
        // the project still locked.
        unlock();
        setLevel(1);
        // The next tests find the sample as the program opened it.
        openSample();
        clv::FileDialog::setPlatform(clv::FileDialog::Platform());
    }

    // Triggers the action only while the project is locked, so calling it on an unlocked project,
    // or with none open, does nothing.
    void unlock()
    {
        if (clf::Project* project = application->currentProject())
            if (project->isLocked())
                form->lockAction->trigger();
    }
    // Sets both the live settings object and the stored value, which storedLevel() reads. In these
    // tests 0 is "Always" and 2 is "Errors only"; TearDown leaves 1.
    static void setLevel(int level)
    {
        clf::Settings::instance()->setOnSolveWarningDisplayLevel(level);
        clf::Settings::qSettings()->setValue(clf::Settings::key("onSolveWarningDisplayLevel"), level);
    }
    // Reads the store and not the live object, to show what was really saved. A missing key also
    // gives 0, so call setLevel() first where 0 is the expected answer.
    static int storedLevel()
    {
        return clf::Settings::qSettings()->value(clf::Settings::key("onSolveWarningDisplayLevel")).toInt();
    }
    // Returns whether the model ended up solved; false covers a cancelled or refused solve. Where
    // diagnostics are expected, a DiagnosticsAnswer must already exist, or the dialog stays open
    // and the call blocks.
    bool solve()
    {
        // Solve ignores a press that comes too soon after the last (a stop
        // click) and is re-armed on a timer that comes late under load: it
        // is pressed, as a user would, until it starts (its diagnostics or
        // the solve itself).
        bool started = false;
        // The trigger may return only after a dialog has come and gone, when neither sign of a
        // start is left to see. This timer ticks inside the dialog's event loop and notes the
        // start while it shows.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout,
                         [&] { started = started || QApplication::activeModalWidget() || form->isSolving(); });
        watch.start(5);
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            form->solveAction->trigger();
            started = started || form->isSolving();
            // Once a start was seen there is no further press: a cancelled dialog counts as a
            // start, so the solve is not asked for again. Without one, the presses end after 20
            // seconds.
            if (started || clock.elapsed() > 20000)
                break;
            QTest::qWait(20);
        }
        watch.stop();
        waitFor([this] { return !form->isSolving(); }, 120000);
        return form->isSolved();
    }
    // Gives -1 when the project is not an eng::Project.
    double currentCohesion() const
    {
        auto* project = dynamic_cast<eng::Project*>(application->currentProject());
        return project ? project->artificialStrengthIntercept() : -1;
    }
    // Changes the model in memory only. Reading the file again brings back its own value in place
    // of 0.0123, so comparing currentCohesion() before and after tells whether the file was
    // reopened.
    void markUnsavedChange()
    {
        if (auto* project = dynamic_cast<eng::Project*>(application->currentProject()))
            project->setArtificialStrengthIntercept(0.0123);
        form->modified(true);
    }
    QString homeMissing() const { return clf::Settings::instance()->homePath() + QStringLiteral("/gone.zelk"); }
    // Parts of other kinds are passed over; null when there is no project or it holds no zone.
    eng::Zone* firstZone() const
    {
        clf::Project* project = application->currentProject();
        for (int i = 0; project && i < project->parts()->count(); ++i)
            if (auto* zone = dynamic_cast<eng::Zone*>(project->parts()->at(i)))
                return zone;
        return nullptr;
    }

};

TEST_F(ShellDialogsWindow, DiagnosticsBeforeASolveFollowTheDisplayLevel)
{
    setLevel(0);
    {
        // "Always": shown without any message, with Cancel, which refuses the solve.
        DiagnosticsAnswer answer(QStringLiteral("Cancel"), QStringLiteral("Errors only"));
        EXPECT_FALSE(solve());
        ASSERT_TRUE(answer.answered);
        EXPECT_EQ(answer.buttons, QStringList({"OK", "Cancel"}));
        EXPECT_EQ(answer.groups, QStringList({"Information (0)", "Warning (0)", "Error (0)"}));
        // A refused solve leaves the project unlocked, which is why the next solve needs no
        // unlock() first.
        EXPECT_FALSE(application->currentProject()->isLocked());
        EXPECT_EQ(storedLevel(), 0) << "Cancel stores nothing";
    }
    {
        DiagnosticsAnswer answer(QStringLiteral("OK"), QStringLiteral("Errors only"));
        EXPECT_TRUE(solve());
        EXPECT_TRUE(answer.answered);
        EXPECT_EQ(storedLevel(), 2);
    }
    unlock();
    {
        // The button named here is not pressed when the test passes, as no dialog should come. If
        // one does, it is still closed, and the check on answered fails.
        DiagnosticsAnswer answer(QStringLiteral("OK"));
        EXPECT_TRUE(solve());
        EXPECT_FALSE(answer.answered) << "no errors: no dialog under \"Errors only\"";
    }
    unlock();

    // An error (an empty project has neither materials nor supports) stops
    // the solve whatever the level, with OK alone.
    {
        // Answers "No" should the program ask to save the sample before it makes the new project.
        ModalAnswer noSave(QStringLiteral("No"));
        form->newAction->trigger();
    }
    // How the new project starts is not asked here.
    if (auto* selector = form->window()->findChild<lo::ProjectSelectorDialog*>())
        selector->hide();
    {
        DiagnosticsAnswer answer(QStringLiteral("OK"));
        EXPECT_FALSE(solve());
        ASSERT_TRUE(answer.answered);
        EXPECT_EQ(answer.buttons, QStringList{"OK"});
        // value(2) gives an empty string if the group is missing. That would pass the "not Error
        // (0)" check below, so the prefix is checked first.
        EXPECT_TRUE(answer.groups.value(2).startsWith("Error (")) << answer.groups.join('|').toStdString();
        EXPECT_NE(answer.groups.value(2), "Error (0)");
    }
}

// A solve the diagnostics stop ends the output with why, below the answer
// of the solve before, so that the answer is not read as this model's.
TEST_F(ShellDialogsWindow, ARefusedSolveEndsTheOutputWithWhy)
{
    // Reads the text afresh on each call, so it can be compared before and after a solve.
    const auto output = [this] { return form->output()->textBrowser()->toPlainText(); };
    ASSERT_TRUE(solve());
    ASSERT_TRUE(output().contains(QStringLiteral("Adequacy factor on applied load(s) is")));
    unlock();

    // Cancel at the diagnostics shown before every solve.
    setLevel(0);
    {
        DiagnosticsAnswer answer(QStringLiteral("Cancel"));
        EXPECT_FALSE(solve());
        ASSERT_TRUE(answer.answered);
    }
    QString text = output();
    EXPECT_TRUE(text.trimmed().endsWith(QStringLiteral("The solve was cancelled in the Diagnostics dialog.")))
        << text.right(300).toStdString();
    setLevel(1);

    // An error: the load case holds no load.
    auto* project = dynamic_cast<ult::Project*>(application->currentProject());
    ASSERT_NE(project, nullptr);
    ASSERT_NE(project->loadCase(1), nullptr);
    // Emptying the only loads the solve relies on raises two errors, the empty load case and the
    // lack of any load with adequacy, hence the "2 error(s)" below.
    project->loadCase(1)->loads()->deleteAll();
    {
        DiagnosticsAnswer answer(QStringLiteral("OK"));
        EXPECT_FALSE(solve());
        ASSERT_TRUE(answer.answered);
    }
    text = output();
    // The last occurrence is taken, since the output keeps the text of earlier solves. It must be
    // found before mid() is used, as the checks below look only at what follows it.
    const int refusal = text.lastIndexOf(QStringLiteral("This file could not be solved, because of 2 error(s)."));
    ASSERT_GE(refusal, 0) << text.right(300).toStdString();
    EXPECT_GT(refusal, text.lastIndexOf(QStringLiteral("Adequacy factor on applied load(s) is")));
    // The errors the Diagnostics dialog listed, as plain lines.
    EXPECT_TRUE(text.mid(refusal).contains(QStringLiteral("- Found load case(s) containing no loads: Load Case 1.")))
        << text.mid(refusal).toStdString();
    EXPECT_TRUE(text.mid(refusal).contains(QStringLiteral("- No loads with \"Adequacy = True\" found")))
        << text.mid(refusal).toStdString();
    saveScreenshot(form->window(), QStringLiteral("zelk_refused_solve_output"));
}

TEST_F(ShellDialogsWindow, DiagnosticsFromTheMenuAndTheOutputLinkSelectTheirObjects)
{
    auto* project = dynamic_cast<eng::Project*>(application->currentProject());
    ASSERT_TRUE(project);
    const double cohesion = project->artificialStrengthIntercept();
    // A cohesion above the default is a warning with a help link.
    project->setArtificialStrengthIntercept(5.0);
    eng::Zone* zone = firstZone();
    ASSERT_TRUE(zone);
    // Messages link objects by their short label.
    const QString zoneName = clf::projectServices().zoneShortLabel(zone);
    ASSERT_FALSE(zoneName.isEmpty());
    // Starts from an empty selection, so that the count of 1 below can come only from the link.
    clf::Selection::instance()->clear();
    {
        DiagnosticsAnswer answer(QStringLiteral("OK"), QString(), [&](clv::DiagnosticDialog* dialog) {
            QTreeWidget* tree = dialog->form().diagnosticMessageTree;
            // Row 1 is the warnings group, and its first child is the cohesion message. The
            // message is a label set on the row, as its links have to be clickable.
            auto* label = qobject_cast<QLabel*>(tree->itemWidget(tree->topLevelItem(1)->child(0), 0));
            // A failed ASSERT here leaves only the lambda; the button is still pressed afterwards,
            // so the dialog closes and the test goes on.
            ASSERT_TRUE(label);
            EXPECT_TRUE(label->text().contains("sec:analysisModesFactorTypeFSSettings"));
            // A link naming a model object selects it.
            emit label->linkActivated(zoneName);
        });
        form->diagnosticsAction->trigger();
        ASSERT_TRUE(answer.answered);
        EXPECT_EQ(answer.groups.value(1), "Warning (1)");
        EXPECT_EQ(answer.buttons, QStringList{"OK"});
    }
    EXPECT_EQ(clf::Selection::instance()->count(), 1);
    EXPECT_TRUE(clf::Selection::instance()->contains(zone));
    clf::Selection::instance()->clear();

    {
        DiagnosticsAnswer answer(QStringLiteral("OK"));
        auto* output = form->output()->findChild<clv::TextBrowser*>();
        ASSERT_TRUE(output);
        // The dialog opens and is answered inside this call, so answered can be checked right
        // after it without a wait.
        output->setSource(QUrl(QStringLiteral("dialog:DiagnosticDialog")));
        EXPECT_TRUE(answer.answered);
        EXPECT_EQ(answer.groups.value(1), "Warning (1)");
    }
    project->setArtificialStrengthIntercept(cohesion);
}

TEST_F(ShellDialogsWindow, WelcomeDialogOpensWhatIsChosen)
{
    clf::Settings* settings = clf::Settings::instance();
    settings->setShowStartUpDialog(false);
    form->showStartUpDialog();
    EXPECT_TRUE(!form->startUpDialog || !form->startUpDialog->isVisible()) << "switched off: not shown";

    // The newest entry is listed first, so adding the sample last puts it in row 0, which the
    // checks and clicks below rely on.
    clv::RecentFiles::add(homeMissing());
    clv::RecentFiles::add(zelkwindow::sampleCopy);
    settings->setShowStartUpDialog(true);
    form->showStartUpDialog();
    clv::StartUpDialog* dialog = form->startUpDialog;
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible()) << "shown, and the call came back at once";
    EXPECT_EQ(dialog->windowTitle(), "Welcome to Quellmarch:ZELK");
    ASSERT_GE(dialog->recentFilesListWidget()->count(), 2);
    EXPECT_EQ(dialog->recentFilesListWidget()->item(0)->text(), zelkwindow::sampleCopy);
    saveScreenshot(dialog, QStringLiteral("zelk_welcome_dialog"));

    // "Open an existing project": the file dialog, no save question.
    dialog->openProjectRadioButton()->click();
    // One scripted answer for one file dialog; the size of captions below shows that it was asked
    // for exactly once.
    ScriptedDialogs::install({{zelkwindow::sampleCopy, QString()}});
    // A change the file does not hold shows whether the file was read again.
    const double fileCohesion = currentCohesion();
    markUnsavedChange();
    {
        StrayBoxes stray;
        dialog->okButton()->click();
        EXPECT_TRUE(stray.texts.isEmpty()) << stray.texts.join('|').toStdString();
    }
    EXPECT_EQ(ScriptedDialogs::captions.size(), 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(currentCohesion(), fileCohesion);
    EXPECT_EQ(form->fileName(), zelkwindow::sampleCopy);

    // A recent row with OK, then a double-click on a row: that file opens and the dialog goes.
    for (bool doubleClick : {false, true}) {
        form->showStartUpDialog();
        ASSERT_TRUE(dialog->isVisible());
        QListWidget* list = dialog->recentFilesListWidget();
        // Worked out anew each round, after the dialog is shown again, as the click needs the
        // row's present place in the list.
        const QPoint row = list->visualItemRect(list->item(0)).center();
        markUnsavedChange();
        StrayBoxes stray;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row);
        EXPECT_TRUE(dialog->openRecentFileRadioButton()->isChecked());
        if (doubleClick)
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row);
        else
            dialog->okButton()->click();
        EXPECT_TRUE(stray.texts.isEmpty()) << stray.texts.join('|').toStdString();
        EXPECT_FALSE(dialog->isVisible()) << doubleClick;
        EXPECT_EQ(currentCohesion(), fileCohesion) << doubleClick;
        EXPECT_EQ(form->fileName(), zelkwindow::sampleCopy);
    }
    clv::RecentFiles::remove(homeMissing());
}

TEST_F(ShellDialogsWindow, SelectionFilterListsTheProductsKinds)
{
    clf::Selection* selection = clf::Selection::instance();
    // The selection is one shared object, so its state is kept here and put back at the end for
    // the tests that follow.
    const bool allTypes = selection->allTypesSelectable();
    std::vector<bool> enabled;
    for (const clf::SelectionFilter& filter : selection->filters())
        enabled.push_back(filter.enabled);

    form->filterAction->trigger();
    QApplication::processEvents();
    const auto dialogs = form->window()->findChildren<clv::SelectionFilterDialog*>();
    ASSERT_FALSE(dialogs.isEmpty());
    // The window may hold more than one such dialog, so the last one found is used.
    clv::SelectionFilterDialog* dialog = dialogs.last();
    QStringList names;
    for (QCheckBox* box : dialog->typeBoxes())
        names << box->text();
    for (const QString& kind : {QStringLiteral("Vertex"), QStringLiteral("Solid"), QStringLiteral("External Boundary"),
                                QStringLiteral("Internal Boundary"), zelk::VoverLine::buildId().name()})
        EXPECT_TRUE(names.contains(kind)) << kind.toStdString() << " in " << names.join('|').toStdString();
    saveScreenshot(dialog, QStringLiteral("zelk_selection_filter"));

    // The box is brought to unchecked first, so that the next click turns everything on whatever
    // the state was: checked takes two clicks, unchecked takes one.
    if (dialog->selectAllBox()->isChecked())
        dialog->selectAllBox()->click();
    dialog->selectAllBox()->click();
    dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
    EXPECT_TRUE(selection->allTypesSelectable());
    for (const clf::SelectionFilter& filter : selection->filters())
        EXPECT_TRUE(filter.enabled) << filter.type.name().toStdString();

    selection->setAllTypesSelectable(allTypes);
    // The saved flags are in the order of filters(), so the index here names the same filter as
    // when they were read.
    for (size_t i = 0; i < enabled.size(); ++i)
        selection->setFilterEnabled(static_cast<int>(i), enabled[i]);
}
