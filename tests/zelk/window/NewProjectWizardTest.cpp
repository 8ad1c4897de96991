// The new-project wizard for a rectangular slab, with and without a hole:
// its pages and list, what Finish gives the project from any page, the
// geometry refused on Finish, loads dropped and made again after the slab
// changed, Cancel from every page and the help topic.
#include "NewProjectWizardFixture.h"

#include "clv/RecordingLauncher.h"
#include "eng/PhysicalDefinition.h"
#include "eng/PressureLoad.h"
#include "eng/SelfWeightLoad.h"
#include "platform/launcher/Launcher.h"
#include "zelk/gui/LoadCaseManager.h"
#include "zelk/gui/WizardAnalysisTab.h"
#include "zelk/gui/WizardMaterialsTab.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QFile>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

namespace {

// Lists the definitions a zone holds by name, in the zone's own order. Comparing the result with a
// list of one name therefore checks both that there is exactly one definition and which one it is.
QStringList namesOf(const eng::Zone* zone)
{
    QStringList names;
    for (int i = 0; i < zone->numberOfPhysicalDefinitions(); ++i)
        names << zone->physicalDefinitionsConst()->at(i)->name().toQString();
    return names;
}

} // namespace

TEST_F(NewProjectWizardTest, PagesListAndTitlesOfBothVariants)
{
    for (bool hole : {false, true}) {
        SCOPED_TRACE(hole ? "with hole" : "without hole");
        open(hole);
        EXPECT_EQ(wizard->windowTitle(), hole ? "Rectangular slab with hole and optional skew"
                                              : "Rectangular slab with optional skew");
        // A modeless wizard does not block the program's other windows while it is shown.
        EXPECT_FALSE(wizard->isModal());
        QStringList texts;
        for (int i = 0; i < wizard->list()->count(); ++i) {
            texts << wizard->list()->item(i)->text();
            EXPECT_FALSE(wizard->list()->item(i)->icon().isNull()) << i;
        }
        EXPECT_EQ(texts, QStringList({"Project", "Geometry", "Structural Definitions", "Loads", "Analysis"}));
        // The current page shows the marked image of its pair; Analysis has the sixth pair.
        EXPECT_EQ(wizard->list()->item(0)->data(Qt::UserRole).toString(), ":/icons/zelkProjectb.png");
        EXPECT_EQ(wizard->list()->item(2)->data(Qt::UserRole).toString(), ":/icons/zelkMaterials.png");
        EXPECT_EQ(wizard->list()->item(4)->data(Qt::UserRole).toString(), ":/icons/zelkAnalysis.png");
        // Rows 0 to 3 use the pair of the same number, and row 4 skips to 5. A row outside the
        // list, such as 5 or -1 (nothing selected), gives -1.
        for (auto [row, index] : {std::pair{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 5}, {5, -1}, {-1, -1}})
            EXPECT_EQ(wizard->iconIndexForRow(row), index) << row;
        EXPECT_EQ(wizard->wizardPages().size(), 5u);
        EXPECT_EQ(wizard->geometryPage()->withHole(), hole);
        // The first page has nothing before it, so only Next can be pressed.
        EXPECT_FALSE(wizard->backButton()->isEnabled());
        EXPECT_TRUE(wizard->nextButton()->isEnabled());
        EXPECT_FALSE(wizard->okButton()->isVisible());

        // Every page, as the user sees it.
        const QString variant = hole ? "hole" : "plain";
        const char* names[] = {"project", "geometry", "definitions", "loads", "analysis"};
        // The rows are walked in rising order, so the loop ends on Analysis. The icon and Next
        // checks after it depend on that.
        for (int row = 0; row < 5; ++row) {
            walkTo(row);
            saveScreenshot(wizard.get(), QStringLiteral("zelk_new_project_wizard_%1_%2").arg(variant, names[row]));
        }
        // The marked image has moved with the page: row 4 now shows its "b" image and row 0 is
        // back to the plain one.
        EXPECT_EQ(wizard->list()->item(4)->data(Qt::UserRole).toString(), ":/icons/zelkAnalysisb.png");
        EXPECT_EQ(wizard->list()->item(0)->data(Qt::UserRole).toString(), ":/icons/zelkProject.png");
        EXPECT_FALSE(wizard->nextButton()->isEnabled());
        EXPECT_TRUE(takeMessages().isEmpty());
    }
}

// Finish is pressed while the first page is still showing, so the geometry, definition, loads and
// analysis checked here come from pages the user never opened.
TEST_F(NewProjectWizardTest, FinishOnTheFirstPageGivesTheWholeDefaultProject)
{
    for (bool hole : {false, true}) {
        SCOPED_TRACE(hole ? "with hole" : "without hole");
        // Both passes share one project. Without this, the zones of the slab without a hole would
        // be counted with those of the second slab.
        zelk::clearProjectZones();
        // Finish leaves the nodes set by number, as checked at the end of the loop. The scale
        // factor is set again so that the second pass does not start from that.
        project->setNodalScaleFactor(1.0);
        open(hole);
        // The project's first definition (a new project's is "Unit MP Concrete").
        const QString first = definitions()->at(0)->name().toQString();
        EXPECT_EQ(wizard->materialsPage()->form().comboBoxExisting->currentText(), first);
        wizard->finishButton()->click();
        EXPECT_FALSE(wizard->isVisible());

        const std::vector<eng::Zone*> solids = zones(&eng::Zone::isSolid);
        // A slab with a hole is built as two solids, one without as a single solid. This stops the
        // test on a wrong count because solids[0] is read next.
        ASSERT_EQ(solids.size(), hole ? 2u : 1u);
        // The default slab is 5 by 4 without skew, its corners running anticlockwise from the
        // origin.
        if (!hole)
            expectCorners(cornersOf(solids[0]), {{0, 0}, {5, 0}, {5, 4}, {0, 4}});
        for (eng::Zone* solid : solids)
            EXPECT_EQ(namesOf(solid), QStringList{first});
        if (hole) {
            // The two cut lines between the solids hold it beside what they had.
            int cutsHolding = 0;
            // The check is for containing the name, not for equality, because a cut line may hold
            // other definitions as well. Exactly two boundaries may have it, so the outer edges
            // must not.
            for (eng::Zone* line : zones(&eng::Zone::isBoundary))
                if (namesOf(line).contains(first))
                    ++cutsHolding;
            EXPECT_EQ(cutsHolding, 2);
        }

        ASSERT_EQ(project->numLoadCases(), 1);
        const std::vector<eng::Load*> loads = loadsOf(1);
        const auto pressures = only<eng::PressureLoad>(loads);
        const auto weights = only<eng::SelfWeightLoad>(loads);
        // Each solid gets one pressure and one self-weight load, so 2 loads in all without the
        // hole and 4 with it. Together with the two counts below this leaves no room for a load of
        // another kind.
        EXPECT_EQ(loads.size(), solids.size() * 2);
        ASSERT_EQ(pressures.size(), solids.size());
        ASSERT_EQ(weights.size(), solids.size());
        // The loads must come in the order of the solids, one of each kind to a solid.
        for (size_t i = 0; i < solids.size(); ++i) {
            EXPECT_EQ(pressures[i]->affectedZone(), solids[i]);
            EXPECT_EQ(weights[i]->affectedZone(), solids[i]);
        }
        EXPECT_TRUE(project->setViaNumPoints());
        EXPECT_EQ(project->refinement(), 500u);
        // These flags are static, so they can be read without the wizard's page and carry over
        // from one wizard to the next.
        EXPECT_TRUE(zelk::WizardGeometryTab::geometryBuilt);
        EXPECT_TRUE(zelk::WizardGeometryTab::loadsBuilt);
        EXPECT_TRUE(takeMessages().isEmpty());
    }
}

TEST_F(NewProjectWizardTest, FinishWithTheHoleOutsideTellsAndChangesNothing)
{
    open(true);
    walkTo(1);
    // The slab is 5 wide, and with its x at 4 the default hole no longer fits inside it.
    type(wizard->geometryPage()->form().lineEditHoleX, "4");
    // The answer has to be ready before the click, because the message comes up while Finish is
    // being handled.
    boxes = std::make_unique<MessageBoxes>(QStringList{"OK"}, QStringLiteral("zelk_new_project_wizard_hole_outside"));
    // Counted after the typing and just before Finish, so a difference can only come from Finish.
    const int parts = project->parts()->count();
    wizard->finishButton()->click();
    EXPECT_EQ(takeMessages(), QStringList{"Invalid geometry : the hole must lie within the slab."});
    EXPECT_TRUE(wizard->isVisible());
    // The wizard stays on the geometry page, where the wrong value can be corrected.
    EXPECT_EQ(wizard->row(), 1);
    EXPECT_EQ(project->parts()->count(), parts);
    EXPECT_TRUE(zones(&eng::Zone::isSolid).empty());
    EXPECT_TRUE(loadsOf(1).empty());
    EXPECT_FALSE(zelk::WizardGeometryTab::geometryBuilt);
    EXPECT_FALSE(project->setViaNumPoints()) << "the analysis page was not applied";

    // Mended, it finishes.
    type(wizard->geometryPage()->form().lineEditHoleX, "1");
    // The same wizard, never closed, now finishes: two solids with two loads each give 4 loads.
    wizard->finishButton()->click();
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(zones(&eng::Zone::isSolid).size(), 2u);
    EXPECT_EQ(loadsOf(1).size(), 4u);
}

TEST_F(NewProjectWizardTest, GoingBackToTheGeometryDropsTheLoadsAndTheLoadsPageMakesThemAgain)
{
    open(false);
    walkTo(4);
    EXPECT_EQ(loadsOf(1).size(), 2u) << "the loads page made and applied them";
    EXPECT_TRUE(zelk::WizardGeometryTab::loadsBuilt);

    boxes = std::make_unique<MessageBoxes>(QStringList{"OK"}, QStringLiteral("zelk_new_project_wizard_loads_removed"));
    // The page is chosen in the list, which jumps from Analysis to Geometry without passing the
    // pages between.
    wizard->list()->setCurrentRow(1);
    type(wizard->geometryPage()->form().lineEditWidth, "6");
    // Leaving the geometry page is what applies the new width, drops the loads and brings up the
    // message.
    next();
    EXPECT_EQ(takeMessages(), QStringList{"All loads have been removed to allow editing of problem geometry."});
    // Only the loads go; the load case that held them stays.
    ASSERT_EQ(project->numLoadCases(), 1);
    EXPECT_TRUE(loadsOf(1).empty());
    EXPECT_TRUE(zelk::WizardGeometryTab::geometryChanged);

    // Showing the loads page makes the loads again and clears geometryChanged, which was still set
    // one step earlier.
    walkTo(3);
    const std::vector<eng::Load*> again = loadsOf(1);
    ASSERT_EQ(again.size(), 2u) << "shown again, the page makes its loads for the new slab";
    const std::vector<eng::Zone*> solids = zones(&eng::Zone::isSolid);
    ASSERT_EQ(solids.size(), 1u);
    // The width went from 5 to 6 and the height stayed 4, so the area is 6 × 4 = 24.
    EXPECT_NEAR(areaOf(solids[0]), 24.0, 1e-9);
    EXPECT_FALSE(zelk::WizardGeometryTab::geometryChanged);
    wizard->finishButton()->click();
    EXPECT_FALSE(wizard->isVisible());
    // Finish must not add a second set to the loads the page has already made.
    EXPECT_EQ(loadsOf(1).size(), 2u);
    // The zone is read through whichever of the two load types matches. Each load must act on the
    // solid now in the project, not on the one it replaced.
    for (eng::Load* load : loadsOf(1))
        EXPECT_EQ(dynamic_cast<eng::PressureLoad*>(load) ? dynamic_cast<eng::PressureLoad*>(load)->affectedZone()
                                                          : dynamic_cast<eng::SelfWeightLoad*>(load)->affectedZone(),
                  solids[0]);
}

TEST_F(NewProjectWizardTest, FinishAfterTheGeometryChangedWithoutShowingTheLoadsKeepsNoLoads)
{
    open(false);
    walkTo(4);
    wizard->list()->setCurrentRow(1);
    type(wizard->geometryPage()->form().lineEditHeight, "3");
    // This goes only as far as the definitions page, so the loads page is not shown again before
    // Finish. That is the difference from the test above.
    next();
    EXPECT_EQ(takeMessages(), QStringList{"All loads have been removed to allow editing of problem geometry."});
    wizard->finishButton()->click();
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(project->numLoadCases(), 1);
    // Finish does not make the dropped loads again, although a Finish on the first page of a new
    // wizard does make loads.
    EXPECT_TRUE(loadsOf(1).empty());
    // The height went from 4 to 3 with the width still 5, so the area is 15.
    EXPECT_NEAR(areaOf(zones(&eng::Zone::isSolid).at(0)), 15.0, 1e-9);
}

TEST_F(NewProjectWizardTest, CancelOnAnyPageLeavesNoZoneAndNoLoadCase)
{
    for (bool hole : {false, true}) {
        for (int row = 0; row < 5; ++row) {
            SCOPED_TRACE(QStringLiteral("%1, page %2").arg(hole ? "hole" : "plain").arg(row).toStdString());
            zelk::clearProjectZones();
            // Cancel leaves the project with no load case, so each of the ten passes has to be
            // given one again before the wizard opens.
            project->setLoadCaseCount(1);
            open(hole);
            walkTo(row);
            // The spy counts only signals sent after it is made, so it must exist before the
            // cancelling click or key.
            QSignalSpy cancelled(wizard.get(), &clv::Wizard::cancelled);
            if (row == 4)
                QTest::keyClick(wizard.get(), Qt::Key_Escape); // Escape is Cancel
            else
                wizard->cancelButton()->click();
            EXPECT_EQ(cancelled.count(), 1);
            EXPECT_FALSE(wizard->isVisible());
            // On the later pages the slab has already been built, so Cancel has to take its solids
            // and boundaries out again.
            EXPECT_TRUE(zones(&eng::Zone::isSolid).empty());
            EXPECT_TRUE(zones(&eng::Zone::isBoundary).empty());
            EXPECT_EQ(project->numLoadCases(), 0);
        }
    }
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(NewProjectWizardTest, HelpOpensTheWizardsTopic)
{
    const BesideTheProgram beside;
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../doc/");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The documentation index beside the program, for this test only.
    QFile index(folder + "index.txt");
    ASSERT_TRUE(index.open(QIODevice::WriteOnly | QIODevice::Text));
    // The index alternates a label and its page. The wizard's entry is the second one, so simply
    // taking the first page would fail the test.
    index.write("sec:other\nother.html\nsec:wizards\nwizards.html\n");
    index.close();
    RecordingLauncher launcher;
    platform::Launcher& kept = platform::Launcher::instance();
    // The recording launcher takes the call in place of the desktop, so no browser opens during
    // the test.
    platform::Launcher::setInstance(&launcher);
    open(false);
    wizard->helpButton()->click();
    // The launcher is put back and the files removed before the assertions. A failing ASSERT
    // leaves the test at once, and the instance would then still point to a local object that is
    // gone.
    platform::Launcher::setInstance(&kept);
    index.remove();
    // rmdir removes only an empty folder, so documentation already there is kept.
    QDir().rmdir(folder);
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_TRUE(launcher.calls[0].input.endsWith("/wizards.html\n")) << launcher.calls[0].input.toStdString();
    EXPECT_TRUE(wizard->isVisible());
}

TEST_F(NewProjectWizardTest, AProjectWithoutDefinitionsGetsANewOneOnTheSlab)
{
    // The first definition is removed until none is left, so the index stays valid as the list
    // shrinks.
    while (definitions()->count() > 0)
        definitions()->remove(definitions()->at(0));
    open(true);
    const zelk::WizardMaterialsTab::Ui& page = wizard->materialsPage()->form();
    EXPECT_EQ(page.comboBoxExisting->count(), 0);
    EXPECT_FALSE(page.radioButtonUseExisting->isEnabled());
    // The name the wizard proposes is read before Finish, to be compared with that of the
    // definition it makes.
    const QString name = page.lineEditName->text();
    EXPECT_FALSE(name.isEmpty());
    wizard->finishButton()->click();
    EXPECT_FALSE(wizard->isVisible());
    // One definition is made and shared by both solids, not one for each.
    ASSERT_EQ(definitions()->count(), 1);
    EXPECT_EQ(definitions()->at(0)->name().toQString(), name);
    for (eng::Zone* solid : zones(&eng::Zone::isSolid))
        EXPECT_EQ(namesOf(solid), QStringList{name});
    EXPECT_EQ(loadsOf(1).size(), 4u);
    EXPECT_TRUE(takeMessages().isEmpty());
}
