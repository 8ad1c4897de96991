#pragma once

#include "zelk/gui/PositionLineEdit.h"

#include <QList>

namespace eng {
class Zone;
}

namespace zelk {

class LoadCaseManager;

// The solids a pressure or self-weight load acts on, "S1, S3", read-only;
// "Change..." selects them in the viewer through the solid selection tool
// tip, the scenario manager being told how the selection ended.
class PositionLineEditSolids : public PositionLineEdit {
public:
    PositionLineEditSolids(LoadCaseManager* manager, eng::Zone* solid);

    QString positionText() const override;
    // None adds nothing; the text lists every solid.
    void addSolid(eng::Zone* solid);
    void setSolids(const QList<eng::Zone*>& solids, const QString& text);
    QList<eng::Zone*> solids() const { return solids_; }
    // Selects the listed solids not yet selected, so that a selection starts
    // from the current choice.
    void selectSolidsInViewer();

protected:
    void setPickMode(bool pick) override;

private:
    LoadCaseManager* manager_ = nullptr;
    QList<eng::Zone*> solids_;
};

} // namespace zelk
