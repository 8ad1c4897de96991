// A masonry panel's override stresses edited in the program's window: the
// property editor's "Change..." opens the grid interpolation dialog, whose
// preview colours the view, whose OK gives the definition its grid in one
// undo step "Change Grid", and whose grid is solved, saved and reopened;
// Cancel on a new grid leaves nothing.
// Screenshots go to build/screenshots/.
#include "ProductWindowFixture.h"
#include "clv/GridDialogText.h"

#include "clv/dialogs/GridInterpolationDialog.h"
#include "clv/properties/ListDelegate.h"
#include "clv/properties/ListModel.h"
#include "clv/properties/ListView.h"
#include "clv/properties/ObjectFunctionEditor.h"
#include "clv/window/Output.h"
#include "clv/properties/PropertyEditor.h"
#include "clv/properties/TableWidget.h"
#include "clv/window/TextBrowser.h"
#include "clv/viewer/Viewer.h"
#include "eng/PhysicalDefinition.h"
#include "eng/Zone.h"
#include "kernel/ActionsStack.h"
#include "kernel/Project.h"
#include "kernel/Selection.h"
#include "kernelObj/Container.h"
#include "shape/Part.h"
#include "obj/GridValue.h"
#include "obj/GridValues.h"
#include "zelk/MaterialMasonry.h"
#include "zelk/PhysicalDefinition.h"
#include "zelk/Project.h"
#include "zelk/RectangularSlabGeometry.h"
#include "zelk/Scenario.h"
#include "eng/PressureLoad.h"
#include "zelk/gui/Form.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <functional>

namespace {

using Dialog = clv::GridInterpolationDialog;
using griddialog::cells;
using griddialog::headers;
using griddialog::type;

// Share of the pixels that two pictures of one size show apart.
double shareApart(const QImage& one, const QImage& other)
{
    // Pictures of unequal size have no pixel-by-pixel match, and the larger one's coordinates
    // would run outside the smaller, so they count as wholly apart.
    if (one.size() != other.size())
        return 1.0;
    int apart = 0, all = 0;
    // Looks at every second row and column, a quarter of the pixels, which is enough for a share:
    // a 100 by 60 picture gives 50 * 30 = 1500 comparisons. The inner loop's increment counts them
    // in all, next to x.
    for (int y = 0; y < one.height(); y += 2)
        for (int x = 0; x < one.width(); x += 2, ++all)
            apart += one.pixel(x, y) != other.pixel(x, y) ? 1 : 0;
    // Two null pictures have equal sizes and nothing to compare; they give 0, no difference,
    // instead of a division by zero.
    return all ? double(apart) / all : 0.0;
}

} // namespace

// Builds a small masonry panel for each test, saves it and opens it again from its file. The tests
// work through change(), which presses the button in the property editor and drives the modal
// dialog, and then look the model up again through panel() and masonry().
class StressGridDialogTest : public ProductWindowFixture {
protected:
    void SetUp() override
    {
        ProductWindowFixture::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be asked for here before the window is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(folder.isValid());
        panelFile = folder.filePath(QStringLiteral("panel.zelk"));
        makePanel(panelFile);
        // Opening the saved file makes the tests start from a loaded project instead of the one
        // just built; open() also takes off the lock.
        open(panelFile);
        editor = form->propertyEditor();
        editor->show();
        form->window()->raise();
        stack = clf::ActionsStack::instance();
    }

    void TearDown() override
    {
        // The editor is still null when SetUp returned early. Dropping the current row lets go of
        // a cell editor before the selection it belongs to is cleared.
        if (editor)
            editor->listView()->setCurrentIndex(QModelIndex());
        clf::Selection::instance()->clear();
        // The window is shared with later tests, and a test that stopped after a solve would
        // otherwise hand them a locked project.
        if (clf::Project* project = application->currentProject())
            project->setLocked(false);
    }

    // The masonry panel, drawn in a new project of the window and saved
    // without a grid: 4 m along x, 2 m along y, simple top and bottom, free
    // sides, t = 0.1 m, weightless, f1 = 150, f2 = 300 kN/m², 1 kN/m².
    void makePanel(const QString& path)
    {
        // project() means the new project from here on, so the cast below has to follow this call.
        form->newProject(false);
        auto* product = dynamic_cast<zelk::Project*>(project());
        ASSERT_NE(product, nullptr);
        product->setRefinement(100);
        product->setLoadCaseCount(1);
        auto* material = new zelk::MaterialMasonry(150.0, 300.0);
        material->setThickness(0.1);
        material->setUnitWeight(0.0);
        // This name ties the steps together: assignWizardDefinition is given it below, and panel()
        // searches for it after every undo, redo or reopening.
        material->setName(clf::String(QStringLiteral("Panel")));
        auto* definition = new zelk::PhysicalDefinition(material);
        definition->setColorText(QStringLiteral("196, 140, 110, 255"));
        product->addDefaultPhysicalDefinition(definition);
        zelk::RectangularSlabGeometry wizard;
        wizard.setLength(4.0);
        wizard.setWidth(2.0);
        // The supports go in as numbers: 0 on the two free sides, 3 on the simply supported top
        // and bottom.
        wizard.setLeftSupport(0);
        wizard.setTopSupport(3);
        wizard.setRightSupport(0);
        wizard.setBottomSupport(3);
        ASSERT_TRUE(wizard.build());
        ASSERT_TRUE(zelk::assignWizardDefinition(QStringLiteral("Panel")));
        auto* scenario = dynamic_cast<zelk::Scenario*>(product->loadCase(1));
        ASSERT_NE(scenario, nullptr);
        scenario->setPsfIndex(0);
        // The wizard's parts include more than the slab, so the pressure goes to the zones of the
        // type "Solid" alone.
        for (clf::Part* part : *product->parts())
            if (auto* zone = dynamic_cast<eng::Zone*>(part))
                if (zone->selectionTypeId().name() == QLatin1String("Solid")) {
                    auto* load = new eng::PressureLoad(nullptr, zone);
                    // The load is 1 kN/m² downwards and is marked for adequacy, so the factor the
                    // solver prints multiplies this pressure directly.
                    load->setFz(-1.0);
                    load->setAdequacy(true);
                    scenario->loads()->add(load);
                }
        // The answer has to be in place before the action is triggered, because the file dialog
        // asks for its path inside that call.
        ScriptedDialogs::install({{path, QString()}});
        form->saveAsAction->trigger();
        ASSERT_TRUE(QFile::exists(path));
    }

    void open(const QString& path)
    {
        ScriptedDialogs::install({{path, QString()}});
        // Has to live through the trigger below, so that a message box raised while the file opens
        // is answered with "No" and cannot block the test.
        MessageBoxes keep({QStringLiteral("No")}, QStringLiteral("zelk_stress_grid_open"));
        form->openAction->trigger();
        ASSERT_NE(application->currentProject(), nullptr);
        application->currentProject()->setLocked(false);
    }

    clf::Project* project() const { return application->currentProject(); }

    // The panel's definition, looked up afresh (undo and open replace the model).
    zelk::PhysicalDefinition* panel() const
    {
        // Takes the first definition of that name among the zones' default definitions. Parts that
        // are no zones and zones without a list are passed over, and the result is null when the
        // name is not found or the definition is of another class.
        for (clf::Part* part : *project()->parts())
            if (auto* zone = dynamic_cast<eng::Zone*>(part))
                if (auto* list = zone->defaultPhysicalDefinitions())
                    for (int i = 0; i < list->count(); ++i)
                        if (list->at(i)->name().toQString() == QLatin1String("Panel"))
                            return dynamic_cast<zelk::PhysicalDefinition*>(list->at(i));
        return nullptr;
    }
    zelk::MaterialMasonry* masonry() const
    {
        // Null for a missing panel as well as for a material of another class, which is why the
        // tests assert on the result before they read through it.
        zelk::PhysicalDefinition* definition = panel();
        return definition ? dynamic_cast<zelk::MaterialMasonry*>(definition->material()) : nullptr;
    }

    // The definition chosen, its "Override stresses" row.
    clv::ListItem* overrideRow()
    {
        // The current row is given up first, so no cell editor is open on a row that the new
        // selection replaces.
        editor->listView()->setCurrentIndex(QModelIndex());
        clf::Selection* selection = clf::Selection::instance();
        selection->clear();
        selection->add(panel(), panel());
        // Lets the property editor take up the new selection before its rows are searched.
        QApplication::processEvents();
        // Searches depth first, since the row may lie under a group. The type is spelled out as
        // std::function because a lambda held in an auto variable cannot call itself by name.
        const std::function<clv::ListItem*(clv::ListItem*)> find = [&find](clv::ListItem* item) -> clv::ListItem* {
            for (clv::ListItem* child : item->children()) {
                if (child->label() == QLatin1String("Override stresses"))
                    return child;
                if (clv::ListItem* deeper = find(child))
                    return deeper;
            }
            return nullptr;
        };
        return find(editor->model()->root());
    }

    // Presses "Change..." on the row and lets `act` work the dialog; a dialog
    // `act` leaves open is cancelled. False when the dialog never came.
    bool change(const std::function<void(Dialog&)>& act)
    {
        clv::ListItem* row = overrideRow();
        if (!row)
            return false;
        // Column 1 holds the values. Making its cell current is what brings up the editor with the
        // button, which is fetched once the events have run.
        editor->listView()->setCurrentIndex(editor->model()->indexOf(row, 1));
        QApplication::processEvents();
        auto* cell = qobject_cast<clv::ObjectFunctionEditor*>(editor->delegate()->currentEditor());
        if (!cell)
            return false;
        bool seen = false;
        // The click further down does not return while the modal dialog is open, so the work on
        // the dialog has to come from a timer that fires inside the dialog's own event loop. That
        // is also why the timer starts before the click.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!dialog || seen)
                return;
            // Marked and stopped before act runs, because act may process events itself and the
            // timer would then start it a second time on the same dialog.
            seen = true;
            poll.stop();
            act(*dialog);
            // Without this a dialog left open would keep the click below from returning, and the
            // test would hang.
            if (dialog->isVisible())
                dialog->reject();
        });
        poll.start(20);
        QTest::mouseClick(cell->button(), Qt::LeftButton);
        editor->listView()->setCurrentIndex(QModelIndex());
        // The dialog goes, and commits its step, once the click is over.
        QApplication::processEvents();
        // processEvents does not carry out a pending deleteLater at this point, so the deferred
        // deletions are sent by hand. The callers compare stack->position() right after change()
        // and need the dialog's step to be recorded by then.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return seen;
    }

    QString overrideText()
    {
        clv::ListItem* row = overrideRow();
        return row ? row->displayValue() : QStringLiteral("<no row>");
    }
    QImage view() { return saveScreenshot(form->window(), QStringLiteral("zelk_stress_grid_window")); }

    // Stays null until SetUp has got past the opening of the panel; TearDown relies on that.
    clv::PropertyEditor* editor = nullptr;
    clf::ActionsStack* stack = nullptr;
    QTemporaryDir folder;
    QString panelFile;
};

TEST_F(StressGridDialogTest, ChangeOpensTheDialogWhoseGridTheDefinitionKeepsSolvesAndReopens)
{
    ASSERT_NE(masonry(), nullptr);
    EXPECT_EQ(masonry()->overridenStresses(), nullptr);
    EXPECT_EQ(overrideText(), "False");
    QTest::qWait(200);
    const QImage plain = view();
    // The undo position before the edit; the whole dialog, with its typing and pasting, may add
    // just one to it.
    const int steps = stack->position();

    // Set inside the dialog, while the preview is on the view, and checked after it has closed.
    bool previewDiffers = false;
    ASSERT_TRUE(change([&](Dialog& dialog) {
        const Dialog::Ui& ui = dialog.form();
        EXPECT_EQ(dialog.windowTitle(), "Grid Interpolation");
        EXPECT_EQ(dialog.size(), QSize(508, 502));
        EXPECT_EQ(ui.checkBoxEnableAll->title(), "Override Override strength?");
        EXPECT_EQ(ui.labelUnit->text(), QStringLiteral("Units: kN/m\u00b2 (kPa)"));
        EXPECT_TRUE(ui.checkBoxPreview->isChecked());
        // Each string is one table row with its cells parted by "|": a new grid opens as two by
        // two ones.
        EXPECT_EQ(cells(dialog), QStringList({"1|1", "1|1"}));
        saveScreenshot(&dialog, QStringLiteral("zelk_stress_grid_dialog_opened"));

        // Origin 2 with steps of 4 and -2 puts the columns at x = 0 and 0 + 4 = 4 and the rows at
        // y = 2 and 2 - 2 = 0, so the four points are the corners of the 4 m by 2 m panel.
        type(ui.lineEditOriginY, QStringLiteral("2"));
        type(ui.lineEditDX, QStringLiteral("4"));
        type(ui.lineEditDY, QStringLiteral("-2"));
        EXPECT_EQ(headers(dialog, Qt::Horizontal), QStringList({"0", "4"}));
        EXPECT_EQ(headers(dialog, Qt::Vertical), QStringList({"2", "0"}));
        ui.tableWidgetGrid->setCurrentCell(0, 0);
        // Tabs part the columns and line ends the rows. Pasted at cell 0, 0, the text gives 0
        // along the top edge, y = 2, and 300 along the bottom edge, y = 0.
        QApplication::clipboard()->setText(QStringLiteral("0\t0\n300\t300\n"));
        QTest::keyClick(ui.tableWidgetGrid, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(cells(dialog), QStringList({"0|0", "300|300"}));
        saveScreenshot(&dialog, QStringLiteral("zelk_stress_grid_dialog_pasted"));
        // The working copy's colours over the panel.
        previewDiffers = shareApart(plain, saveScreenshot(form->window(), QStringLiteral("zelk_stress_grid_preview"))) > 0.02;
        dialog.form().buttonBox->button(QDialogButtonBox::Ok)->click();
    }));
    EXPECT_TRUE(previewDiffers) << "the preview did not colour the view";

    auto* grid = dynamic_cast<clf::GridValues*>(masonry()->overridenStresses());
    ASSERT_NE(grid, nullptr);
    // The grid itself is an entry in the project's spatial values, and the definition refers to
    // that same object.
    EXPECT_EQ(project()->spatialValues()->indexOf(grid), 0);
    EXPECT_EQ(grid->yOrigin(), 2.0);
    EXPECT_EQ(grid->dy(), -2.0);
    // Read row by row from the top, entry 1 would be the top right cell, a 0. The 300 here shows
    // that the stored order is not the table's reading order.
    EXPECT_EQ(grid->gridValues()->at(1)->value(), 300.0);
    EXPECT_EQ(overrideText(), "True (user-defined stresses)");
    ASSERT_EQ(stack->position(), steps + 1);
    EXPECT_EQ(stack->undoTip(1).toQString(), "Change Grid");
    saveScreenshot(form->window(), QStringLiteral("zelk_stress_grid_kept"));

    // Undo takes the grid and the reference back together; redo returns both.
    stack->undo();
    // masonry() is called again after each undo and redo because the model is replaced; grid still
    // points into the earlier one until it is looked up anew below.
    EXPECT_EQ(masonry()->overridenStresses(), nullptr);
    EXPECT_EQ(project()->spatialValues()->count(), 0);
    EXPECT_EQ(overrideText(), "False");
    stack->redo();
    grid = dynamic_cast<clf::GridValues*>(masonry()->overridenStresses());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(project()->spatialValues()->indexOf(grid), 0);

    // Saved, closed and reopened, "Change..." shows the same table.
    const QString saved = folder.filePath(QStringLiteral("panel-grid.zelk"));
    ScriptedDialogs::install({{saved, QString()}});
    form->saveAsAction->trigger();
    ASSERT_TRUE(QFile::exists(saved));
    // Another project goes in between, so that the second open has to read the panel from its
    // file.
    open(zelkwindow::sampleCopy);
    open(saved);
    ASSERT_NE(masonry(), nullptr);
    ASSERT_NE(masonry()->overridenStresses(), nullptr);
    // Taken after the reopening, since the earlier count belongs to the project before it.
    const int reopenedSteps = stack->position();
    ASSERT_TRUE(change([](Dialog& dialog) {
        EXPECT_EQ(cells(dialog), QStringList({"0|0", "300|300"}));
        EXPECT_EQ(dialog.form().lineEditOriginY->text(), "2");
        EXPECT_EQ(dialog.form().lineEditDX->text(), "4");
        dialog.form().buttonBox->button(QDialogButtonBox::Cancel)->click();
    }));
    EXPECT_EQ(stack->position(), reopenedSteps) << "a cancel without an edit records nothing";

    // F5 solves with the grid: the batch run's answer, 1/(8 - 4√3).
    const int before = form->output()->textBrowser()->toPlainText().size();
    form->solve();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->isSolving(); }, 60000)) << "the solve ended";
    const QString output = form->output()->textBrowser()->toPlainText().mid(before);
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Adequacy factor on applied load\\(s\\) is ([0-9.]+)")).match(output);
    ASSERT_TRUE(match.hasMatch()) << output.toStdString();
    // 4√3 is about 6.9282, so the exact factor is 1 / 1.0718 = 0.9330. The tolerance of half a
    // percent accepts about 0.9284 to 0.9377.
    const double exact = 1.0 / (8.0 - 4.0 * std::sqrt(3.0));
    EXPECT_NEAR(match.captured(1).toDouble(), exact, 0.005 * exact);
    saveScreenshot(form->window(), QStringLiteral("zelk_stress_grid_solved"));
    project()->setLocked(false);
}

TEST_F(StressGridDialogTest, CancelOnANewGridLeavesNothing)
{
    // The panel was saved without a grid, so the dialog has to work on a new one here. Cancelling
    // must leave the definition's reference, the project's list, the undo stack and the row's text
    // as they were.
    const int steps = stack->position();
    ASSERT_TRUE(change([](Dialog& dialog) {
        dialog.form().buttonBox->button(QDialogButtonBox::Cancel)->click();
    }));
    EXPECT_EQ(masonry()->overridenStresses(), nullptr);
    EXPECT_EQ(project()->spatialValues()->count(), 0);
    EXPECT_EQ(stack->position(), steps);
    EXPECT_EQ(overrideText(), "False");
}
