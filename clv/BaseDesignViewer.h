#pragma once

#include "clv/BaseViewer.h"

#include <QImage>

class SoSeparator;

namespace clf { class DefaultAction; }
class SoSwitch;

namespace clv {

class SnapGrid;
class SnapMarker;

// The examiner view extended for drawing a slab in plan: the snap grid, the
// snap markers and the snap settings, the draw separator for rubber bands.
// One exists at a time and is reachable through instance().
class BaseDesignViewer : public BaseViewer {
    Q_OBJECT

public:
    // Snap kinds, as bits of the snapTypes setting.
    enum SnapKind { PointSnap = 2, LineSnap = 4, PerpendicularSnap = 8, GridSnap = 16, IntersectionSnap = 32 };

    BaseDesignViewer(QWidget* container, int viewCount = 1, Form* mainWindow = nullptr);
    ~BaseDesignViewer() override;

    static BaseDesignViewer* instance() { return instance_; }

    SnapGrid* snapGrid() const { return snapGrid_; }
    SoSwitch* snapGridSwitch() const { return snapGridSwitch_; }
    SoSeparator* drawSeparator() const { return drawSeparator_; }
    SoSeparator* modelSeparator() const { return modelSeparator_; }
    // Point, perpendicular, line, grid and intersection, in that order.
    SnapMarker* snapMarker(int index) const { return snapMarkers_[index]; }

    bool isSnapEnabled() const { return snapEnabled_; }
    int snapTypes() const { return snapTypes_; }
    // The factor of the snap tolerance: ten times the setting until the
    // draw settings are first applied, the setting itself afterwards.
    double snapSensitivity() const { return snapSensitivity_; }
    void setSnap(bool on);
    void setSnapTypes(int types) { snapTypes_ = types; }
    void setSnapSensitivity(double sensitivity) { snapSensitivity_ = sensitivity; }
    void setSnapMarkerSize(float size);
    void hideSnapMarker();

    // Deletes the selected facets, lines and points through the geometry
    // manager as one undo step; a result the validator refuses is undone.
    void deleteSelectedGeometry();

    // Re-reads the snap and grid settings into the viewer and its grid.
    virtual void applyDrawSettings();
    // The main form's own reaction to new draw settings.
    void applyFormDrawSettings();

    void refreshScene() override;
    void rebuildModelRoot() override;
    void viewAll() override;
    bool exportEps(const QString& fileName) override;
    // The model rendered without the grid and the construction lines.
    QImage renderImage(int width, int height, QPointF* topLeft, QPointF* bottomRight, bool withAlpha,
                       bool useCameraOrientation, bool skip) override;

private:
    void hideGridAndConstructionLines();
    void showGridAndConstructionLines();

    static inline BaseDesignViewer* instance_ = nullptr;

    clf::DefaultAction* undoTransaction_ = nullptr;
    SnapGrid* snapGrid_ = nullptr;
    SoSwitch* snapGridSwitch_ = nullptr;
    SoSeparator* drawSeparator_ = nullptr;
    SoSeparator* modelSeparator_ = nullptr;
    SnapMarker* snapMarkers_[5] = {};
    SnapMarker* shownSnapMarker_ = nullptr;
    bool snapEnabled_ = true;
    int snapTypes_ = 22;
    double snapSensitivity_ = 1.0;
};

} // namespace clv
