#include "zelk/gui/StressGridEditor.h"

#include "clv/dialogs/GridInterpolationDialog.h"
#include "clv/properties/PropertyEditor.h"
#include "clv/window/Form.h"
#include "kernel/Application.h"
#include "obj/GridValues.h"
#include "zelk/MaterialHooks.h"

namespace zelk {

namespace {

constexpr int stressKind = 2;

bool editStressGrid(clf::GridValues& grid, bool isNew, clf::GridValues*& kept)
{
    auto* dialog = new clv::GridInterpolationDialog(clf::Application::mainWindowWidget(), &grid, stressKind, isNew);
    clf::SpatialValues* taken = nullptr;
    const bool accepted = dialog->exec(taken) == QDialog::Accepted;
    kept = accepted ? dynamic_cast<clf::GridValues*>(taken) : nullptr;
    // The dialog's "Change Grid" step is committed when it is destroyed: only
    // once the material holds the grid, after this returns, so that undo and
    // redo take the reference with the grid. A cancelled new grid is the
    // material's to delete; the dialog never deletes it.
    QObject::connect(dialog, &QObject::destroyed, [] {
        if (clv::Form* form = clv::Form::currentForm)
            if (clv::PropertyEditor* editor = form->propertyEditor())
                editor->update();
    });
    dialog->deleteLater();
    return accepted;
}

} // namespace

void installStressGridEditor()
{
    MaterialHooks::instance().editStressGrid = editStressGrid;
}

void removeStressGridEditor()
{
    MaterialHooks::instance().editStressGrid = [](clf::GridValues&, bool, clf::GridValues*&) { return false; };
}

} // namespace zelk
