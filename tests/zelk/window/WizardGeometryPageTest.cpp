// The new-project wizard's Geometry page in both variants on the sample
// slab's project: its defaults and layout, the slab it builds when left, the
// holes it refuses and the loads it drops. Screenshots go to
// build/screenshots/.
#include "zelk/explorer/ExplorerFixture.h"
#include "BoxTexts.h"

#include "clv/properties/Editor.h"
#include "clv/properties/NumericEditor.h"
#include "geometry/StraightLine.h"
#include "ult/LoadCase.h"
#include "zelk/gui/WizardGeometryTab.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QTest>

#include <memory>

namespace {

using Ui = zelk::WizardGeometryTab::Ui;

// Tests the Geometry page on its own, with validateInput() called directly in place of the wizard
// leaving the page. That call checks the fields, rebuilds the project's zones and reports through
// message boxes, which a MessageBoxes object answers and records. The page keeps geometryBuilt,
// loadsBuilt and geometryChanged as static flags, shared by all its instances, so they have to be
// reset between tests. open() must come before ui() or validateInput(), since no page exists until
// then.
class WizardGeometryPage : public ExplorerTest {
protected:
    void SetUp() override
    {
        ExplorerTest::SetUp();
        if (HasFatalFailure())
            return;
        project->setLocked(false);
        // The flags outlive the pages, so a value left by an earlier test would change what
        // validateInput() does or what a test reads.
        zelk::WizardGeometryTab::geometryBuilt = false;
        zelk::WizardGeometryTab::loadsBuilt = false;
        zelk::WizardGeometryTab::geometryChanged = false;
        // The application's boxes: answered with OK and kept.
        boxes = std::make_unique<MessageBoxes>(QStringList{"OK"}, QStringLiteral("zelk_wizard_geometry_box"));
    }
    void TearDown() override
    {
        // The rebuilding test leaves this flag set, and a later page would take it to mean that
        // there are loads to drop.
        zelk::WizardGeometryTab::loadsBuilt = false;
        ExplorerTest::TearDown();
    }

    // Replaces the page of an earlier call, so editor pointers taken from ui() before are no
    // longer valid. defaults() is called here because no wizard does it.
    zelk::WizardGeometryTab& open(bool hole)
    {
        page = std::make_unique<zelk::WizardGeometryTab>(hole);
        page->defaults();
        page->show();
        return *page;
    }
    const Ui& ui() const { return page->form(); }
    // Typing adds to the text in the editor, so the default has to be cleared first.
    static void type(clv::NumericEditor* editor, const QString& text)
    {
        editor->lineEdit()->clear();
        QTest::keyClicks(editor->lineEdit(), text);
    }

    // The kind is one of the zone's own tests, such as &eng::Zone::isSolid. Parts that are not
    // zones fail the cast and are passed over.
    std::vector<eng::Zone*> zones(bool (eng::Zone::*kind)() const) const
    {
        std::vector<eng::Zone*> result;
        for (int i = 0; i < project->parts()->count(); ++i)
            if (auto* zone = dynamic_cast<eng::Zone*>(project->parts()->at(i)))
                if ((zone->*kind)())
                    result.push_back(zone);
        return result;
    }
    // The support code of the boundary zone from (x1, y1) to (x2, y2); -1 for none.
    int supportOf(double x1, double y1, double x2, double y2) const
    {
        const geometry::StraightLine line(geometry::Point(x1, y1, 0.0), geometry::Point(x2, y2, 0.0));
        for (eng::Zone* zone : zones(&eng::Zone::isBoundary))
            if (zone->matchesShape(line))
                return zone->supportTypeIndex();
        return -1;
    }

    // Hands over the texts gathered so far. Tests also call it and drop the result, so that the
    // next call tells only of the step between.
    QStringList shownBoxes()
    {
        return takeBoxTexts(boxes, messages, QStringLiteral("zelk_wizard_geometry_box"));
    }

    std::unique_ptr<zelk::WizardGeometryTab> page;
    std::unique_ptr<MessageBoxes> boxes;
};

TEST_F(WizardGeometryPage, DefaultsAndLayoutOfBothVariants)
{
    for (bool hole : {false, true}) {
        SCOPED_TRACE(hole ? "with hole" : "without hole");
        open(hole);
        EXPECT_EQ(page->tabBar()->count(), 1);
        EXPECT_EQ(page->tabBar()->tabText(0), "Geometry");
        EXPECT_EQ(ui().lineEditWidth->text(), "5");
        EXPECT_EQ(ui().lineEditHeight->text(), "4");
        EXPECT_EQ(ui().lineEditAlpha->text(), "0");
        for (QComboBox* combo :
             {ui().comboBoxSupportA, ui().comboBoxSupportB, ui().comboBoxSupportC, ui().comboBoxSupportD}) {
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
            EXPECT_EQ(items, QStringList({"Free", "Symmetry", "Fixed", "Simple"}));
            EXPECT_EQ(combo->currentText(), "Fixed");
        }
        // isHidden() tells whether the group itself was hidden, whatever the state of the widgets
        // around it.
        EXPECT_EQ(ui().groupBoxHole->isHidden(), !hole);
        int row = 0, column = 0, rows = 0, columns = 0;
        ui().geometryTabLayout->getItemPosition(ui().geometryTabLayout->indexOf(ui().groupBoxSupport), &row, &column, &rows,
                                           &columns);
        // With a hole the supports move from beside the first group, row 1 and column 1, to row 2
        // and column 0.
        EXPECT_EQ(std::make_pair(row, column), hole ? std::make_pair(2, 0) : std::make_pair(1, 1));
        // Only the variant with a hole numbers its dimensions, so the width's label has a 1 in it
        // there.
        EXPECT_EQ(ui().textLabelWidth->text().contains("1"), hole);
        EXPECT_TRUE(ui().textLabelWidth->text().endsWith("(m)")) << ui().textLabelWidth->text().toStdString();
        EXPECT_FALSE(ui().label->pixmap(Qt::ReturnByValue).isNull());
        if (hole) {
            EXPECT_EQ(ui().lineEditHoleWidth->text(), "3");
            EXPECT_EQ(ui().lineEditHoleHeight->text(), "1.5");
            EXPECT_EQ(ui().lineEditHoleX->text(), "1");
            EXPECT_EQ(ui().lineEditHoleY->text(), "0.5");
        }
        saveScreenshot(page.get(), hole ? QStringLiteral("zelk_wizard_geometry_hole")
                                        : QStringLiteral("zelk_wizard_geometry_plain"));
    }
}

TEST_F(WizardGeometryPage, LeavingBuildsTheSlabWithTheChosenSupportsAndReplacesTheZones)
{
    open(false);
    ui().comboBoxSupportA->setCurrentText("Simple");
    ui().comboBoxSupportB->setCurrentText("Free");
    ui().comboBoxSupportC->setCurrentText("Symmetry");
    type(ui().lineEditAlpha, "30");
    ASSERT_TRUE(page->validateInput());
    EXPECT_TRUE(zelk::WizardGeometryTab::geometryBuilt);
    EXPECT_EQ(zones(&eng::Zone::isSolid).size(), 1u);
    // 4 × tan 30° = 2.3094, by which the top side is moved to the right; the bottom side stays at
    // x = 0 to 5.
    const double shift = 4 * std::tan(30 * M_PI / 180); // top corners at 7.3094 and 2.3094
    EXPECT_EQ(supportOf(0, 0, shift, 4), 3) << "A, the left side, leans with the skew";
    EXPECT_EQ(supportOf(shift, 4, 5 + shift, 4), 0);
    EXPECT_EQ(supportOf(5, 0, 5 + shift, 4), 1);
    // D was left at Fixed, which is row 2 in the combo box but support code 4. Free, Symmetry and
    // Simple give 0, 1 and 3, the same as their rows.
    EXPECT_EQ(supportOf(0, 0, 5, 0), 4);
    const size_t boundaries = zones(&eng::Zone::isBoundary).size();

    // Left again: the zones are replaced, never doubled.
    ASSERT_TRUE(page->validateInput());
    EXPECT_EQ(zones(&eng::Zone::isSolid).size(), 1u);
    EXPECT_EQ(zones(&eng::Zone::isBoundary).size(), boundaries);
    EXPECT_TRUE(shownBoxes().isEmpty());
}

TEST_F(WizardGeometryPage, AHoleNotAMillimetreInsideOrSmallerIsRefusedAndNothingIsBuilt)
{
    open(true);
    ASSERT_TRUE(page->validateInput());
    EXPECT_EQ(zones(&eng::Zone::isSolid).size(), 2u);
    // The count with a valid slab in place. A refusal must leave that slab untouched, and an
    // accepted hole replaces it by as many parts.
    const size_t partCount = static_cast<size_t>(project->parts()->count());
    const QString refused = "Invalid geometry : the hole must lie within the slab.";
    struct Case {
        const char* name;
        // Plain editor pointers do here, because the same page serves all the cases and only its
        // defaults are set again.
        clv::NumericEditor* editor;
        const char* text;
        bool accepted;
    };
    // The margin is 1 mm, itself allowed: 0.001 passes and 0.0009 does not. In the last row the
    // hole would end at 1 + 4.5 = 5.5, beyond the slab's 5 m.
    const Case cases[] = {
        {"0.9 mm inside the left side", ui().lineEditHoleX, "0.0009", false},
        {"1 mm inside the left side", ui().lineEditHoleX, "0.001", true},
        {"0.9 mm inside the bottom side", ui().lineEditHoleY, "0.0009", false},
        {"0.9 mm wide", ui().lineEditHoleWidth, "0.0009", false},
        {"no height", ui().lineEditHoleHeight, "0", false},
        {"past the right side", ui().lineEditHoleWidth, "4.5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page->defaults();
        type(c.editor, c.text);
        shownBoxes();
        // The first build has set the flag; cleared here, it can be true afterwards only if this
        // call built.
        zelk::WizardGeometryTab::geometryBuilt = false;
        EXPECT_EQ(page->validateInput(), c.accepted);
        EXPECT_EQ(shownBoxes(), c.accepted ? QStringList() : QStringList{refused});
        EXPECT_EQ(zelk::WizardGeometryTab::geometryBuilt, c.accepted);
        EXPECT_EQ(static_cast<size_t>(project->parts()->count()), partCount);
        if (!c.accepted) {
            // 1.0 is the default offset. It holds also after the accepted case with 0.001, because
            // defaults() runs at the start of each case.
            EXPECT_EQ(page->record().holeX(), 1.0) << "the page's record keeps what was built";
        }
    }

    // Left of the origin yet inside a slab leaning left.
    page->defaults();
    // At y = 1 the left side stands at -tan 30° = -0.577, so a corner at x = -0.5 is inside by
    // 0.077 m. Higher up the side leans further away from the hole.
    type(ui().lineEditAlpha, "-30");
    type(ui().lineEditHoleX, "-0.5");
    type(ui().lineEditHoleY, "1");
    shownBoxes();
    EXPECT_TRUE(page->validateInput());
    EXPECT_TRUE(shownBoxes().isEmpty());
}

TEST_F(WizardGeometryPage, RebuildingAfterTheLoadsWereMadeDropsThemWithAWarning)
{
    open(false);
    ASSERT_TRUE(page->validateInput());
    // Set by hand in place of the loads page; the flag alone makes the next validateInput() treat
    // the loads as made.
    zelk::WizardGeometryTab::loadsBuilt = true;
    shownBoxes();
    ASSERT_TRUE(page->validateInput());
    EXPECT_EQ(shownBoxes(), QStringList{"All loads have been removed to allow editing of problem geometry."});
    // The load case itself stays; only its loads go.
    ASSERT_EQ(project->loadCases()->count(), 1);
    EXPECT_EQ(project->loadCases()->at(0)->loads()->count(), 0);
    EXPECT_TRUE(zelk::WizardGeometryTab::geometryChanged);
    EXPECT_TRUE(zelk::WizardGeometryTab::loadsBuilt) << "the loads page's flag is its own";
}

} // namespace
