#include "lo/gui/AddPressureToolTipDialog.h"

#include "lo/gui/SelectorToolTipOwner.h"

namespace lo {

AddPressureToolTipDialog* AddPressureToolTipDialog::instance()
{
    static AddPressureToolTipDialog* dialog = new AddPressureToolTipDialog;
    return dialog;
}

AddPressureToolTipDialog::AddPressureToolTipDialog() : QDialog(nullptr) {}

AddPressureToolTipDialog::~AddPressureToolTipDialog() = default;

void AddPressureToolTipDialog::setupUi() {}

void AddPressureToolTipDialog::retranslateUi() {}

void AddPressureToolTipDialog::toggle(SelectorToolTipOwner* newOwner, bool silent, QWidget* field)
{
    owner = newOwner;
    silentCancel = silent;
    positionField = field;
}

void AddPressureToolTipDialog::setActive(bool) {}

QString AddPressureToolTipDialog::selectedSolidsText(QList<eng::Zone*>*)
{
    return QString();
}

void AddPressureToolTipDialog::setVisible(bool visible)
{
    QDialog::setVisible(visible);
}

void AddPressureToolTipDialog::enterPressed() {}

void AddPressureToolTipDialog::escapePressed() {}

void AddPressureToolTipDialog::updateText() {}

void AddPressureToolTipDialog::selectAllSolids() {}

} // namespace lo
