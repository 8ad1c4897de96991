// The new-project wizard's Geometry page as the wizard leaves it: the two
// solids around a hole, imperial units with rounded values, and fields
// left empty, out of range or at their limits, which never leave half a
// slab behind.
#include "NewProjectWizardFixture.h"

#include "clv/UnitsScope.h"
#include "clv/properties/NumericEditor.h"

#include <QLabel>
#include <QTest>

#include <cmath>

using WizardGeometryInWizard = NewProjectWizardTest;

// Runs the Geometry page inside the whole wizard: open() starts it without or with a hole,
// walkTo() goes to a page by its row, and leaving row 1 with next() either builds the zones in the
// project and reaches row 2 or shows one refusal and stays. The results are read from the
// project's zones, not from the page. The default slab is 5 m by 4 m with a 3 m by 1.5 m hole at
// (1, 0.5).
TEST_F(WizardGeometryInWizard, TheHoleLeavesTwoSolidsAroundIt)
{
    open(true);
    walkTo(2);
    const std::vector<eng::Zone*> solids = zones(&eng::Zone::isSolid);
    ASSERT_EQ(solids.size(), 2u);
    // The strip below the hole takes the slab's full width. Its upper edge also carries the hole's
    // lower corners, at x = 1 and x = 1 + 3 = 4, hence six corners.
    expectCorners(cornersOf(solids[0]), {{0, 0}, {5, 0}, {5, 0.5}, {4, 0.5}, {1, 0.5}, {0, 0.5}});
    EXPECT_NEAR(areaOf(solids[0]), 2.5, 1e-9);
    EXPECT_NEAR(areaOf(solids[1]), 13.0, 1e-9) << "20 m² less the lower strip and the 4.5 m² hole";
}

TEST_F(WizardGeometryInWizard, ImperialRoundedValuesShowFeetAndBuildWhatIsShown)
{
    // The units are set before open(), so that the page fills its fields in feet.
    UnitsScope imperialRounded(true, true);
    open(false);
    walkTo(1);
    // 5 m is 16.40 ft and 4 m is 13.12 ft, shown as 16 and 13.
    EXPECT_EQ(wizard->geometryPage()->form().lineEditWidth->text(), "16");
    EXPECT_EQ(wizard->geometryPage()->form().lineEditHeight->text(), "13");
    EXPECT_TRUE(wizard->geometryPage()->form().textLabelWidth->text().endsWith("(ft)"))
        << wizard->geometryPage()->form().textLabelWidth->text().toStdString();
    saveScreenshot(wizard.get(), QStringLiteral("zelk_new_project_wizard_geometry_imperial"));
    next();
    const std::vector<eng::Zone*> solids = zones(&eng::Zone::isSolid);
    ASSERT_EQ(solids.size(), 1u);
    // The slab follows the rounded fields, not the metric defaults: 16 × 0.3048 = 4.8768 and 13 ×
    // 0.3048 = 3.9624.
    expectCorners(cornersOf(solids[0]), {{0, 0}, {4.8768, 0}, {4.8768, 3.9624}, {0, 3.9624}});
}

TEST_F(WizardGeometryInWizard, FieldsEmptyOrAtTheirLimitsNeverLeaveHalfASlab)
{
    const QString notPositive = "Invalid geometry : the length and the width of the slab must be positive numbers.";
    const QString outside = "Invalid geometry : the hole must lie within the slab.";
    struct Case {
        const char* name;
        bool hole;
        // A pointer to member, because each case opens a new page and a plain editor pointer would
        // belong to an old one.
        clv::NumericEditor* zelk::WizardGeometryTab::Ui::*field;
        const char* text;
        QString refusal; // empty: accepted
    };
    using Ui = zelk::WizardGeometryTab::Ui;
    // At a skew of -89 degrees the right side stands at 5 - 0.5 × 57.29 = -23.6 at the height of
    // the hole's lower edge, so the hole from x = 1 to 4 lies outside.
    const Case cases[] = {
        {"width empty", false, &Ui::lineEditWidth, "", notPositive},
        {"height empty", true, &Ui::lineEditHeight, "", notPositive},
        {"letters typed into the width", false, &Ui::lineEditWidth, "abc", notPositive},
        {"the smallest width", false, &Ui::lineEditWidth, "0.01", QString()},
        {"the smallest width around a hole", true, &Ui::lineEditWidth, "0.01", outside},
        {"the largest width", false, &Ui::lineEditWidth, "1000000", QString()},
        {"skew 89 degrees", false, &Ui::lineEditAlpha, "89", QString()},
        {"skew -89 degrees", true, &Ui::lineEditAlpha, "-89", outside},
        {"hole offset negative", true, &Ui::lineEditHoleX, "-1", outside},
        {"hole offset empty", true, &Ui::lineEditHoleY, "", outside},
        {"hole touching the left side", true, &Ui::lineEditHoleX, "0", outside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the slab of the case before, which would otherwise be counted as this one's.
        zelk::clearProjectZones();
        open(c.hole);
        walkTo(1);
        type(wizard->geometryPage()->form().*c.field, c.text);
        next();
        const bool accepted = c.refusal.isEmpty();
        EXPECT_EQ(takeMessages(), accepted ? QStringList() : QStringList{c.refusal});
        EXPECT_EQ(wizard->row(), accepted ? 2 : 1);
        // A refusal leaves no solid at all, not even one of the two around a hole.
        EXPECT_EQ(zones(&eng::Zone::isSolid).size(), accepted ? (c.hole ? 2u : 1u) : 0u);
        if (!accepted) {
            EXPECT_TRUE(zones(&eng::Zone::isBoundary).empty());
            // Finish refuses the same way; Cancel leaves the project empty.
            wizard->finishButton()->click();
            EXPECT_EQ(takeMessages(), QStringList{c.refusal});
            EXPECT_TRUE(wizard->isVisible());
            EXPECT_TRUE(zones(&eng::Zone::isSolid).empty());
            wizard->cancelButton()->click();
            EXPECT_EQ(project->numLoadCases(), 0);
            // Cancel has left no load case, and the next case needs one again.
            project->setLoadCaseCount(1);
        } else {
            wizard->finishButton()->click();
            EXPECT_FALSE(wizard->isVisible());
            // Two loads for each solid, even though Finish is pressed on row 2, before the Loads
            // page on row 3 was reached.
            EXPECT_EQ(loadsOf(1).size(), c.hole ? 4u : 2u);
            EXPECT_TRUE(takeMessages().isEmpty());
        }
    }
}
