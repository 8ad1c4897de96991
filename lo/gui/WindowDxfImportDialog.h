#pragma once

#include "lo/DxfImportDialog.h"

#include <QPointer>

namespace lo {

class DxfImportDlg;

// The DXF import's questions answered by the window's "Dxf Import" dialog,
// parented to the main window.
class WindowDxfImportDialog : public DxfImportDialog {
public:
    WindowDxfImportDialog();
    ~WindowDxfImportDialog() override;

    // Makes the import ask this dialog from now on.
    static void install();

    void setDxfUnits(int unitsCode) override;
    void setLayers(const QStringList& layers) override;
    void setBoundingBox(const clf::BoundingBox& box) override;
    bool exec() override;

    bool editGeometry() const override;
    double translateX() const override;
    double translateY() const override;
    double scaleFactor() const override;
    QStringList selectedLayers() const override;
    bool importLoopsAsSolids() const override;
    bool importLoopsAsConstructionLines() const override;

    DxfImportDlg* dialog() const;

private:
    // A child of the main window, which may go first.
    QPointer<DxfImportDlg> dialog_;
};

} // namespace lo
