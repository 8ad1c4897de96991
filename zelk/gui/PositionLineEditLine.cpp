/*
 * Ties the position field to line loads: the load class supplies the pattern and the text format,
 * the viewer supplies the two end points.
 */
#include "zelk/gui/PositionLineEditLine.h"

#include "clv/viewer/BaseDesignViewer.h"
#include "eng/LineLoad.h"

namespace zelk {

PositionLineEditLine::PositionLineEditLine(QWidget* window, const QString& text) : PositionLineEdit(window, text)
{
    setPattern(eng::LineLoad::positionPattern());
}

void PositionLineEditLine::setPickMode(bool pick)
{
    clv::BaseDesignViewer* viewer = clv::BaseDesignViewer::instance();
    if (!pick) {
        if (viewer)
            setPositionText(eng::LineLoad::positionText(viewer->linePositionStart(), viewer->linePositionEnd()));
        return;
    }
    if (!viewer) {
        pickUnavailable();
        return;
    }
    // The viewer gets the action because its unchecking is what makes the base class call
    // setPickMode(false) and fetch the end points.
    viewer->addLinePositionMode(pickAction());
}

} // namespace zelk
