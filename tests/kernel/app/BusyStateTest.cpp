/*
 * Checks which action groups of the window are on or off while the program is busy and after it.
 * The calls under test reach a GroupForm, which keeps the last value of a group and prints them as
 * one line, so that a whole preset is compared as a single string. One test runs a table of
 * situations this way, with a viewer that counts camera switches. The other throws inside a
 * BusyState scope and reads what the destructor put back. The current viewer and the 3D setting
 * are reached through static calls, so they have to be reset after use.
 */
#include "AppFixture.h"

#include "kernel/BusyState.h"
#include "kernel/ViewerInterface.h"

#include <QMap>

#include <functional>
#include <stdexcept>

namespace {

// A window that keeps the last state each action group was set to, the
// status text, and the calls that are no group.
class GroupForm : public RecordingForm {
public:
    // Bases are constructed before members, so the base constructor may keep this address but must
    // not touch the list yet.
    GroupForm() : RecordingForm(&ignored) {}

    void showMessage(const QString& text, int) override { status = text; }
    void enableFileActions(bool on) override { groups[QStringLiteral("file")] = on; }
    void enableEditing(bool on) override { groups[QStringLiteral("editing")] = on; }
    void enableDrawActions(bool on) override { groups[QStringLiteral("drawing")] = on; }
    void enableSolveActions(bool on) override { groups[QStringLiteral("solving")] = on; }
    void enableResultActions(bool on) override { groups[QStringLiteral("results")] = on; }
    void enableReportAction(bool on) override { groups[QStringLiteral("report")] = on; }
    void enableViewerActions(bool on) override { groups[QStringLiteral("viewer")] = on; }
    void lockStateChanged(bool locked) override { groups[QStringLiteral("lock")] = locked; }
    // Stop keeps the button but switches the other solving actions off.
    void setSolvingState(bool stops) override
    {
        // This shares the key that enableSolveActions writes, so whichever of the two is called
        // last decides what state() shows for solving.
        groups[QStringLiteral("solving")] = !stops;
        calls << (stops ? QStringLiteral("stop button") : QStringLiteral("solve button"));
    }
    void forwardViewerClick() override { calls << QStringLiteral("end drawing"); }
    void updateMainExplorers() override { ++explorerUpdates; }
    bool isSolved() const override { return solved; }

    // "file=T editing=F ..." over the groups set, in a fixed order.
    QString state() const
    {
        QStringList parts;
        // The fixed list gives the order of the expected strings; the map itself would iterate by
        // sorted key, drawing first. A group that was never set is left out, so "F" means switched
        // off and a missing name means not touched.
        for (const char* name : {"file", "editing", "drawing", "solving", "results", "report", "lock", "viewer"})
            if (groups.contains(QString::fromLatin1(name)))
                parts << QStringLiteral("%1=%2").arg(QString::fromLatin1(name),
                                                     groups.value(QString::fromLatin1(name)) ? "T" : "F");
        return parts.join(QLatin1Char(' '));
    }

    QStringList ignored;
    QMap<QString, bool> groups;
    QStringList calls;
    QString status;
    int explorerUpdates = 0;
    bool solved = false;
};

class PerspectiveViewer : public clf::ViewerInterface {
public:
    void zoomSize(const clf::BoundingBox&) override {}
    void zoomAll() override {}
    void frontView() override {}
    void orthographicCamera() override {}
    void deselectAll() override {}
    QStringList cameraDescription() override { return {}; }
    void loadView(const QStringList&) override {}
    QImage renderImage(int, int) override { return {}; }
    void forceRedrawIfVisible() override {}
    void refreshScene() override {}
    void perspectiveCamera() override { ++perspectiveSwitches; }
    // The answer is fixed to true, so that switching the viewer on has to lead to a
    // perspectiveCamera() call that can be counted.
    bool isPerspectiveChecked() const override { return true; }
    int perspectiveSwitches = 0;
};

class BusyStateTest : public AppTest {
protected:
    // Runs even when a test stops at a fatal failure, so the 3D setting and the current viewer do
    // not leak into the next test.
    void TearDown() override
    {
        clf::Settings::instance()->setEnable3dView(false);
        clf::ViewerInterface::setCurrent(nullptr);
        AppTest::TearDown();
    }
};

TEST_F(BusyStateTest, PresetsOfTheActionGroups)
{
    const struct {
        const char* what;
        bool threeD;
        std::function<void(GroupForm&)> run;
        // The state expected after run has returned, when a BusyState made inside the lambda is
        // already destroyed.
        const char* state;
    } cases[] = {
        {"project open", false, [](GroupForm&) { clf::enableFormActions(true); },
         "file=T editing=T drawing=T solving=T results=F lock=F"},
        {"project busy, 3D view on", true, [](GroupForm&) { clf::enableFormActions(false); },
         "file=F editing=F drawing=F solving=F results=F lock=F viewer=F"},
        {"no project", false, [](GroupForm&) { clf::setNoProjectActions(); },
         "file=T editing=F drawing=F solving=F results=F lock=F"},
        {"inside an auto-save", false,
         [](GroupForm& form) {
             // The expectations inside the lambda see what the constructor did. Clearing the
             // groups then leaves the state checked by the loop to the destructor alone, which
             // runs as the lambda ends.
             clf::BusyState busy(2, QStringLiteral("Creating autosave file, please wait..."));
             EXPECT_EQ(form.state(), QStringLiteral("file=F editing=F drawing=F solving=F results=F lock=F"));
             EXPECT_EQ(form.status, QStringLiteral("Creating autosave file, please wait..."));
             form.groups.clear();
         },
         "file=T editing=T drawing=T solving=T results=F lock=F"},
        {"inside a solve, 3D view on", true,
         [](GroupForm& form) {
             clf::BusyState busy(4, QStringLiteral("Solving - please wait..."));
             EXPECT_EQ(form.state(),
                       QStringLiteral("file=F editing=F drawing=F solving=F results=F report=F lock=F viewer=F"));
             EXPECT_EQ(form.calls, QStringList({"stop button", "end drawing"}));
             form.groups.clear();
             form.calls.clear();
         },
         "file=T editing=T drawing=T solving=T lock=F viewer=F"},
        {"after a node preview", false, [](GroupForm&) { clf::BusyState busy(3, QStringLiteral("Previewing")); },
         "file=T editing=T drawing=F solving=T results=T report=F lock=F"},
        {"after a solve with a solution, 3D view on", true,
         [](GroupForm& form) {
             // Set before the scope opens, so that the solve counts as solved when the destructor
             // runs. After the clearing, drawing and results are missing from the expected line:
             // leaving a solved solve must not write them at all.
             form.solved = true;
             clf::BusyState busy(4, QStringLiteral("Solving - please wait..."));
             form.groups.clear();
         },
         "file=T editing=T solving=F report=T lock=T viewer=T"},
        {"after a solve without a solution", false,
         [](GroupForm&) { clf::BusyState busy(4, QStringLiteral("Solving - please wait...")); },
         "file=T editing=T drawing=T solving=T results=F report=F lock=F"},
    };
    for (const auto& c : cases) {
        // Nothing hands the form to the calls under test, so constructing it must be enough for
        // them to find it. A new one for each case starts with no group set.
        GroupForm form;
        PerspectiveViewer viewer;
        clf::ViewerInterface::setCurrent(&viewer);
        clf::Settings::instance()->setEnable3dView(c.threeD);
        c.run(form);
        // A group missing from the map reads as false here, so cases that never touch the viewer
        // expect no switch to perspective.
        EXPECT_EQ(form.state(), QString::fromLatin1(c.state)) << c.what;
        // Only the solved solve switches the viewer on, into its checked perspective.
        EXPECT_EQ(viewer.perspectiveSwitches, form.groups.value(QStringLiteral("viewer")) ? 1 : 0) << c.what;
        if (!c.threeD) {
            EXPECT_FALSE(form.groups.contains(QStringLiteral("viewer"))) << c.what;
        }
        // The viewer is a local of this round, so the pointer to it has to go before the round
        // ends.
        clf::ViewerInterface::setCurrent(nullptr);
    }
}

TEST_F(BusyStateTest, AnExceptionLeavingTheScopeRestoresCursorAndStatus)
{
    int cursors = 0;
    // A static can be used in a lambda without a capture, which keeps both hooks plain. It is
    // assigned separately because a static's initializer runs just once, while the address of
    // cursors is new on each run of the test.
    static int* counter = nullptr;
    counter = &cursors;
    clf::guiHooks().setWaitCursor = [] { ++*counter; };
    clf::guiHooks().removeOverrideCursor = [] { --*counter; };
    GroupForm form;
    try {
        clf::BusyState busy(2, QStringLiteral("Creating autosave file, please wait..."));
        EXPECT_EQ(cursors, 1);
        EXPECT_EQ(clf::BusyState::activeCount(), 1);
        // Unwinding destroys busy before the handler is entered, so the checks below see the
        // destructor's work: the cursor count goes 0, 1, 0. The form is declared outside the try
        // block and outlives it.
        throw std::runtime_error("disk full");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(cursors, 0);
    EXPECT_EQ(clf::BusyState::activeCount(), 0);
    EXPECT_TRUE(form.status.isEmpty());
    // Counts the updates over the whole life of the scope, entry and exit together.
    EXPECT_EQ(form.explorerUpdates, 2);
    EXPECT_EQ(form.state(), QStringLiteral("file=T editing=T drawing=T solving=T results=F lock=F"));
}

} // namespace
