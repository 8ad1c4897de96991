#pragma once

#include "lo/DxfImportDialog.h"

namespace lo {

// The import dialog of a process without a window: accepts at once with
// every layer, no edit of the geometry, closed loops as solids.
class DxfImportStandIn : public DxfImportDialog
{
public:
    void setDxfUnits(int) override {}
    void setLayers(const QStringList& layers) override { layers_ = layers; }
    void setBoundingBox(const clf::BoundingBox&) override {}
    bool exec() override { return true; }

    bool editGeometry() const override { return false; }
    double translateX() const override { return 0.0; }
    double translateY() const override { return 0.0; }
    double scaleFactor() const override { return 1.0; }
    QStringList selectedLayers() const override { return layers_; }
    bool importLoopsAsSolids() const override { return true; }
    bool importLoopsAsConstructionLines() const override { return false; }

private:
    QStringList layers_;
};

} // namespace lo
