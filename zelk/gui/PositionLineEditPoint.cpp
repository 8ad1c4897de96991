/*
 * Ties the position field to point loads: the load class supplies the pattern and the text format,
 * the viewer supplies the point.
 */
#include "zelk/gui/PositionLineEditPoint.h"

#include "clv/viewer/BaseDesignViewer.h"
#include "eng/PointLoad.h"

namespace zelk {

PositionLineEditPoint::PositionLineEditPoint(QWidget* window, const QString& text) : PositionLineEdit(window, text)
{
    setPattern(eng::PointLoad::positionPattern());
}

void PositionLineEditPoint::setPickMode(bool pick)
{
    clv::BaseDesignViewer* viewer = clv::BaseDesignViewer::instance();
    if (!pick) {
        // Without a viewer the old text stays. New text passes rememberComplete like typed text,
        // so positionText follows only if it fits the pattern.
        if (viewer)
            setPositionText(eng::PointLoad::positionText(viewer->pointPosition()));
        return;
    }
    if (!viewer) {
        pickUnavailable();
        return;
    }
    viewer->addPointPositionMode(pickAction());
}

} // namespace zelk
