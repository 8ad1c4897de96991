/*
 * Edits which definitions a group of zones holds through a list of check boxes. The hook set by
 * install() collects the zones and runs the dialog modally; the constructor builds the widgets,
 * then fills the list and records how each box started. A box's id in the button group ties
 * everything together, since the same number indexes the offered definitions and the recorded
 * states. OK compares the boxes with those states and applies the differences in one undo step,
 * while Cancel just closes the dialog.
 */
#include "lo/gui/EditMaterialDialog.h"

#include "clv/properties/PropertyEditor.h"
#include "clv/viewer/Viewer.h"
#include "clv/window/Form.h"
#include "clv/window/FormText.h"
#include "clv/window/QForm.h"
#include "eng/PhysicalDefinition.h"
#include "eng/SingleDefinitionMode.h"
#include "eng/Zone.h"
#include "kernel/DefaultAction.h"
#include "kernel/Project.h"
#include "kernelObj/Container.h"
#include "lo/CurrentProject.h"
#include "lo/Project.h"
#include "lo/Zone.h"
#include "lo/gui/PhysicalDefinitionModel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace lo {

namespace {

const clv::FormText editMaterialText("EditMaterialDialog");

} // namespace

// The one-definition mode is read once, here, so a later change of the global does not alter a
// dialog that is already open.
EditMaterialDialog::EditMaterialDialog(QWidget* parent, const QList<eng::Zone*>& zones,
                                       const clf::Type& definitionType, int kind, bool singleChoice)
    : QDialog(parent)
    , zones_(zones)
    , definitionType_(definitionType)
    , kind_(kind)
    , exclusive_(eng::singleDefinitionMode)
    , singleChoice_(singleChoice)
{
    setupUi();
    // Needs the widgets from setupUi(): the boxes become children of the list and join the button
    // group.
    fillCheckBoxes();
    connect(ui.buttonBox, &QDialogButtonBox::accepted, this, &EditMaterialDialog::applyChanges);
    connect(ui.buttonBox, &QDialogButtonBox::rejected, this, &EditMaterialDialog::cancelChanges);
    // idClicked answers the user's clicks, not setCheckState(), so checkBoxClicked() can clear
    // other boxes without being called again for each.
    connect(ui.buttonGroup, &QButtonGroup::idClicked, this, &EditMaterialDialog::checkBoxClicked);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

EditMaterialDialog::~EditMaterialDialog() = default;

void EditMaterialDialog::install()
{
    Zone::setEditDefinitionsHook([](const QList<Zone*>& zones, const clf::Type& type, double kind, bool single) {
        QList<eng::Zone*> edited;
        for (Zone* zone : zones)
            edited << zone;
        // With no current form the dialog has no parent. exec() returns after the dialog closes,
        // so the local list and the dialog both last as long as they are needed.
        EditMaterialDialog dialog(clv::Form::currentForm ? clv::Form::currentForm->window() : nullptr, edited, type,
                                  static_cast<int>(kind), single);
        dialog.exec();
    });
}

void EditMaterialDialog::setupUi()
{
    setObjectName(QStringLiteral("EditMaterialDialog"));
    setWindowTitle(editMaterialText("Edit ") + definitionType_.name() + QStringLiteral("(s)"));
    setFixedSize(300, 300);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));

    ui.groupBox = new QGroupBox(editMaterialText("Used in this region:"), this);
    ui.groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* groupLayout = new QVBoxLayout(ui.groupBox);
    groupLayout->setObjectName(QStringLiteral("groupLayout"));
    ui.listWidget = new QListWidget(ui.groupBox);
    ui.listWidget->setObjectName(QStringLiteral("listWidget"));
    ui.listWidget->setContentsMargins(10, 0, 0, 0);
    ui.listWidget->setSpacing(3);
    ui.listWidget->setAlternatingRowColors(true);
    // The boxes are the content: a highlighted row would mean nothing.
    ui.listWidget->setSelectionMode(QAbstractItemView::NoSelection);
    groupLayout->addWidget(ui.listWidget);
    layout->addWidget(ui.groupBox);

    ui.buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ui.buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(ui.buttonBox);

    ui.buttonGroup = new QButtonGroup(this);
    ui.buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
    ui.buttonGroup->setExclusive(false);
}

// Asks the first zone for its defaults; the others are not consulted. No zones, or a null first
// one, gives an empty list and thus a dialog without boxes.
QList<eng::PhysicalDefinition*> EditMaterialDialog::offeredDefinitions() const
{
    if (zones_.isEmpty() || !zones_.first())
        return {};
    return PhysicalDefinitionModel::definitionsOfType(zones_.first()->defaultPhysicalDefinitions(), definitionType_);
}

void EditMaterialDialog::fillCheckBoxes()
{
    const QList<eng::PhysicalDefinition*> definitions = offeredDefinitions();
    for (int id = 0; id < definitions.size(); ++id) {
        eng::PhysicalDefinition* definition = definitions[id];
        auto* box = new QCheckBox(definition->name().toQString(), ui.listWidget);
        // The id is given explicitly because a button added without one gets a negative id, which
        // could not index the definitions or initialStates_.
        ui.buttonGroup->addButton(box, id);
        auto* item = new QListWidgetItem(ui.listWidget);
        // The row does not take its height from the embedded widget by itself.
        item->setSizeHint(box->sizeHint());
        ui.listWidget->setItemWidget(item, box);
        // Counts the zones that hold this definition. With three zones, 0 gives an unchecked box,
        // 3 a checked one, and 1 or 2 a partially checked one.
        int holding = 0;
        for (eng::Zone* zone : zones_) {
            const auto* held = zone->physicalDefinitions();
            if (held && held->indexOf(definition) >= 0)
                ++holding;
            // A definition some zone refuses (an opening on a zone that is
            // not a solid) cannot be changed from here.
            QString message;
            if (zone->assignMaterial(definition, message, kind_) == 2)
                box->setEnabled(false);
        }
        if (holding == 0 || holding == zones_.size()) {
            box->setCheckState(holding == 0 ? Qt::Unchecked : Qt::Checked);
        } else {
            // Only mixed boxes get the third state, so the user can click back to "leave as it
            // is"; boxes with a common state stay two-way.
            box->setTristate(true);
            box->setCheckState(Qt::PartiallyChecked);
        }
        initialStates_ << box->checkState();
    }
}

// The clicked box is left as the click made it, so unchecking the last one leaves none checked.
// Partially checked boxes are cleared as well, and applyChanges() then removes their definitions.
void EditMaterialDialog::checkBoxClicked(int id)
{
    if (!exclusive_ && !singleChoice_)
        return;
    for (QAbstractButton* button : ui.buttonGroup->buttons())
        if (ui.buttonGroup->id(button) != id)
            if (auto* box = qobject_cast<QCheckBox*>(button))
                box->setCheckState(Qt::Unchecked);
}

// Compares end states, not clicks: a box switched on and off again counts as unchanged.
bool EditMaterialDialog::anyBoxChanged() const
{
    for (int id = 0; id < initialStates_.size(); ++id)
        if (auto* box = qobject_cast<QCheckBox*>(ui.buttonGroup->button(id)))
            if (box->checkState() != initialStates_[id])
                return true;
    return false;
}

void EditMaterialDialog::closeAndRefresh()
{
    accept();
    if (clv::Form* window = clv::Form::currentForm)
        if (clv::PropertyEditor* editor = window->propertyEditor())
            editor->update();
}

void EditMaterialDialog::applyChanges()
{
    if (clv::Form* window = clv::Form::currentForm)
        if (clv::Viewer* viewer = window->viewer())
            viewer->deselectAll();
    if (!anyBoxChanged()) {
        closeAndRefresh();
        return;
    }
    Project* project = currentProject();
    // A true answer closes the dialog with nothing applied, before any undo step is opened.
    if (project && project->askToUnlock()) {
        closeAndRefresh();
        return;
    }
    clf::DefaultAction* step = nullptr;
    clf::startDefaultAction(step, clf::String(editMaterialText("Change Material Properties")));
    // Every addition before any removal: in one-definition mode a zone is
    // never left without a definition on the way.
    const QList<eng::PhysicalDefinition*> definitions = offeredDefinitions();
    // The definitions are fetched again here, so the shorter of the two lists bounds the loop and
    // neither index can run over.
    const int count = qMin(definitions.size(), initialStates_.size());
    // For example, with A unchecked and B checked by the user, the first pass adds B to every zone
    // and the second removes A. A partially checked box equals neither wanted state and is skipped
    // in both passes.
    for (const Qt::CheckState wanted : {Qt::Checked, Qt::Unchecked}) {
        for (int id = 0; id < count; ++id) {
            auto* box = qobject_cast<QCheckBox*>(ui.buttonGroup->button(id));
            if (!box || box->checkState() == initialStates_[id] || box->checkState() != wanted)
                continue;
            for (eng::Zone* zone : zones_) {
                if (wanted == Qt::Checked)
                    zone->addPhysicalDefinition(definitions[id]);
                else
                    zone->removePhysicalDefinition(definitions[id]);
            }
        }
    }
    // Colours follow once all additions and removals are done, still inside the undo step.
    for (eng::Zone* zone : zones_)
        zone->updateColor();
    clf::endDefaultAction(step);
    closeAndRefresh();
}

void EditMaterialDialog::cancelChanges()
{
    reject();
}

} // namespace lo
