/*
 * Builds a fixed-size form with one text field and hands the typed text back through a pointer
 * given at construction. The dialog keeps that pointer, so the string must live until the dialog
 * is closed; it is written before accept(), and a caller returning from exec() finds the text in
 * place.
 */
#include "clv/dialogs/FindDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace clv {

FindDialog::FindDialog(QString* result, QWidget* parent)
    : QDialog(parent), result_(result)
{
    label_ = new QLabel(tr("Find what:"), this);
    field_ = new QLineEdit(this);
    label_->setBuddy(field_);
    findButton_ = new QPushButton(tr("&Find"), this);
    cancelButton_ = new QPushButton(tr("&Cancel"), this);
    buttons_ = new QDialogButtonBox(Qt::Vertical, this);
    // Buttons with the action role make the box emit neither accepted() nor rejected(), so their
    // clicks are connected directly below.
    buttons_->addButton(findButton_, QDialogButtonBox::ActionRole);
    buttons_->addButton(cancelButton_, QDialogButtonBox::ActionRole);

    auto* row = new QHBoxLayout;
    row->addWidget(label_);
    row->addWidget(field_);
    auto* left = new QVBoxLayout;
    left->addLayout(row);
    left->addStretch();
    auto* grid = new QGridLayout(this);
    grid->addLayout(left, 0, 0);
    grid->addWidget(buttons_, 0, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(findButton_, &QPushButton::clicked, this, &FindDialog::doFind);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void FindDialog::doFind()
{
    // A null result is allowed: the dialog then accepts without writing.
    if (result_)
        *result_ = field_->text();
    accept();
}

} // namespace clv
