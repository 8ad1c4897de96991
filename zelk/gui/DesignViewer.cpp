/*
 * Configures the base drawing viewer once, on construction: the geometry manager is requested
 * first, then line chaining, solid splitting and transparency are set.
 */
#include "zelk/gui/DesignViewer.h"

#include "lo/GeometryManager.h"

#include <Inventor/actions/SoGLRenderAction.h>

namespace zelk {

DesignViewer::DesignViewer(QWidget* container, int viewCount, clv::Form* mainWindow)
    : lo::DesignViewer(container, viewCount, mainWindow, false)
{
    lo::GeometryManager::instance();
    setChainLines(false);
    setSplitSolids(true);
    setTransparencyType(SoGLRenderAction::SORTED_OBJECT_BLEND);
}

} // namespace zelk
