// The new-project wizard's Analysis page on the sample slab: the presets,
// the custom target number and what finishing gives the project.
// Screenshots go to build/screenshots/.
#include "zelk/explorer/ExplorerFixture.h"

#include "zelk/gui/WizardAnalysisTab.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

namespace {

// Exercises the page alone, without the wizard around it: a test picks a preset or types a number,
// calls apply() as finishing would, and reads the result from the project. The project starts in
// scale mode, so a test can tell that apply() switched it to a target number and did not merely
// find it so. The page is a member and thus constructed before SetUp runs; it is shown only once
// the project is prepared.
class WizardAnalysisPage : public ExplorerTest {
protected:
    void SetUp() override
    {
        ExplorerTest::SetUp();
        if (HasFatalFailure())
            return;
        project->setLocked(false);
        // Scale mode with a target no preset has: finishing must switch both.
        project->setNodalScaleFactor(1.0);
        // Setting the scale factor has turned the target-number mode off; the tests build on that.
        ASSERT_FALSE(project->setViaNumPoints());
        page.show();
    }

    QComboBox* combo() const { return page.form().nodesCombo; }
    QLineEdit* field() const { return page.form().editCustomNodalDensity; }
    // findText gives -1 for an unknown name, which would clear the choice instead of failing here.
    void choose(const QString& name) { combo()->setCurrentIndex(combo()->findText(name)); }
    // Keys are sent one by one because setText would bypass the field's validator, and clear()
    // comes first because typed keys add to what is there.
    void typeNumber(const QString& text)
    {
        field()->clear();
        QTest::keyClicks(field(), text);
    }

    zelk::WizardAnalysisTab page;
};

TEST_F(WizardAnalysisPage, UntouchedItSetsTheMediumTarget)
{
    EXPECT_EQ(page.windowTitle(), "Analysis");
    ASSERT_EQ(page.tabBar()->count(), 1);
    EXPECT_EQ(page.tabBar()->tabText(0), "Analysis");
    QStringList names;
    for (int i = 0; i < combo()->count(); ++i)
        names << combo()->itemText(i);
    EXPECT_EQ(names, QStringList({"Coarse", "Medium", "Fine", "Very Fine", "Custom"}));
    EXPECT_EQ(combo()->currentText(), "Medium");
    EXPECT_EQ(field()->text(), "500");
    EXPECT_FALSE(field()->isEnabled());
    saveScreenshot(&page, QStringLiteral("zelk_wizard_analysis_medium"));

    page.apply();
    EXPECT_EQ(page.targetNumber(), 500);
    EXPECT_TRUE(project->setViaNumPoints());
    EXPECT_EQ(project->refinement(), 500u);
}

TEST_F(WizardAnalysisPage, EachPresetShowsAndSetsItsNumber)
{
    const struct {
        const char* name;
        // The page opens on Medium, so Medium comes last: each choice then really changes the
        // combo box.
        int number;
    } presets[] = {{"Coarse", 250}, {"Fine", 1000}, {"Very Fine", 2000}, {"Medium", 500}};
    for (const auto& preset : presets) {
        SCOPED_TRACE(preset.name);
        choose(preset.name);
        EXPECT_EQ(field()->text(), QString::number(preset.number));
        EXPECT_FALSE(field()->isEnabled());
        page.apply();
        EXPECT_EQ(project->refinement(), static_cast<unsigned int>(preset.number));
    }
}

TEST_F(WizardAnalysisPage, CustomTakesTheTypedNumberWithinItsRange)
{
    choose("Fine");
    choose("Custom");
    EXPECT_TRUE(field()->isEnabled());
    EXPECT_EQ(field()->text(), "1000") << "the last number shown stays";
    saveScreenshot(&page, QStringLiteral("zelk_wizard_analysis_custom"));
    page.apply();
    EXPECT_EQ(project->refinement(), 1000u);

    typeNumber("10000");
    EXPECT_EQ(field()->text(), "10000");
    page.apply();
    EXPECT_EQ(project->refinement(), 10000u);

    // Above the range: never acceptable, a further digit refused outright,
    // and finishing brings it to the top of the range.
    typeNumber("200000");
    // Five digits may still stand in the field although 20000 exceeds 10000; the sixth keystroke
    // is the one refused.
    EXPECT_EQ(field()->text(), "20000");
    EXPECT_FALSE(field()->hasAcceptableInput());
    page.apply();
    EXPECT_EQ(field()->text(), "10000");
    EXPECT_EQ(project->refinement(), 10000u);
    typeNumber("20000");
    // Return alone brings 20000 down to 10000, with no apply() in between.
    QTest::keyClick(field(), Qt::Key_Return);
    EXPECT_EQ(field()->text(), "10000") << "leaving the field repairs it too";
    typeNumber("49");
    page.apply();
    // 49 is raised to 50, the bottom of the range.
    EXPECT_EQ(page.targetNumber(), 50);

    // Nothing to read: the project keeps its target and its mode.
    project->setNodalScaleFactor(1.0);
    // Read after the switch to scale mode, so that a change made by the switch itself is not
    // blamed on apply().
    const unsigned int kept = project->refinement();
    field()->clear();
    page.apply();
    // 0 stands for no number, and apply() then leaves the project alone.
    EXPECT_EQ(page.targetNumber(), 0);
    EXPECT_EQ(project->refinement(), kept);
    EXPECT_FALSE(project->setViaNumPoints());
}

TEST_F(WizardAnalysisPage, ALanguageChangeKeepsThePresetsNumbersAndTheChoice)
{
    choose("Custom");
    typeNumber("777");
    page.retranslateUi();
    // Still five entries: the names are replaced, not added a second time.
    EXPECT_EQ(combo()->count(), 5);
    EXPECT_EQ(combo()->currentText(), "Custom");
    EXPECT_TRUE(field()->isEnabled());
    EXPECT_EQ(field()->text(), "777");
    page.apply();
    EXPECT_EQ(project->refinement(), 777u);

    // With 777 applied just before, a preset that had lost its number in the language change would
    // show up here.
    choose("Fine");
    EXPECT_EQ(field()->text(), "1000");
    EXPECT_FALSE(field()->isEnabled());
    page.apply();
    EXPECT_EQ(project->refinement(), 1000u) << "a preset still carries its number, not the field's";
}

} // namespace
