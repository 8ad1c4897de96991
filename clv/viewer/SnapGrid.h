#pragma once

#include "clfbase/BoundingBox.h"
#include "so/SnapGridSource.h"

#include <memory>

class SoNode;

namespace so { class SnapGridDrawing; }

namespace clv {

// The drawing viewer's grid in the model plane: major spacings (metres) with
// minor intervals, fixed extents or extents that follow the project widened
// to whole spacings. Snapping uses the spacings themselves; the drawing
// widens them so that no more than about 100 major lines are drawn.
class SnapGrid : public so::SnapGridSource {
public:
    // Reads the grid settings and makes the drawing.
    SnapGrid();
    SnapGrid(const SnapGrid&) = delete;
    SnapGrid& operator=(const SnapGrid&) = delete;
    ~SnapGrid() override;

    void setShown(bool shown) { shown_ = shown; }
    bool isShown() const { return shown_; }
    bool shown() const override { return shown_; }
    void setAutoExtents(bool automatic) { autoExtents_ = automatic; }
    bool autoExtents() const { return autoExtents_; }

    // Spacings below 0.1 m are stored as 0.1 m.
    void setXSpacing(double spacing);
    void setYSpacing(double spacing);
    // One foot with automatic extents in imperial units, else as stored.
    double xSpacing() const;
    double ySpacing() const;
    // Intervals of 0 or less are stored as 1.
    void setXIntervals(int intervals);
    void setYIntervals(int intervals);
    int xIntervals() const override { return xIntervals_; }
    int yIntervals() const override { return yIntervals_; }

    // The user's limits; ignored while the extents are automatic.
    void setMinX(double value);
    void setMinY(double value);
    void setMaxX(double value);
    void setMaxY(double value);
    void setExtents(const clf::BoundingBox& box);
    const clf::BoundingBox& extents() const { return extents_; }

    // Automatic: the project's box widened to grid lines; else the limits.
    clf::BoundingBox currentExtents() const override;
    double drawingXSpacing() const override;
    double drawingYSpacing() const override;

    // Automatic extents follow the project; the drawing is rebuilt or hidden.
    void update();
    SoNode* rootNode() const;
    so::SnapGridDrawing* drawing() const { return drawing_.get(); }

    // The grid node nearest to a coordinate along one axis, counted from
    // the origin: the major line below or above it, or one of the minor
    // lines between. False for a coordinate that is not a finite number.
    static bool nearestNode(double value, double spacing, int intervals, double& node);
    // A limit of the automatic extents: at least one spacing beyond the
    // project, on a whole multiple of the spacing.
    static double widenLower(double value, double spacing);
    static double widenUpper(double value, double spacing);
    // The major spacing drawn over a size, so that at most about 100 lines show.
    static double drawingSpacing(double size, double spacing, bool imperial);

private:
    void refreshFromProject() const;
    void widen() const;

    double xSpacing_ = 0.2;
    double ySpacing_ = 0.2;
    int xIntervals_ = 4;
    int yIntervals_ = 4;
    bool shown_ = false;
    mutable clf::BoundingBox extents_;
    mutable clf::BoundingBox roundedExtents_;
    bool autoExtents_ = false;
    std::unique_ptr<so::SnapGridDrawing> drawing_;
};

} // namespace clv
