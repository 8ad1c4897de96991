// The report options dialog on a layout-optimisation project: the scenarios
// with their critical and current marks, the section flags it stores on OK
// only, and when free-body diagrams can be offered.
#include "GuiFixture.h"

#include "lo/Project.h"
#include "lo/ReportHooks.h"
#include "lo/ReportOptionsData.h"
#include "lo/Scenario.h"
#include "lo/gui/ReportOptionsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// A project of a product that offers no free-body diagrams.
class NoFreeBodiesProject : public lo::Project {
public:
    NoFreeBodiesProject()
        : lo::Project(4)
    {
    }
    bool offersFreeBodyDiagrams() const override { return false; }
};

// Gives each test a current four-argument-built layout project with three scenarios and fresh
// report options. Most tests build the dialog without showing it and press its buttons directly;
// only those that need a modal run go through exec() or the hook.
class ReportOptionsDialogTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        startApplication();
        use(new lo::Project(4));
    }
    void TearDown() override
    {
        // Takes the project out of the application and deletes it while the application of the
        // base fixture is still there.
        use(nullptr);
        // This setting and the application name belong to the whole process, so what one test
        // changes would otherwise reach the next.
        clf::Settings::instance()->setAllowUnlimitedFreeBodyDiagrams(false);
        QCoreApplication::setApplicationName(QStringLiteral("zelk"));
        GuiTest::TearDown();
    }
    // Makes the given project current and takes ownership of it; the one before is unset first, so
    // the application does not keep a pointer to a deleted project. Null only removes the old one.
    // Each new project gets the same three scenarios, 500 nodes and adaptive adding, which is the
    // largest node count in these tests that still allows free-body diagrams.
    void use(lo::Project* next)
    {
        if (project) {
            application->unsetProject(project);
            delete project;
        }
        project = next;
        if (!project)
            return;
        application->setProject(project);
        project->setLoadCaseCount(3);
        project->setRefinement(500);
        project->setAdaptiveConnectionAdding(true);
    }
    // Scenario numbers start at 1, so the tests use 1 to 3, while the rows of the combo box start
    // at 0.
    lo::Scenario* scenario(int number) { return dynamic_cast<lo::Scenario*>(project->loadCase(number)); }
    QString name(int number) { return scenario(number)->name().toQString(); }
    static QStringList items(const lo::ReportOptionsDialog& dialog)
    {
        QStringList texts;
        for (int row = 0; row < dialog.form()._scenarioComboBox->count(); ++row)
            texts << dialog.form()._scenarioComboBox->itemText(row);
        return texts;
    }
    // A hidden comment label reads as an empty footnote. isHidden() is asked because the dialog is
    // mostly not shown: isVisible() would then be false for every child, hidden on purpose or not.
    static QString footnote(const lo::ReportOptionsDialog& dialog)
    {
        return dialog.form()._comment->isHidden() ? QString() : dialog.form()._comment->text();
    }

    lo::Project* project = nullptr;
    lo::ReportOptionsData options;
};

} // namespace

TEST_F(ReportOptionsDialogTest, MarksTheCriticalAndTheCurrentScenario)
{
    project->setCurrentLoadCase(scenario(2));
    {
        lo::ReportOptionsDialog dialog(&options);
        EXPECT_EQ(dialog.windowTitle(), "Report Options");
        EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
        // No critical scenario has been set yet, so all three are marked as not critical, and the
        // current one carries both marks in one pair of brackets.
        EXPECT_EQ(items(dialog), QStringList({name(1) + " (Not critical)", name(2) + " (Not critical - current)",
                                              name(3) + " (Not critical)"}));
        // Row 1 is scenario 2. The item data holds the scenario's number and not its row, hence 3
        // in row 2.
        EXPECT_EQ(dialog.form()._scenarioComboBox->currentIndex(), 1);
        EXPECT_EQ(dialog.form()._scenarioComboBox->itemData(2).toInt(), 3);
    }
    project->setCriticalScenarioNumber(2);
    EXPECT_EQ(items(lo::ReportOptionsDialog(&options)),
              QStringList({name(1) + " (Not critical)", name(2) + " (Critical - current)", name(3) + " (Not critical)"}));
    // Moves both marks to different scenarios, to show that critical and current are independent
    // of each other.
    project->setCriticalScenarioNumber(3);
    project->setCurrentLoadCase(scenario(1));
    EXPECT_EQ(items(lo::ReportOptionsDialog(&options)),
              QStringList({name(1) + " (Not critical - current)", name(2) + " (Not critical)", name(3) + " (Critical)"}));
}

TEST_F(ReportOptionsDialogTest, OkStoresTheScenarioAndTheSectionsAndCancelNoFlags)
{
    project->setCurrentLoadCase(scenario(1));
    options.setGeometry(false);
    // Water starts off and its box is ticked below, so a flag stored by Cancel would show.
    options.setWater(false);
    {
        lo::ReportOptionsDialog dialog(&options);
        const lo::ReportOptionsDialog::Ui& ui = dialog.form();
        EXPECT_FALSE(ui._showGeometryCheckBox->isChecked());
        EXPECT_TRUE(ui._showWaterCheckBox->isHidden()) << "outside wexo";
        ui._showSummaryCheckBox->setChecked(false);
        // A hidden box can still be ticked from code, which lets the test follow its flag through
        // Cancel and OK.
        ui._showWaterCheckBox->setChecked(true);
        ui._scenarioComboBox->setCurrentIndex(1);
        ui.buttonCancel->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    // The summary box was unticked and the water box ticked before Cancel, yet both flags keep
    // their earlier values.
    EXPECT_TRUE(options.summary());
    EXPECT_FALSE(options.water());

    // A second dialog on the same options makes the same changes and ends with OK, so the button
    // is what makes the difference.
    lo::ReportOptionsDialog dialog(&options);
    const lo::ReportOptionsDialog::Ui& ui = dialog.form();
    ui._showSummaryCheckBox->setChecked(false);
    ui._showWaterCheckBox->setChecked(true);
    ui._showLoadsCheckBox->setChecked(false);
    ui._scenarioComboBox->setCurrentIndex(1);
    ui.buttonOk->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(options.scenario(), scenario(2));
    EXPECT_FALSE(options.summary());
    EXPECT_TRUE(options.water()) << "hidden, and still stored";
    EXPECT_FALSE(options.loads());
    // The last three boxes were not touched: geometry keeps the false set at the start, the other
    // two the true they began with.
    EXPECT_FALSE(options.geometry());
    EXPECT_TRUE(options.about());
    EXPECT_TRUE(options.freeBodyDiagrams());
}

TEST_F(ReportOptionsDialogTest, ZelkListsLoadCasesAndStoresNoFreeBodyDiagrams)
{
    // use() gives this project the same scenarios, nodes and adaptive adding as the one from
    // SetUp, so the missing diagrams come from offersFreeBodyDiagrams() alone.
    use(new NoFreeBodiesProject);
    lo::ReportOptionsDialog dialog(&options);
    const lo::ReportOptionsDialog::Ui& ui = dialog.form();
    EXPECT_EQ(ui._showLoadsCheckBox->text(), "Load Cases");
    EXPECT_TRUE(ui._showFreeBodyDiagramsCheckBox->isHidden());
    EXPECT_EQ(footnote(dialog), "");
    // Set up before exec(), which runs its own event loop and returns only once the dialog is
    // closed; the click on OK must come from inside that loop.
    WhenShown<lo::ReportOptionsDialog> answer([&](lo::ReportOptionsDialog*) {
        saveScreenshot(&dialog, QStringLiteral("lo_report_options_zelk"));
        ui.buttonOk->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    // With its box hidden, OK stores the flag as off.
    EXPECT_FALSE(options.freeBodyDiagrams());
}

TEST_F(ReportOptionsDialogTest, FreeBodyDiagramsFollowTheSolveTypeAndTheTargetNumberOfNodes)
{
    // Under this name the loads box reads "Loads" and not "Load Cases", as checked for each row
    // below.
    QCoreApplication::setApplicationName(QStringLiteral("other"));
    // The solve type comes first: type 1 disables the box even with 500 adaptive nodes. For type 0
    // the limit is inclusive, so 500 passes and 501 does not. The unlimited setting changes only
    // the caption at 501, from one star to two, and leaves the box disabled. Without adaptive
    // adding even 100 nodes are refused, with the same footnote.
    const struct {
        const char* name;
        int solveType;
        unsigned int nodes;
        bool adaptive;
        bool unlimited;
        const char* caption;
        bool enabled;
        bool checked;
        const char* footnote;
    } rows[] = {
        {"strengths", 1, 500, true, false, "Free-Body Diagrams*", false, false,
         "* Not currently available in Factor Strength(s) mode"},
        {"500 adaptive", 0, 500, true, false, "Free-Body Diagrams", true, true, ""},
        {"501", 0, 501, true, false, "Free-Body Diagrams*", false, false, "* Disabled as >500 target nodes"},
        {"501 unlimited", 0, 501, true, true, "Free-Body Diagrams**", false, false, "* Disabled as >500 target nodes"},
        {"not adaptive", 0, 100, false, false, "Free-Body Diagrams**", false, false, "* Disabled as >500 target nodes"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        project->setSolveType(row.solveType);
        project->setRefinement(row.nodes);
        project->setAdaptiveConnectionAdding(row.adaptive);
        clf::Settings::instance()->setAllowUnlimitedFreeBodyDiagrams(row.unlimited);
        // Set again for each row, so an unticked box follows from the row's conditions and not
        // from the stored option.
        options.setFreeBodyDiagrams(true);
        lo::ReportOptionsDialog dialog(&options);
        const QCheckBox* box = dialog.form()._showFreeBodyDiagramsCheckBox;
        EXPECT_FALSE(box->isHidden());
        EXPECT_EQ(dialog.form()._showLoadsCheckBox->text(), "Loads");
        EXPECT_EQ(box->text(), QLatin1String(row.caption));
        EXPECT_EQ(box->isEnabled(), row.enabled);
        EXPECT_EQ(box->isChecked(), row.checked);
        EXPECT_EQ(footnote(dialog), QLatin1String(row.footnote));
        if (!dialog.form()._comment->isHidden()) {
            EXPECT_FALSE(dialog.form()._comment->isEnabled()) << "greyed";
        }
    }

    // Another scenario chosen checks again: an enabled box is checked anew.
    project->setSolveType(0);
    project->setRefinement(500);
    project->setAdaptiveConnectionAdding(true);
    lo::ReportOptionsDialog dialog(&options);
    const lo::ReportOptionsDialog::Ui& ui = dialog.form();
    // Unticked by hand first, so the tick found after the change of scenario must have been set by
    // that change.
    ui._showFreeBodyDiagramsCheckBox->setChecked(false);
    ui._scenarioComboBox->setCurrentIndex(2);
    EXPECT_TRUE(ui._showFreeBodyDiagramsCheckBox->isChecked());
    saveScreenshot(&dialog, QStringLiteral("lo_report_options"));
}

TEST_F(ReportOptionsDialogTest, TheLayersReportsAskThroughIt)
{
    // The hooks are shared by the whole process; they are reset before the dialog is installed and
    // again at the end, so other tests do not find it there.
    lo::ReportHooks::reset();
    lo::ReportOptionsDialog::install();
    options.setGeometry(true);
    {
        // Lives in its own block, so it is gone before the answer for the second dialog is made.
        WhenShown<lo::ReportOptionsDialog> ok([](lo::ReportOptionsDialog* dialog) {
            dialog->form()._showGeometryCheckBox->setChecked(false);
            dialog->form().buttonOk->click();
        });
        // The hook returns true for OK, and the options are already changed when it returns.
        EXPECT_TRUE(lo::reportHooks().showOptionsDialog(options));
    }
    EXPECT_FALSE(options.geometry());
    WhenShown<lo::ReportOptionsDialog> cancel(
        [](lo::ReportOptionsDialog* dialog) { dialog->form().buttonCancel->click(); });
    EXPECT_FALSE(lo::reportHooks().showOptionsDialog(options));
    lo::ReportHooks::reset();
}
