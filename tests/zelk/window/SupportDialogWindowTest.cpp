// The support dialog over the sample slab's boundaries, opened as the
// property editor's "Customized" support type opens it: what it shows for
// the selected zones, what OK changes, as one undo step. Screenshots go to
// build/screenshots/.
#include "ProductWindowFixture.h"
#include "EndToEndSteps.h"
#include "WindowSteps.h"

#include "clv/dialogs/SupportDialog.h"
#include "clv/window/Output.h"
#include "clv/window/TextBrowser.h"
#include "eng/Zone.h"
#include "kernel/ActionsStack.h"
#include "kernel/Project.h"
#include "kernel/Selection.h"
#include "obj/BaseSupport.h"
#include "shape/Part.h"
#include "ult/Settings.h"
#include "zelk/gui/Form.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// Runs the test's steps on the next support dialog, then presses its button.
class SupportAnswer : public QObject {
public:
    // Create this just before the call that opens the dialog. That call does not return until the
    // dialog closes, so the steps can run only from timer ticks inside the dialog's own event
    // loop. A null during means the button is pressed with nothing changed.
    SupportAnswer(const QString& button, std::function<void(clv::SupportDialog*)> during = nullptr)
    {
        connect(&timer, &QTimer::timeout, this, [=] {
            auto* dialog = qobject_cast<clv::SupportDialog*>(QApplication::activeModalWidget());
            // Ticks that come before the dialog is up, or while some other modal widget is active,
            // do nothing and leave the timer polling.
            if (!dialog || answered)
                return;
            // Marked and stopped before the steps run, so a tick arriving while they process
            // events cannot answer a second time.
            answered = true;
            timer.stop();
            const clv::SupportDialog::Ui& ui = dialog->form();
            // Read before the steps touch any box, so these are the states the dialog opened with.
            states = {ui.xCheckBox->checkState(), ui.yCheckBox->checkState(), ui.zCheckBox->checkState()};
            saveScreenshot(dialog, QStringLiteral("zelk_support_dialog_%1").arg(++shots));
            if (during)
                during(dialog);
            (button == "OK" ? ui.okButton : ui.cancelButton)->click();
        });
        timer.start(20);
    }
    // Stays false if no support dialog appeared, which is why each test asserts it before relying
    // on the outcome.
    bool answered = false;
    // In the order x, y, z; empty until the dialog has been answered.
    QList<Qt::CheckState> states;

private:
    QTimer timer;
    // Shared by all instances in the process, so screenshots from successive dialogs get different
    // numbers.
    static inline int shots = 0;
};

} // namespace

class SupportDialogWindow : public ProductWindowFixture {
protected:
    void SetUp() override
    {
        ProductWindowFixture::SetUp();
        // A skip or fatal failure in the base only returns from the base SetUp, so it has to be
        // checked here before the sample is opened.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(openSample());
        // The tests index the boundaries from 0 to 3 without further checks.
        ASSERT_EQ(boundaries().size(), 4);
    }
    void TearDown() override
    {
        // The selection and the modified marks would otherwise outlast the test. Form and project
        // each carry their own mark, so both are reset.
        clf::Selection::instance()->clear();
        form->modified(false);
        if (clf::Project* project = application->currentProject())
            project->setModified(false);
    }

    // Looks the zones up in the current project on each call. Call it again after an undo, which
    // re-opens the model, instead of using zone pointers taken earlier. The order is that of the
    // project's parts, and the fixity lists follow it.
    QList<eng::Zone*> boundaries() const
    {
        QList<eng::Zone*> zones;
        for (clf::Part* part : *application->currentProject()->parts())
            if (auto* zone = dynamic_cast<eng::Zone*>(part))
                if (zone->selectionTypeId().name() == QLatin1String("External Boundary"))
                    zones << zone;
        return zones;
    }
    // Replaces the whole selection; an empty list leaves nothing selected.
    static void select(const QList<eng::Zone*>& zones)
    {
        clf::Selection* selection = clf::Selection::instance();
        selection->clear();
        for (eng::Zone* zone : zones)
            selection->add(zone, zone);
    }
    // x, y and z fixity of each boundary, "xy-" style.
    QStringList fixities() const
    {
        QStringList all;
        for (eng::Zone* zone : boundaries()) {
            clf::BaseSupport* s = zone->support();
            all << QString(s->isXFixed() ? "x" : "-") + (s->isYFixed() ? "y" : "-") + (s->isZFixed() ? "z" : "-");
        }
        return all;
    }
    // As the property editor's "Customized" choice does.
    void customize(eng::Zone* zone) { zone->supportTypeAction(QStringLiteral("Customized")); }

};

TEST_F(SupportDialogWindow, PartlyHeldDirectionsStayUnlessDecided)
{
    QList<eng::Zone*> zones = boundaries();
    // Zone 0 becomes "x-z" and zone 1 "--z". Across the two, x is mixed, y is free in both and z
    // is fixed in both, so the boxes must open partial, unchecked and checked.
    zones[0]->support()->fixX();
    zones[0]->support()->freeY();
    zones[1]->support()->freeX();
    zones[1]->support()->freeY();
    zones[0]->support()->fixZ();
    zones[1]->support()->fixZ();
    const QStringList before = fixities();
    select({zones[0], zones[1]});
    clf::ActionsStack* stack = clf::ActionsStack::instance();
    const int steps = stack->count();
    {
        // Untouched: nothing changes, no undo step.
        SupportAnswer answer("OK", [](clv::SupportDialog* dialog) {
            const clv::SupportDialog::Ui& ui = dialog->form();
            EXPECT_EQ(dialog->windowTitle(), "Support Dialog");
            EXPECT_EQ(ui.lineEditXmin->text(), "-1e+30");
            EXPECT_EQ(ui.lineEditZmax->text(), "1e+30");
            EXPECT_TRUE(ui.zCheckBox->isHidden());
            EXPECT_TRUE(ui.boundriesFrame->isHidden());
            EXPECT_TRUE(ui.showBoundreisCheckBox->isHidden());
        });
        customize(zones[0]);
        ASSERT_TRUE(answer.answered);
        EXPECT_EQ(answer.states, QList<Qt::CheckState>({Qt::PartiallyChecked, Qt::Unchecked, Qt::Checked}));
    }
    // A box left partial keeps each zone's own value, so x stays fixed in zone 0 and free in zone
    // 1.
    EXPECT_EQ(fixities(), before);
    EXPECT_EQ(stack->count(), steps);

    {
        // X checked: both fixed in x, z (hidden) kept, one undo step named after the dialog.
        SupportAnswer answer("OK", [](clv::SupportDialog* dialog) { dialog->form().xCheckBox->setCheckState(Qt::Checked); });
        // Opened through the other zone this time, yet both selected zones are covered by the
        // answer.
        customize(zones[1]);
        ASSERT_TRUE(answer.answered);
    }
    QStringList fixed = before;
    // Zone 0 was "x-z" already; only zone 1 really changes, from "--z".
    fixed[0] = "x-z";
    fixed[1] = "x-z";
    EXPECT_EQ(fixities(), fixed);
    ASSERT_EQ(stack->count(), steps + 1);
    // The step just done sits one below the stack position.
    EXPECT_EQ(stack->undoTip(stack->position() - 1).toQString(), "Support Dialog");
    EXPECT_DOUBLE_EQ(boundaries()[1]->support()->maxX(), 1e30);
    EXPECT_TRUE(form->isModified() || application->currentProject()->isModified());

    // Undo re-opens the model as it was saved before the step, the fixed
    // directions of the supports with it.
    form->undoAction->trigger();
    QTest::qWait(50);
    // Fetched afresh, since the undo replaced the model that the zones list points into.
    EXPECT_FALSE(boundaries()[1]->support()->isXFixed());
    EXPECT_EQ(fixities(), before);

    {
        // Cancel changes nothing, whatever was ticked.
        const QStringList beforeCancel = fixities();
        select({boundaries()[0], boundaries()[1]});
        SupportAnswer answer("Cancel", [](clv::SupportDialog* dialog) {
            // Both choices differ from the current state: had they been applied, the two zones
            // would read "-yz".
            dialog->form().xCheckBox->setCheckState(Qt::Unchecked);
            dialog->form().yCheckBox->setCheckState(Qt::Checked);
        });
        customize(boundaries()[0]);
        ASSERT_TRUE(answer.answered);
        EXPECT_EQ(fixities(), beforeCancel);
    }
}

TEST_F(SupportDialogWindow, ReleasingAndTheZRowAndNoSelection)
{
    QList<eng::Zone*> zones = boundaries();
    for (eng::Zone* zone : zones) {
        zone->support()->fixX();
        zone->support()->fixY();
        zone->support()->freeZ();
    }
    // All zones are "xy-" except this one, which becomes "xyz".
    zones[2]->support()->fixZ();
    const QStringList before = fixities();
    {
        // Nothing selected: every box partial, OK changes nothing.
        clf::Selection::instance()->clear();
        SupportAnswer answer("OK");
        // Zone 0 is "xy-", so a dialog that fell back on the zone it was opened from would show
        // checked, checked, unchecked instead of three partial boxes.
        customize(zones[0]);
        ASSERT_TRUE(answer.answered);
        EXPECT_EQ(answer.states,
                  QList<Qt::CheckState>({Qt::PartiallyChecked, Qt::PartiallyChecked, Qt::PartiallyChecked}));
        EXPECT_EQ(fixities(), before);
    }
    {
        // "show Z" shows and hides the z box and its limits; unchecking Y frees y.
        select({zones[2]});
        SupportAnswer answer("OK", [](clv::SupportDialog* dialog) {
            const clv::SupportDialog::Ui& ui = dialog->form();
            EXPECT_EQ(ui.zCheckBox->checkState(), Qt::Checked);
            ui.showZcheckBox->setChecked(true);
            EXPECT_FALSE(ui.zCheckBox->isHidden());
            EXPECT_FALSE(ui.lineEditZmin->isHidden());
            EXPECT_FALSE(ui.lineEditZmax->isHidden());
            ui.showBoundreisCheckBox->setChecked(true);
            EXPECT_FALSE(ui.boundriesFrame->isHidden());
            saveScreenshot(dialog, QStringLiteral("zelk_support_dialog_show_z"));
            // Hiding the row does not drop its value: z is still fixed after OK, giving "x-z".
            ui.showZcheckBox->setChecked(false);
            EXPECT_TRUE(ui.zCheckBox->isHidden());
            EXPECT_TRUE(ui.lineEditZmax->isHidden());
            ui.yCheckBox->setChecked(false);
        });
        customize(zones[2]);
        ASSERT_TRUE(answer.answered);
    }
    QStringList expected = before;
    expected[2] = "x-z";
    EXPECT_EQ(fixities(), expected);
    // A freed direction has a limit of zero, while the z limit, still fixed, stays at the 1e30
    // magnitude.
    EXPECT_DOUBLE_EQ(boundaries()[2]->support()->maxY(), 0.0);
    EXPECT_DOUBLE_EQ(boundaries()[2]->support()->minZ(), -1e30);
}

TEST_F(SupportDialogWindow, ASlabHeldByCustomizedSupportsSolvesAloneAsInTheWindowAfterSaving)
{
    // Every edge "Customized" with x and z fixed and y free: the slab is
    // held by those fixed directions alone.
    const QList<eng::Zone*> zones = boundaries();
    select(zones);
    {
        SupportAnswer answer("OK", [](clv::SupportDialog* dialog) {
            const clv::SupportDialog::Ui& ui = dialog->form();
            ui.xCheckBox->setCheckState(Qt::Checked);
            ui.yCheckBox->setCheckState(Qt::Unchecked);
            ui.showZcheckBox->setChecked(true);
            ui.zCheckBox->setCheckState(Qt::Checked);
        });
        customize(zones[0]);
        ASSERT_TRUE(answer.answered);
    }
    // The dialog was opened through zone 0 only, so the support type is set on all four here. The
    // fixities are checked afterwards to show that this left them as the dialog set them.
    for (eng::Zone* zone : zones)
        zone->setSupportType(QStringLiteral("Customized"));
    clf::Selection::instance()->clear();
    ASSERT_EQ(fixities(), QStringList({"x-z", "x-z", "x-z", "x-z"}));

    // The answer alone: no animation after the solve.
    ult::Settings* settings = ult::Settings::instance();
    const bool animate = settings->animateAfterSolve();
    settings->setAnimateAfterSolve(false);
    // Emptied first so that the factor read below can only come from this solve.
    form->output()->clear();
    form->solveAction->trigger();
    // Both conditions are needed: not solving is also true before a solve has begun. The wait
    // gives up after two minutes.
    ASSERT_TRUE(waitUntil([this] { return !form->isSolving() && form->isSolved(); }, 120000));
    const QString console = form->output()->textBrowser()->toPlainText();
    const double inWindow = adequacyFactorIn(console);
    settings->setAnimateAfterSolve(animate);
    ASSERT_GT(inWindow, 0.0) << console.toStdString();

    const QString saved = QFileInfo(zelkwindow::sampleCopy).absolutePath() + QStringLiteral("/customized.zelk");
    // A file left by an earlier run would let the existence check pass without a save.
    QFile::remove(saved);
    ScriptedDialogs::install({{saved, QString()}});
    {
        // Answers the modal question raised while saving with OK; the project must be unlocked
        // afterwards.
        ModalAnswer unlock(QStringLiteral("OK"));
        form->saveAsAction->trigger();
    }
    // Puts back a default platform so that later file dialogs do not get the scripted answer.
    clv::FileDialog::setPlatform(clv::FileDialog::Platform());
    ASSERT_TRUE(QFile::exists(saved));
    EXPECT_FALSE(application->currentProject()->isLocked());
    const BatchRun batch = batchRun(saved);
    ASSERT_TRUE(batch.finished);
    EXPECT_EQ(batch.exitCode, 0) << batch.console.toStdString();
    EXPECT_FALSE(batch.console.contains("No support has been applied.")) << batch.console.toStdString();
    // The tolerance is relative: for a factor of 2 the two results may differ by 0.000002.
    EXPECT_NEAR(adequacyFactorIn(batch.console), inWindow, 1e-6 * inWindow) << batch.console.toStdString();
}
