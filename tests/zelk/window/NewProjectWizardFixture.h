/*
 * Drives the wizard through its own buttons and editors and then reads from the project what it
 * has built. A test calls open() first, since next(), back() and walkTo() work on the wizard it
 * creates; type() fills in a number on the current page. Zones, corners, areas and loads are then
 * collected from the project for comparison. The tip setting and the geometry tab's flags are
 * shared by the whole program, so TearDown puts them back.
 */
#pragma once

// The new-project wizard on the program's window, over the sample's project
// emptied as a new project is (no zones, one empty load case), with the
// Quick Tips off and the application's boxes recorded unless a test shows
// them. Screenshots go to build/screenshots/.
#include "zelk/explorer/ExplorerFixture.h"
#include "BoxTexts.h"

#include "clv/properties/Editor.h"
#include "clv/properties/NumericEditor.h"
#include "eng/Load.h"
#include "eng/Zone.h"
#include "kernel/Settings.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "ult/LoadCase.h"
#include "zelk/RectangularSlabGeometry.h"
#include "zelk/gui/NewProjectWizard.h"
#include "zelk/gui/WizardGeometryTab.h"
#include "zelk/gui/WizardLoadsTab.h"

#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

// Takes the project from ExplorerTest. The tests may count on it being unlocked and on load case 1
// being there without loads.
class NewProjectWizardTest : public ExplorerTest {
protected:
    using Corners = std::vector<std::pair<double, double>>;

    void SetUp() override
    {
        ExplorerTest::SetUp();
        if (HasFatalFailure())
            return;
        project->setLocked(false);
        zelk::clearProjectZones();
        // Going down to 0 first drops the sample's load cases with their loads; asking for 1
        // straight away could keep the first of them.
        project->setLoadCaseCount(0);
        project->setLoadCaseCount(1);
        // Scale mode: a finished wizard must switch to the target number.
        project->setNodalScaleFactor(1.0);
        // Read before it is switched off, so that TearDown can restore the user's choice.
        tipWas = clv::Wizard::showTip();
        tipSetting(false);
        boxes = std::make_unique<MessageBoxes>(QStringList{"OK"}, QStringLiteral("zelk_new_project_wizard_box"));
    }
    void TearDown() override
    {
        // The wizard goes first, while the box recorder and the base's project still exist.
        wizard.reset();
        boxes.reset();
        tipSetting(tipWas);
        // These flags are static, so the next wizard would otherwise start as if its geometry and
        // loads had been built.
        zelk::WizardGeometryTab::geometryBuilt = false;
        zelk::WizardGeometryTab::loadsBuilt = false;
        zelk::WizardGeometryTab::geometryChanged = false;
        ExplorerTest::TearDown();
    }
    static void tipSetting(bool show)
    {
        clf::Settings::qSettings()->setValue(clf::Settings::key("showTip"), show);
        // The wizard class keeps its own copy of the setting and has to be told to read it again.
        clv::Wizard::loadShowTipSetting();
    }

    zelk::NewProjectWizard& open(bool hole)
    {
        // Without this the old wizard would still be alive while the new one is constructed, as
        // the assignment destroys it afterwards. The returned reference lasts until the next
        // open() or TearDown.
        wizard.reset();
        wizard = std::make_unique<zelk::NewProjectWizard>(hole, clf::Application::mainWindowWidget());
        wizard->show();
        QApplication::processEvents();
        return *wizard;
    }
    static void type(clv::NumericEditor* editor, const QString& text)
    {
        editor->lineEdit()->clear();
        QTest::keyClicks(editor->lineEdit(), text);
    }
    void next() { wizard->nextButton()->click(); }
    void back() { wizard->backButton()->click(); }
    // Next until the row is current (the loads page's tabs take presses too).
    void walkTo(int row)
    {
        // Twenty presses at most, so a page that refuses to go on fails the check below instead of
        // looping for ever. That ASSERT returns from walkTo() alone; the calling test goes on.
        for (int presses = 0; wizard->row() < row && presses < 20; ++presses)
            next();
        ASSERT_EQ(wizard->row(), row);
    }

    std::vector<eng::Zone*> zones(bool (eng::Zone::*kind)() const) const
    {
        std::vector<eng::Zone*> result;
        for (int i = 0; i < project->parts()->count(); ++i)
            if (auto* zone = dynamic_cast<eng::Zone*>(project->parts()->at(i)))
                if ((zone->*kind)())
                    result.push_back(zone);
        return result;
    }
    static Corners cornersOf(eng::Zone* zone)
    {
        Corners corners;
        const auto* polygon = dynamic_cast<const clf::Polygon*>(zone->regionShape());
        // A region that is not a polygon gives an empty list.
        for (int i = 0; polygon && i < polygon->numPoints(); ++i)
            corners.emplace_back(polygon->point(i)->x(), polygon->point(i)->y());
        return corners;
    }
    static double areaOf(eng::Zone* zone)
    {
        const auto* polygon = dynamic_cast<const clf::Polygon*>(zone->regionShape());
        return polygon ? polygon->area() : 0.0;
    }
    static void expectCorners(const Corners& actual, const Corners& expected)
    {
        // Checked first, because the loop indexes both lists. Corners are compared in order, so
        // the same square begun at another corner fails.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i) {
            EXPECT_NEAR(actual[i].first, expected[i].first, 1e-9) << "corner " << i;
            EXPECT_NEAR(actual[i].second, expected[i].second, 1e-9) << "corner " << i;
        }
    }
    // The loads of the load case (1-based).
    std::vector<eng::Load*> loadsOf(int number) const
    {
        std::vector<eng::Load*> loads;
        const ult::LoadCase* loadCase = project->loadCase(number);
        // A load case that does not exist gives an empty list, not a crash.
        for (int i = 0; loadCase && loadCase->loads() && i < loadCase->loads()->count(); ++i)
            loads.push_back(loadCase->loads()->at(i));
        return loads;
    }
    template <class Kind>
    static std::vector<Kind*> only(const std::vector<eng::Load*>& loads)
    {
        std::vector<Kind*> kept;
        // Types derived from Kind are kept as well, in the order of the load case.
        for (eng::Load* load : loads)
            if (auto* kind = dynamic_cast<Kind*>(load))
                kept.push_back(kind);
        return kept;
    }
    // The texts of the boxes answered (with OK) and of the messages
    // recorded since the last call.
    QStringList takeMessages()
    {
        return takeBoxTexts(boxes, messages, QStringLiteral("zelk_new_project_wizard_box"));
    }

    std::unique_ptr<zelk::NewProjectWizard> wizard;
    std::unique_ptr<MessageBoxes> boxes;
    bool tipWas = true;
};
