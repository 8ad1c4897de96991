// The plain lines the adaptive solve draws for its active connections
// between rounds: dark, two pixels wide, never selectable.
#include "clv/viewer/Viewer.h"

#include "clv/viewer/BaseViewer.h"

#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoLightModel.h>
#include <Inventor/nodes/SoLineSet.h>
#include <Inventor/nodes/SoSeparator.h>

#include <cmath>

namespace clv {

// Returns the key that removeSceneLine needs later. A NaN or infinite coordinate gives 0 before
// any node is made, so nothing reaches the scene and no key is used up.
int Viewer::addSceneLine(double x1, double y1, double z1, double x2, double y2, double z2)
{
    for (double value : {x1, y1, z1, x2, y2, z2})
        if (!std::isfinite(value))
            return 0;
    auto* line = new SoSeparator;
    // This reference belongs to sceneLines_, so the node stays alive whatever the viewer does with
    // its own.
    line->ref();
    auto* light = new SoLightModel;
    // Without lighting the line keeps the same dark colour from any angle.
    light->model = SoLightModel::BASE_COLOR;
    line->addChild(light);
    auto* colour = new SoBaseColor;
    colour->rgb.setValue(0.1f, 0.1f, 0.1f);
    line->addChild(colour);
    auto* style = new SoDrawStyle;
    style->lineWidth = 2.0f;
    line->addChild(style);
    auto* points = new SoCoordinate3;
    points->point.set1Value(0, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(z1));
    points->point.set1Value(1, static_cast<float>(x2), static_cast<float>(y2), static_cast<float>(z2));
    line->addChild(points);
    // A default line set uses all the coordinates before it: here two points, so one segment.
    line->addChild(new SoLineSet);
    viewer_->addUnselectableNode(line);
    sceneLines_[++lastSceneLine_] = line;
    return lastSceneLine_;
}

void Viewer::removeSceneLine(int line)
{
    const auto found = sceneLines_.find(line);
    if (found == sceneLines_.end())
        return;
    // Taken out of the scene first, as the unref may destroy the node.
    viewer_->removeUnselectableNode(found->second);
    found->second->unref();
    sceneLines_.erase(found);
}

} // namespace clv
