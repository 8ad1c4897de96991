/*
 * Holds a list of solids beside the text that names them, and hands picking to the shared solid
 * selector. The text is display only; callers change it through addSolid or setSolids, which
 * update the list and the text together.
 */
#include "zelk/gui/PositionLineEditSolids.h"

#include "zelk/ProductConstants.h"
#include "zelk/gui/LoadCaseManager.h"

#include "eng/Zone.h"
#include "lo/gui/AddPressureToolTipDialog.h"

#include <QLineEdit>

namespace zelk {

PositionLineEditSolids::PositionLineEditSolids(LoadCaseManager* manager, eng::Zone* solid)
    : PositionLineEdit(manager ? manager->hostWindow() : nullptr, solid ? solid->shortLabel() : QString())
    , manager_(manager)
{
    if (solid)
        solids_ << solid;
    lineEdit()->setReadOnly(true);
    setFixedHeight(22);
}

QString PositionLineEditSolids::positionText() const
{
    // No pattern is set here and the field is read-only, so the shown text is returned as it
    // stands, without the base class's last complete text.
    return lineEdit()->text();
}

void PositionLineEditSolids::addSolid(eng::Zone* solid)
{
    if (!solid)
        return;
    solids_ << solid;
    QStringList labels;
    for (const eng::Zone* each : solids_)
        labels << each->shortLabel();
    setPositionText(labels.join(ProductConstants::positionSeparator()));
}

void PositionLineEditSolids::setSolids(const QList<eng::Zone*>& solids, const QString& text)
{
    setPositionText(text);
    solids_ = solids;
}

void PositionLineEditSolids::selectSolidsInViewer()
{
    for (eng::Zone* solid : solids_) {
        clf::Object* region = solid->region();
        // A solid that belongs to a region is selected through that region; one without a region
        // is selected itself.
        clf::Object* shown = region ? region : solid;
        if (!shown->isSelected())
            shown->selectInViewer();
    }
}

void PositionLineEditSolids::setPickMode(bool pick)
{
    // Nothing is fetched when a pick ends: the solids arrive through addSolid or setSolids.
    if (!pick)
        return;
    lo::AddPressureToolTipDialog* selector = lo::AddPressureToolTipDialog::instance();
    selector->toggle(manager_, false, this);
    // A selection that was running for someone else has only ended.
    if (!selector->isPicking())
        pickUnavailable();
}

} // namespace zelk
