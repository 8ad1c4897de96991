/*
 * Shows the selection's filter entries as check boxes and writes them back in the same order, box
 * i standing for entry i. Two copies of the box states are kept: savedStates is what comes back
 * when "Select all" is switched off, initialStates is what ok() compares with to find out whether
 * anything changed. The selection itself is written only at the end of ok(), after its two early
 * returns.
 */
#include "clv/dialogs/SelectionFilterDialog.h"

#include "kernel/Application.h"
#include "kernel/Selection.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace clv {

SelectionFilterDialog::SelectionFilterDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Selection Filter"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);
    group = new QGroupBox(tr("Selection types"), this);
    auto* groupLayout = new QVBoxLayout(group);
    list = new QListWidget(group);
    list->setContentsMargins(10, 0, 0, 0);
    list->setSpacing(3);
    list->setAlternatingRowColors(true);
    groupLayout->addWidget(list);
    selectAll = new QCheckBox(tr("Select all"), group);
    groupLayout->addWidget(selectAll);
    layout->addWidget(group);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);

    fillTypes();
    connect(buttons, &QDialogButtonBox::accepted, this, &SelectionFilterDialog::ok);
    connect(buttons, &QDialogButtonBox::rejected, this, &SelectionFilterDialog::cancel);
    // Connected before readStates(), which may check this box: the signal is what then checks
    // every type box and disables the list.
    connect(selectAll, &QCheckBox::toggled, this, &SelectionFilterDialog::selectAllToggled);
    readStates();
    // 200 pixels wide, unless the type names need more.
    resize(qMax(200, sizeHint().width()), 300);
}

void SelectionFilterDialog::fillTypes()
{
    clf::Selection* selection = clf::Selection::instance();
    if (!selection)
        return;
    for (const clf::SelectionFilter& filter : selection->filters()) {
        auto* box = new QCheckBox(filter.type.name());
        box->setChecked(filter.enabled);
        // An item widget does not size its row, so the item takes the box's size hint;
        // setItemWidget() also hands the parentless box to the list.
        auto* item = new QListWidgetItem(list);
        item->setSizeHint(box->sizeHint());
        list->setItemWidget(item, box);
        typeBoxes_ << box;
    }
}

void SelectionFilterDialog::readStates()
{
    savedStates.clear();
    for (QCheckBox* box : typeBoxes_)
        savedStates << box->isChecked();
    clf::Selection* selection = clf::Selection::instance();
    if (selection && selection->allTypesSelectable())
        selectAll->setChecked(true);
    // Taken after "Select all" may have checked every box, so that a dialog opened with the switch
    // on and left alone counts as unchanged.
    initialStates.clear();
    for (QCheckBox* box : typeBoxes_)
        initialStates << box->isChecked();
}

void SelectionFilterDialog::selectAllToggled()
{
    if (selectAll->isChecked()) {
        savedStates.clear();
        for (QCheckBox* box : typeBoxes_) {
            // Each state is saved before its box is checked; in the reverse order only checked
            // states would be kept, and switching off could not bring back an unticked type.
            savedStates << box->isChecked();
            box->setChecked(true);
        }
        list->setAlternatingRowColors(false);
        list->setEnabled(false);
    } else {
        list->setEnabled(true);
        list->setAlternatingRowColors(true);
        for (int i = 0; i < typeBoxes_.size() && i < savedStates.size(); ++i)
            typeBoxes_[i]->setChecked(savedStates[i]);
    }
}

void SelectionFilterDialog::ok()
{
    clf::Selection* selection = clf::Selection::instance();
    bool changed = selection && selectAll->isChecked() != selection->allTypesSelectable();
    bool anyChecked = false;
    for (int i = 0; i < typeBoxes_.size(); ++i) {
        changed = changed || typeBoxes_[i]->isChecked() != initialStates.value(i);
        anyChecked = anyChecked || typeBoxes_[i]->isChecked();
    }
    // Tested before the check for an empty choice, so a filter that came with no type enabled can
    // be confirmed untouched without the message.
    if (!changed || !selection) {
        close();
        return;
    }
    if (!selectAll->isChecked() && !anyChecked) {
        if (clf::Application::exists())
            clf::Application::instance()->messageBox(tr("You must select at least one type."),
                                                     clf::Application::Information, clf::Application::Ok);
        return;
    }
    selection->setAllTypesSelectable(selectAll->isChecked());
    const int entries = static_cast<int>(selection->filters().size());
    for (int i = 0; i < typeBoxes_.size() && i < entries; ++i)
        selection->setFilterEnabled(i, typeBoxes_[i]->isChecked());
    close();
}

void SelectionFilterDialog::cancel()
{
    close();
}

} // namespace clv
