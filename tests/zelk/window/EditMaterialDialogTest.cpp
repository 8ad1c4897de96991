// The structural-definition dialog behind a zone's "Change..." in the
// property editor of the product window: its boxes over several zones, the
// one-definition mode, the opening refused off solids, and what OK, Cancel
// and a kept lock do to the zones and the undo stack. Screenshots of the
// dialog go to build/screenshots/.
#include "ProductWindowFixture.h"

#include "clv/properties/ListDelegate.h"
#include "clv/properties/ListModel.h"
#include "clv/properties/ListView.h"
#include "clv/properties/ObjectFunctionEditor.h"
#include "clv/properties/PropertyEditor.h"
#include "eng/PhysicalDefinition.h"
#include "eng/SingleDefinitionMode.h"
#include "eng/Zone.h"
#include "kernel/ActionsStack.h"
#include "kernel/Project.h"
#include "kernel/Selection.h"
#include "kernelObj/Container.h"
#include "lo/Zone.h"
#include "lo/gui/EditMaterialDialog.h"
#include "shape/Part.h"
#include "zelk/MaterialOpening.h"
#include "zelk/PhysicalDefinition.h"
#include "zelk/gui/Form.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

using Dialog = lo::EditMaterialDialog;

// The kind is compared with the name of the zone's selection type, and parts that are not zones
// drop out at the cast. The result keeps the order of the project's parts. A kind that matches
// nothing gives an empty list, which the size checks in SetUp turn into a failure.
QList<eng::Zone*> zonesOfKind(clf::Project* project, const QString& kind)
{
    QList<eng::Zone*> zones;
    for (clf::Part* part : *project->parts())
        if (auto* zone = dynamic_cast<eng::Zone*>(part))
            if (zone->selectionTypeId().name() == kind)
                zones << zone;
    return zones;
}

// Builds a new list of pointers at each call, so a list taken earlier can be compared with a later
// one. The comparison is by pointer and by order, and a definition held twice would show up as two
// entries.
QList<eng::PhysicalDefinition*> held(const eng::Zone* zone)
{
    QList<eng::PhysicalDefinition*> definitions;
    for (int i = 0; i < zone->physicalDefinitions()->count(); ++i)
        definitions << zone->physicalDefinitions()->at(i);
    return definitions;
}

// Looks a box up by its visible text and takes the first match, so the definitions' names have to
// differ. The result is null when no button has the text or when that button is not a check box.
QCheckBox* box(Dialog& dialog, const QString& name)
{
    for (QAbstractButton* button : dialog.form().buttonGroup->buttons())
        if (button->text() == name)
            return qobject_cast<QCheckBox*>(button);
    return nullptr;
}

// A click where the user clicks: on the box's mark.
void clickBox(QCheckBox* box)
{
    // A fatal failure here leaves only this helper; the test that called it runs on.
    ASSERT_NE(box, nullptr);
    // Without a point QTest clicks the middle of the widget, which in a box wider than its label
    // can lie beyond the text.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
}

// The dialog's button box must contain the button asked for, since button() answers null for one
// it lacks. Closing without a button therefore goes through close() in the test and not through
// here.
void press(Dialog& dialog, QDialogButtonBox::StandardButton which)
{
    QTest::mouseClick(dialog.form().buttonBox->button(which), Qt::LeftButton);
}

} // namespace

// Each test starts on the opened, unlocked sample, with its zones sorted by kind and three
// definitions picked by role. The dialog is modal, so the tests hand their work to change(), which
// runs it while the dialog is up.
class EditMaterialDialogTest : public ProductWindowFixture {
protected:
    void SetUp() override
    {
        ProductWindowFixture::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so it has to be
        // checked here before the window and the project are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(openSample());
        project = application->currentProject();
        ASSERT_NE(project, nullptr);
        project->setLocked(false);
        editor = form->propertyEditor();
        editor->show();
        form->window()->raise();
        stack = clf::ActionsStack::instance();
        boundaries = zonesOfKind(project, QStringLiteral("External Boundary"));
        solids = zonesOfKind(project, QStringLiteral("Solid"));
        // The first test needs two boundaries, one that holds the slab's definition and one that
        // does not.
        ASSERT_GE(boundaries.size(), 2);
        ASSERT_EQ(solids.size(), 1);
        ASSERT_EQ(held(solids[0]).size(), 1);
        slab = held(solids[0])[0];
        // Needs solids and slab set first, as definitions() reads the solid's list. With the list
        // slab, A, an opening, B, the loop ends with opening on the third entry and other on A:
        // the first one that is neither the slab nor an opening.
        for (eng::PhysicalDefinition* definition : definitions()) {
            const auto* layered = dynamic_cast<const lo::PhysicalDefinition*>(definition);
            if (layered && dynamic_cast<const zelk::MaterialOpening*>(layered->material()))
                opening = definition;
            else if (definition != slab && !other)
                other = definition;
        }
        // Either pointer is still null if the sample offers no such definition, and the tests
        // dereference both.
        ASSERT_NE(opening, nullptr);
        ASSERT_NE(other, nullptr);
    }

    // GoogleTest calls this after a skipped or failed SetUp too, when project and editor may still
    // be null.
    void TearDown() override
    {
        if (editor)
            editor->listView()->setCurrentIndex(QModelIndex());
        clf::Selection::instance()->clear();
        if (project)
            project->setLocked(false);
    }

    QList<eng::PhysicalDefinition*> definitions() const
    {
        QList<eng::PhysicalDefinition*> all;
        const auto* list = dynamic_cast<eng::Zone*>(solids[0])->defaultPhysicalDefinitions();
        // A null list gives an empty result, and SetUp then stops at its check for the opening.
        for (int i = 0; list && i < list->count(); ++i)
            all << list->at(i);
        return all;
    }

    void select(const QList<eng::Zone*>& zones)
    {
        // The cell being edited is left before the selection changes under it.
        editor->listView()->setCurrentIndex(QModelIndex());
        clf::Selection* selection = clf::Selection::instance();
        selection->clear();
        for (eng::Zone* zone : zones)
            selection->add(zone, zone);
        // Pending events are handled here so that the property editor can catch up with the
        // selection before its rows are read.
        QApplication::processEvents();
    }

    // Selects the zones and opens their definitions row's "Change..." cell.
    clv::ObjectFunctionEditor* changeCell(const QList<eng::Zone*>& zones)
    {
        select(zones);
        clv::ListModel* model = editor->model();
        clv::ListItem* row = nullptr;
        for (int i = 0; i < model->rowCount(); ++i)
            if (model->root()->child(i)->label() == QLatin1String("Structural Definition"))
                row = model->root()->child(i);
        // Null means the selected zones have no such row; change() reports that as false.
        if (!row)
            return nullptr;
        // Making the value column's cell current is what opens its editor, which the delegate then
        // hands out. The cast gives null if the cell has another kind of editor.
        editor->listView()->setCurrentIndex(model->indexOf(row, 1));
        QApplication::processEvents();
        return qobject_cast<clv::ObjectFunctionEditor*>(editor->delegate()->currentEditor());
    }

    // Presses "Change..." on the zones' definitions row (or, without the
    // button, runs the first zone's action as the button does) and lets
    // `act` work the dialog while it runs; a dialog `act` leaves open is
    // cancelled. False when the dialog never came.
    bool change(const QList<eng::Zone*>& zones, const QString& screenshot, const std::function<void(Dialog&)>& act,
                bool byButton = true)
    {
        clv::ObjectFunctionEditor* cell = changeCell(zones);
        if (!cell)
            return false;
        bool seen = false;
        // The click further down does not return while the dialog runs, so the dialog has to be
        // worked from a timer that fires in its nested event loop.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // Any other modal window fails the cast and the poll simply goes on.
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!dialog || seen)
                return;
            // Set, and the timer stopped, before act runs: act handles events itself, and a second
            // tick in there would start it again on the same dialog.
            seen = true;
            poll.stop();
            saveScreenshot(dialog, QStringLiteral("zelk_edit_material_") + screenshot);
            act(*dialog);
            // A failed ASSERT inside act returns only from act. Without this the dialog would stay
            // open and the click below would not come back.
            if (dialog->isVisible())
                dialog->reject();
        });
        // Has to run before the dialog opens, because nothing after the click is reached until it
        // closes.
        poll.start(20);
        if (byButton)
            QTest::mouseClick(cell->button(), Qt::LeftButton);
        else
            dynamic_cast<lo::Zone*>(zones[0])->editDefaultPhysicalDefinition();
        editor->listView()->setCurrentIndex(QModelIndex());
        return seen;
    }

    clf::Project* project = nullptr;
    clv::PropertyEditor* editor = nullptr;
    clf::ActionsStack* stack = nullptr;
    QList<eng::Zone*> boundaries;
    QList<eng::Zone*> solids;
    // The one definition the solid holds when a test starts, so its box opens checked for the
    // solid.
    eng::PhysicalDefinition* slab = nullptr;
    eng::PhysicalDefinition* opening = nullptr;
    // An ordinary definition to switch to, neither the slab's nor an opening.
    eng::PhysicalDefinition* other = nullptr;
};

TEST_F(EditMaterialDialogTest, PartlyHeldDefinitionCheckedGoesToEveryZoneInOneStep)
{
    eng::Zone* first = boundaries[0];
    eng::Zone* second = boundaries[1];
    first->addPhysicalDefinition(slab);
    first->updateColor();
    // If the second zone held the definition too, the box would open fully checked and the partly
    // held case would not be tested.
    ASSERT_TRUE(held(second).isEmpty());
    const QString name = slab->name().toQString();
    // Counted after the set-up above, so the difference later is the dialog's doing alone.
    const int steps = stack->count();
    const bool ran = change({first, second}, QStringLiteral("two_zones"), [&](Dialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Edit Structural Definition(s)");
        EXPECT_EQ(dialog.form().groupBox->title(), "Used in this region:");
        EXPECT_EQ(dialog.size(), QSize(300, 300));
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
        // One box per definition, the user's own before the built-in ones.
        const QList<QAbstractButton*> buttons = dialog.form().buttonGroup->buttons();
        EXPECT_EQ(buttons.size(), definitions().size());
        EXPECT_EQ(dialog.form().listWidget->count(), buttons.size());
        EXPECT_EQ(buttons.value(0)->text(), name);
        QCheckBox* partly = box(dialog, name);
        ASSERT_NE(partly, nullptr);
        EXPECT_EQ(partly->checkState(), Qt::PartiallyChecked);
        EXPECT_EQ(box(dialog, other->name().toQString())->checkState(), Qt::Unchecked);
        // A box with three states goes from partly checked to checked in one click.
        clickBox(partly);
        EXPECT_EQ(partly->checkState(), Qt::Checked);
        saveScreenshot(&dialog, QStringLiteral("zelk_edit_material_two_zones_checked"));
        press(dialog, QDialogButtonBox::Ok);
        EXPECT_FALSE(dialog.isVisible());
    });
    ASSERT_TRUE(ran);
    // The first zone held the definition already, so an exact list of one also shows that it was
    // not added a second time.
    EXPECT_EQ(held(first), QList<eng::PhysicalDefinition*>({slab}));
    EXPECT_EQ(held(second), QList<eng::PhysicalDefinition*>({slab}));
    // Two zones were selected, yet a single undo takes the whole change back.
    ASSERT_EQ(stack->count(), steps + 1);
    EXPECT_EQ(stack->undoTip(stack->position() - 1).toQString(), "Change Material Properties");
    EXPECT_TRUE(editor->model()->rowCount() > 0) << "the property editor was rebuilt";
}

TEST_F(EditMaterialDialogTest, OkUntouchedCancelAndATitleBarCloseChangeNothing)
{
    eng::Zone* solid = solids[0];
    const QList<eng::PhysicalDefinition*> before = held(solid);
    const int steps = stack->count();
    // An untouched OK must leave no empty undo step, while the other two rows change a box first
    // and then abandon it.
    const struct {
        const char* screenshot;
        bool touch;
        QDialogButtonBox::StandardButton button;
    } cases[] = {
        {"untouched_ok", false, QDialogButtonBox::Ok},
        {"cancel", true, QDialogButtonBox::Cancel},
        {"title_bar", true, QDialogButtonBox::NoButton},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.screenshot);
        const bool ran = change({solid}, QLatin1String(row.screenshot), [&](Dialog& dialog) {
            EXPECT_EQ(box(dialog, slab->name().toQString())->checkState(), Qt::Checked);
            // In one-definition mode this also unchecks the slab's box, so accepting it would have
            // swapped the solid's definition.
            if (row.touch)
                clickBox(box(dialog, other->name().toQString()));
            if (row.button == QDialogButtonBox::NoButton)
                dialog.close();
            else
                press(dialog, row.button);
        });
        ASSERT_TRUE(ran);
        // The starting values were taken once before the loop, so a row that changed something
        // would fail the rows after it as well.
        EXPECT_EQ(held(solid), before);
        EXPECT_EQ(stack->count(), steps);
    }
}

TEST_F(EditMaterialDialogTest, OneDefinitionModeSwapsTheDefinitionAndOtherwiseBoxesAreFree)
{
    ASSERT_TRUE(eng::singleDefinitionMode) << "the product switches it on at start-up";
    eng::Zone* solid = solids[0];
    eng::Zone* edge = boundaries[0];
    // Both zones now hold the same definition, so its box starts checked and not partly checked.
    edge->addPhysicalDefinition(slab);
    edge->updateColor();
    const int steps = stack->count();
    ASSERT_TRUE(change({solid, edge}, QStringLiteral("single"), [&](Dialog& dialog) {
        QCheckBox* current = box(dialog, slab->name().toQString());
        QCheckBox* next = box(dialog, other->name().toQString());
        clickBox(next);
        EXPECT_EQ(next->checkState(), Qt::Checked);
        EXPECT_EQ(current->checkState(), Qt::Unchecked) << "checking one unchecks the others";
        saveScreenshot(&dialog, QStringLiteral("zelk_edit_material_single_swapped"));
        press(dialog, QDialogButtonBox::Ok);
    }));
    EXPECT_EQ(held(solid), QList<eng::PhysicalDefinition*>({other}));
    EXPECT_EQ(held(edge), QList<eng::PhysicalDefinition*>({other}));
    EXPECT_EQ(stack->count(), steps + 1);

    // Outside the product boxes are independent: checking one keeps the
    // other, and a box left partly checked changes nothing.
    eng::singleDefinitionMode = false;
    // After the swap both zones hold other. Adding slab to the edge alone gives two definitions
    // there against one in the solid, hence one partly checked box and one checked box.
    edge->addPhysicalDefinition(slab);
    edge->updateColor();
    ASSERT_TRUE(change({solid, edge}, QStringLiteral("free"), [&](Dialog& dialog) {
        QCheckBox* partly = box(dialog, slab->name().toQString());
        QCheckBox* both = box(dialog, other->name().toQString());
        EXPECT_EQ(partly->checkState(), Qt::PartiallyChecked);
        EXPECT_EQ(both->checkState(), Qt::Checked);
        clickBox(both);
        // From partly checked the clicks go to checked, unchecked and partly checked again.
        clickBox(partly);
        clickBox(partly);
        clickBox(partly);
        EXPECT_EQ(partly->checkState(), Qt::PartiallyChecked) << "three clicks go round to where it started";
        EXPECT_EQ(both->checkState(), Qt::Unchecked);
        press(dialog, QDialogButtonBox::Ok);
    }));
    // The mode is shared by the whole program, so it is put back before the checks, for the tests
    // that follow.
    eng::singleDefinitionMode = true;
    // Unchecking other took it from both zones, while the partly checked slab was neither added to
    // the solid nor removed from the edge.
    EXPECT_TRUE(held(solid).isEmpty());
    EXPECT_EQ(held(edge), QList<eng::PhysicalDefinition*>({slab}));
    // One step for the swap and one for this dialog; the definition added directly in between made
    // none.
    EXPECT_EQ(stack->count(), steps + 2);
}

TEST_F(EditMaterialDialogTest, AnOpeningIsOfferedOnlyWhenEverySelectedZoneIsASolid)
{
    const struct {
        const char* screenshot;
        QList<eng::Zone*> zones;
        bool enabled;
    } cases[] = {
        {"opening_solid", {solids[0]}, true},
        {"opening_boundary", {boundaries[0]}, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.screenshot);
        ASSERT_TRUE(change(row.zones, QLatin1String(row.screenshot), [&](Dialog& dialog) {
            QCheckBox* hole = box(dialog, opening->name().toQString());
            ASSERT_NE(hole, nullptr);
            EXPECT_EQ(hole->isEnabled(), row.enabled);
            dialog.form().listWidget->scrollToBottom();
            saveScreenshot(&dialog, QStringLiteral("zelk_edit_material_%1_end").arg(QLatin1String(row.screenshot)));
            // An ordinary definition stays open to both kinds of zone, so the refusal concerns the
            // opening and not the zone.
            EXPECT_TRUE(box(dialog, other->name().toQString())->isEnabled());
            clickBox(hole);
            press(dialog, QDialogButtonBox::Ok);
        }));
        // A click on a disabled box does nothing, so after OK the boundary must still be without
        // the opening, while the solid must have it.
        EXPECT_EQ(held(row.zones[0]).contains(opening), row.enabled);
    }
}

TEST_F(EditMaterialDialogTest, ALockedProjectKeptLockedIsNotChanged)
{
    eng::Zone* solid = solids[0];
    const int steps = stack->count();
    // Locked before the cell is opened, so that its button is created in the locked state.
    project->setLocked(true);
    clv::ObjectFunctionEditor* cell = changeCell({solid});
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->button()->isEnabled()) << "the property editor offers no change while locked";
    // Opened all the same (the model's action), OK asks to unlock; "No".
    MessageBoxes refuse({QStringLiteral("No")}, QStringLiteral("zelk_edit_material_unlock"));
    // The last argument, false, calls the zone's action directly because the disabled button would
    // ignore a click. The answerer is already in place, since the unlock question comes up while
    // OK is being handled.
    ASSERT_TRUE(change({solid}, QStringLiteral("locked"), [&](Dialog& dialog) {
        clickBox(box(dialog, other->name().toQString()));
        press(dialog, QDialogButtonBox::Ok);
        EXPECT_FALSE(dialog.isVisible());
    }, false));
    // Exactly one question: refusing closes the dialog and does not ask again.
    ASSERT_EQ(refuse.texts.size(), 1);
    EXPECT_EQ(refuse.texts[0], "This project is locked, do you want to unlock it?");
    EXPECT_TRUE(project->isLocked());
    EXPECT_EQ(held(solid), QList<eng::PhysicalDefinition*>({slab}));
    EXPECT_EQ(stack->count(), steps);
}
