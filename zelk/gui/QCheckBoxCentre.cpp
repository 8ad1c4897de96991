/*
 * Wraps a check box in a centred layout without margins, so that a table cell can hold it and read
 * its state.
 */
#include "zelk/gui/QCheckBoxCentre.h"

#include <QCheckBox>
#include <QHBoxLayout>

QCheckBoxCentre::QCheckBoxCentre(QWidget* parent) : QWidget(parent)
{
    box_ = new QCheckBox(this);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(box_);
    layout->setAlignment(Qt::AlignCenter);
    layout->setContentsMargins(0, 0, 0, 0);
}

bool QCheckBoxCentre::isChecked() const
{
    return box_->isChecked();
}
