// File, Import, Geometry... in the product's window: the import dialog with
// the drawing's layers and unit, the slab it makes, the island warning and
// Cancel; and the report options reached from File, Report. Screenshots go
// to build/screenshots/.
#include "ProductWindowFixture.h"

#include "AnswerNo.h"

#include "clv/dialogs/IslandWarningDialog.h"
#include "clv/viewer/Viewer.h"
#include "clv/window/ScenarioTabs.h"
#include "eng/Zone.h"
#include "kernel/Project.h"
#include "kernelObj/Container.h"
#include "lo/ReportHooks.h"
#include "lo/ReportOptionsData.h"
#include "lo/Scenario.h"
#include "lo/gui/DxfImportDlg.h"
#include "lo/gui/ReportOptionsDialog.h"
#include "shape/Facet.h"
#include "shape/Part.h"
#include "ult/Project.h"
#include "zelk/gui/Form.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>

#include <cmath>
#include <functional>

namespace {

QString drawing(const char* name)
{
    return QStringLiteral(ZELK_DXF_DATA "/") + QLatin1String(name);
}

// Runs the step on the next modal window of the class, once it shows.
template <class Dialog>
class OnModal : public QObject {
public:
    // Create the helper before the call that opens the dialog and keep it alive until that call
    // returns, because the polling runs while the dialog is up.
    explicit OnModal(std::function<void(Dialog*)> step)
        : step_(std::move(step))
    {
        // Passing this as the context ties the connection to the helper, so the lambda cannot run
        // after the helper is destroyed.
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            // A modal window of another class is left alone and polling goes on. Helpers for
            // different dialogs can therefore be armed together, each waiting for its own.
            if (!dialog || seen)
                return;
            // Set before the step runs, because the step may process events itself and a further
            // tick must not run it twice. Tests also read it afterwards to learn whether the
            // dialog appeared at all.
            seen = true;
            timer_.stop();
            step_(dialog);
        });
        timer_.start(20);
    }
    bool seen = false;

private:
    std::function<void(Dialog*)> step_;
    QTimer timer_;
};

using zelkwindow::AnswerNo;

class DxfImportWindow : public ProductWindowFixture {
protected:
    void SetUp() override
    {
        ProductWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
    }
    void TearDown() override
    {
        // The next tests start from the sample again.
        openSample();
        clv::FileDialog::setPlatform(clv::FileDialog::Platform());
    }

    // Arm the OnModal helpers before calling this, since the import dialog is answered while
    // trigger() or processEvents() runs.
    void importDrawing(const QString& file)
    {
        AnswerNo no;
        ScriptedDialogs::install({{file, QString()}});
        form->dxfImportAction->trigger();
        // Delivers what the import left queued, so that callers count zones and read the viewer in
        // a settled state.
        QApplication::processEvents();
    }

    // 1 vertex, 2 boundary, 3 solid.
    int zonesOfKind(int kind, double* area = nullptr) const
    {
        int count = 0;
        const Container<clf::Part>* parts = application->currentProject()->parts();
        for (int i = 0; parts && i < parts->count(); ++i) {
            auto* zone = dynamic_cast<eng::Zone*>(parts->at(i));
            if (!zone)
                continue;
            // The first match wins, and a zone that is none of the three gets 0, which no caller
            // asks for.
            const int zoneKind = zone->isVertex() ? 1 : zone->isBoundary() ? 2 : zone->isSolid() ? 3 : 0;
            if (zoneKind != kind)
                continue;
            ++count;
            // The area is written only for a zone whose shape is a facet, and the last match wins.
            // With no match the caller's value stays, so callers initialise it.
            if (area)
                if (auto* facet = dynamic_cast<clf::Facet*>(zone->regionShape()))
                    *area = std::fabs(facet->area());
        }
        return count;
    }

};

} // namespace

TEST_F(DxfImportWindow, ImportsTheOutlineAsTheDialogIsAnswered)
{
    QStringList layers;
    QString units;
    bool editChecked = true;
    // Everything checked later is copied out here, with the click on OK last, because that click
    // ends the dialog.
    OnModal<lo::DxfImportDlg> accept([&](lo::DxfImportDlg* dialog) {
        const QListWidget* list = dialog->form().listLayers;
        for (int row = 0; row < list->count(); ++row)
            layers << list->item(row)->text();
        units = dialog->form().unitLabel->text();
        editChecked = dialog->editGeometry();
        saveScreenshot(dialog, QStringLiteral("zelk_window_dxf_import_dialog"));
        dialog->form().buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    importDrawing(drawing("lshape.dxf"));
    // Without this stop, a dialog that never came up would show as confusing mismatches against
    // the initial values.
    ASSERT_TRUE(accept.seen);
    EXPECT_EQ(layers, QStringList({"SLAB"}));
    EXPECT_EQ(units, "Unit used in DXF file is meters.");
    EXPECT_FALSE(editChecked) << "a 6 x 5 slab at the origin needs no edit";
    double area = 0.0;
    EXPECT_EQ(zonesOfKind(3, &area), 1);
    // The drawing fills 24 of the 30 in its 6 x 5 extents, since the L leaves out a corner of 6.
    EXPECT_NEAR(area, 24.0, 1e-9);
    // One boundary zone for each of the six sides of the L.
    EXPECT_EQ(zonesOfKind(2), 6);
    const QStringList overlay = form->viewer()->infoLines();
    // If the heading is missing, indexOf gives -1 and the first line is compared instead. On an
    // empty list value() returns an empty string, so the check fails without a crash.
    EXPECT_EQ(overlay.value(overlay.indexOf("PROBLEM SIZE (m):") + 1), "x: 6.00000 y: 5.00000")
        << "the overlay gives the imported slab's extents";
    const QImage plan = saveScreenshot(form->window(), QStringLiteral("zelk_window_dxf_imported_slab"));
    EXPECT_GT(colourCount(plan), 20);

    // Cancel makes nothing.
    OnModal<lo::DxfImportDlg> cancel([](lo::DxfImportDlg* dialog) {
        dialog->form().buttonBox->button(QDialogButtonBox::Cancel)->click();
    });
    // Closes the warning if it does appear, so the test fails on seen below and is not left
    // waiting on a modal window.
    OnModal<clv::IslandWarningDialog> noWarning([](clv::IslandWarningDialog* dialog) { dialog->close(); });
    importDrawing(drawing("lshape.dxf"));
    ASSERT_TRUE(cancel.seen);
    EXPECT_FALSE(noWarning.seen);
    // Zero, not one: the slab from the first import is gone too, even though the second import was
    // cancelled.
    EXPECT_EQ(zonesOfKind(3), 0);
    EXPECT_EQ(zonesOfKind(2), 0);
}

TEST_F(DxfImportWindow, WarnsOfIsolatedIslandsAndMakesNothing)
{
    OnModal<lo::DxfImportDlg> accept([](lo::DxfImportDlg* dialog) {
        dialog->form().buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    QString text;
    // Armed together with accept: the first helper confirms the import dialog, then this one meets
    // the warning that follows.
    OnModal<clv::IslandWarningDialog> warning([&](clv::IslandWarningDialog* dialog) {
        text = dialog->form().explanationLabel->text();
        EXPECT_EQ(dialog->parentWidget(), form->window());
        saveScreenshot(dialog, QStringLiteral("zelk_window_dxf_island_warning"));
        dialog->form().pushButton->click();
    });
    importDrawing(drawing("island1.dxf"));
    ASSERT_TRUE(accept.seen);
    ASSERT_TRUE(warning.seen);
    EXPECT_EQ(text, "Detected isolated islands in the DXF. Please fix the file by ensuring that these have "
                    "sufficient connecting lines (as shown above).");
    EXPECT_EQ(zonesOfKind(3), 0);
    EXPECT_EQ(zonesOfKind(2), 0);
    EXPECT_EQ(zonesOfKind(1), 0);
}

TEST_F(DxfImportWindow, ReportOptionsMoveTheScenarioTabsToTheChosenLoadCase)
{
    auto* project = dynamic_cast<ult::Project*>(application->currentProject());
    ASSERT_NE(project, nullptr);
    project->setLoadCaseCount(2);
    // loadCase() counts from 1 and the tabs from 0, so load case 1 is tab 0 here and load case 2
    // is tab 1 below.
    project->setCurrentLoadCase(project->loadCase(1));
    auto* tabs = qobject_cast<clv::ScenarioTabs*>(form->loadCaseTabBar());
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    ASSERT_EQ(tabs->currentIndex(), 0);

    lo::ReportOptionsData options;
    QStringList items;
    // Starts as true so that the check below passes only if the step really found the box hidden.
    bool freeBodiesShown = true;
    OnModal<lo::ReportOptionsDialog> second([&](lo::ReportOptionsDialog* dialog) {
        const QComboBox* box = dialog->form()._scenarioComboBox;
        for (int row = 0; row < box->count(); ++row)
            items << box->itemText(row);
        // isHidden() tells whether the box itself was hidden, whatever the state of its parents.
        freeBodiesShown = !dialog->form()._showFreeBodyDiagramsCheckBox->isHidden();
        EXPECT_EQ(dialog->form()._showLoadsCheckBox->text(), "Load Cases");
        saveScreenshot(dialog, QStringLiteral("zelk_window_report_options"));
        dialog->form()._scenarioComboBox->setCurrentIndex(1);
        dialog->form().buttonOk->click();
    });
    EXPECT_TRUE(lo::reportHooks().showOptionsDialog(options));
    ASSERT_TRUE(second.seen);
    EXPECT_EQ(items, QStringList({"Load Case 1 (Not critical - current)", "Load Case 2 (Not critical)"}));
    EXPECT_FALSE(freeBodiesShown);
    EXPECT_FALSE(options.freeBodyDiagrams());
    EXPECT_EQ(tabs->currentIndex(), 1);
    // Both sides are cast to the common base, so the same object compares equal even when the two
    // calls return different pointer types.
    EXPECT_EQ(static_cast<clf::Object*>(options.scenario()), static_cast<clf::Object*>(project->loadCase(2)));
    EXPECT_EQ(project->currentLoadCaseNumber(), 2) << "as if the tab had been clicked";
}
