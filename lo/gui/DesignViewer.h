#pragma once

#include "clv/viewer/BaseDesignViewer.h"

namespace lo {

class Form;

// The drawing viewer of the layout-optimisation window: it draws the zones
// of the project in their style (vertices as dots or cylinders, boundaries
// as bars, solids with their 3D height), shows a facet's tool tip instead of
// highlighting it on hover, hides loads and supports while a shape is
// dragged, and opens its draw menu in the line, construction-line and
// polygon kinds.
class DesignViewer : public clv::BaseDesignViewer {
    Q_OBJECT

public:
    // With makesGeometryManager the layer's geometry manager is made at once.
    DesignViewer(QWidget* container, int viewCount, clv::Form* mainWindow, bool makesGeometryManager);

    // Whether the view shows the model in 3D (display mode 1) rather than flat.
    bool isIn3dMode() const { return displayMode() == 1; }

    void refreshScene() override;
    // The vertex and boundary markers are sized for the view they are seen
    // in: after a fit they are sized again and the fit made once more, so
    // that markers sized for a view far out never widen it.
    void viewAll() override;
    void updateObjectDisplay(clf::Shape* shape) override;
    void applyDrawSettings() override;
    bool showsDrawContextMenu(const int& kind) const override;

protected:
    void updateHoverObject(int sx, int sy, double x, double y, double z, int globalX, int globalY) override;
    void dragStarted() override;
    void dragFinished() override;
    void sizeChanged(const SbVec2s& size) override;

private:
    Form* form() const;
    void styleZones(double marker, double flatHeight, double height3d);
};

} // namespace lo
