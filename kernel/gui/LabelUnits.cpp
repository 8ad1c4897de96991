/*
 * Passes a label's text through the unit table and writes it back; null is ignored.
 */
#include "kernel/gui/LabelUnits.h"

#include "kernelObj/UnitTable.h"

#include <QLabel>

namespace clf {

void substituteLabelPlaceholders(QLabel* label)
{
    if (!label)
        return;
    QString text = label->text();
    label->setText(UnitTable::replacePlaceholders(text));
}

} // namespace clf
