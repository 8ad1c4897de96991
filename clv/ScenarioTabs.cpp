/*
 * Shapes the tabs as triangles for a bar that sits below its pages.
 */
#include "clv/ScenarioTabs.h"

namespace clv {

ScenarioTabs::ScenarioTabs(QWidget* parent) : QTabBar(parent)
{
    setShape(QTabBar::TriangularSouth);
}

} // namespace clv
