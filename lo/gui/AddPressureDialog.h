#pragma once

#include "lo/gui/AddLoadDialog.h"
#include "lo/gui/SelectorToolTipOwner.h"

#include <QList>

namespace lo {

// "Add New Load" for pressure loads: one pressure load on each solid picked
// through the solid selection tool tip, all bound to one definition, in one
// undo step "Add Pressure Load". "Change..." hides the dialog and picks
// again; Escape in that picking brings the dialog back as it was.
class AddPressureDialog : public AddLoadDialog, public SelectorToolTipOwner {
    Q_OBJECT

public:
    explicit AddPressureDialog(QWidget* parent = nullptr);
    ~AddPressureDialog() override;

    // The solids of the last confirmed picking, in the order delivered.
    const QList<eng::Zone*>& selectedSolids() const { return solids; }

    // SelectorToolTipOwner
    void cancelSelection() override;
    void solidsSelected(const QList<eng::Zone*>& picked, const QString& labels, QWidget* positionField) override;
    void selectionStarted(QWidget* positionField) override;

public slots:
    // Refuses an empty solids text with a message (the dialog stays);
    // otherwise makes the loads in one undo step and hides.
    void clickOk() override;
    void clickCancel() override;
    // Hides the dialog and starts a new picking, told on Escape.
    void selectSolids() override;

protected:
    void createLoad() override;

private:
    QList<eng::Zone*> solids;
};

} // namespace lo
