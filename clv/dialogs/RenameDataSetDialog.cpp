/*
 * Asks for one line of text, starting from the current name, and ends accepted or rejected through
 * its two slots. Nothing is renamed here: the caller reads name() once the dialog has been
 * accepted.
 */
#include "clv/dialogs/RenameDataSetDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace clv {

RenameDataSetDialog::RenameDataSetDialog(QWidget* parent, const QString& currentName)
    : QDialog(parent)
{
    setWindowTitle(tr("Rename Partial Factor Set"));
    resize(200, 100);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Name"), this));
    nameEdit = new QLineEdit(currentName, this);
    layout->addWidget(nameEdit);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &RenameDataSetDialog::applyChanges);
    connect(buttons, &QDialogButtonBox::rejected, this, &RenameDataSetDialog::cancelChanges);
}

// The text exactly as typed, spaces included; it can still be read after Cancel, so look at the
// dialog's result first.
QString RenameDataSetDialog::name() const
{
    return nameEdit->text();
}

void RenameDataSetDialog::applyChanges()
{
    accept();
}

void RenameDataSetDialog::cancelChanges()
{
    reject();
}

} // namespace clv
