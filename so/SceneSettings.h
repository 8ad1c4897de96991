#pragma once

#include <QVariant>

namespace so {

// The appearance preferences only the scene objects read: arrows, support
// cones, points, curves and solids. Each is read once from
// "/defaultOptions/<name>" of the settings store; a stored value that does
// not read as its type gives the default. Setters change this run only.
class SceneSettings {
public:
    static SceneSettings& instance();

    // Arrow sizes: factors of the project diagonal (see DrawnArrow).
    double arrowScale();
    void setArrowScale(double value);
    double arrowConeHeight();
    void setArrowConeHeight(double value);
    double arrowConeRadius();
    void setArrowConeRadius(double value);
    double arrowCylinderHeight();
    void setArrowCylinderHeight(double value);
    double arrowCylinderRadius();
    void setArrowCylinderRadius(double value);
    // Support cones, in model units.
    double supportConeHeight();
    void setSupportConeHeight(double value);
    double supportConeRadius();
    void setSupportConeRadius(double value);
    // Packed 0xRRGGBBAA point colours: normal and selected.
    unsigned pointDefaultColor();
    void setPointDefaultColor(unsigned value);
    unsigned pointSelectColor();
    void setPointSelectColor(unsigned value);
    double pointDefaultHeight();
    void setPointDefaultHeight(double value);
    bool viewPoints();
    void setViewPoints(bool value);
    bool pointIsDot();
    void setPointIsDot(bool value);
    // Line width of curves.
    double lineDot();
    void setLineDot(double value);
    bool viewSolids();
    void setViewSolids(bool value);

    // Forgets every value read or set (tests).
    void clear();

private:
    SceneSettings() = default;
    QVariant read(QVariant& cache, const char* name, const QVariant& defaultValue);

    QVariant arrowScale_;
    QVariant arrowConeHeight_;
    QVariant arrowConeRadius_;
    QVariant arrowCylinderHeight_;
    QVariant arrowCylinderRadius_;
    QVariant supportConeHeight_;
    QVariant supportConeRadius_;
    QVariant pointDefaultColor_;
    QVariant pointSelectColor_;
    QVariant pointDefaultHeight_;
    QVariant viewPoints_;
    QVariant pointIsDot_;
    QVariant lineDot_;
    QVariant viewSolids_;
};

inline SceneSettings& sceneSettings()
{
    return SceneSettings::instance();
}

} // namespace so
