// How a solved DLO project shows its results: contour plots of the solid
// zones' calculation points, the deformed mechanism of the current scenario
// (through the limit-analysis project's view) and the return to the
// editable model.
#include "dlo/Project.h"

#include "dlo/DloHooks.h"
#include "dlo/Node.h"
#include "dlo/Zone.h"

#include "shape/Part.h"
#include "ult/CalculationPoint.h"
#include "ult/LoadCase.h"
#include "ult/Settings.h"

#include <unordered_set>
#include <vector>

namespace dlo {

namespace {

// The status the scenario holds, read without running its post-processing.
int storedStatus(ult::LoadCase* loadCase)
{
    return loadCase->clf::LoadCase::status();
}

ult::LoadCase* currentScenario(ult::Project& project)
{
    const int number = project.currentLoadCaseNumber();
    return number >= 1 && number <= project.numLoadCases() ? project.loadCase(number) : nullptr;
}

} // namespace

void Project::processNodes(int type)
{
    std::vector<ContourRow> rows;
    std::unordered_set<const ult::CalculationPoint*> seen;
    Container<clf::Part>* list = parts();
    for (int i = 0; list && i < list->count(); ++i) {
        auto* zone = dynamic_cast<Zone*>(list->at(i));
        if (!zone || !zone->isSolid() || !zone->nodes())
            continue;
        Container<lo::Node>* nodes = zone->nodes();
        for (int k = 0; k < nodes->count(); ++k) {
            auto* node = dynamic_cast<Node*>(nodes->at(k));
            const ult::CalculationPoint* point = node ? node->calculationPoint() : nullptr;
            // Nodes sharing a calculation point give one row.
            if (!point || !seen.insert(point).second)
                continue;
            ContourRow row;
            row.x = point->x();
            row.y = point->y();
            row.z = point->z();
            // Shown in the drawing's axes, whatever axes the rows were written in.
            double first = point->firstTermValue();
            double second = point->secondTermValue();
            rowFrame(node).back(first, second);
            switch (type) {
            case 1:
                row.value = first;
                break;
            case 2:
                row.value = second;
                break;
            case 3:
                row.value = point->thirdTermValue();
                break;
            default:
                row.value = 0.0;
            }
            rows.push_back(row);
        }
    }
    dloHooks().showContourGrid(rows);
}

void Project::currentLoadCaseChanged()
{
    ult::LoadCase* loadCase = currentScenario(*this);
    if (loadCase && storedStatus(loadCase) == 2)
        return;
    setZonesVisible(true);
    ult::Settings* settings = ult::Settings::instance();
    const unsigned int threshold = settings ? settings->animateAfterSolveThreshold() : 1000u;
    if (refinement() > threshold)
        return;
    const double undeformed = 0.0;
    viewDeformation(&undeformed);
}

void Project::update_display(double deformation)
{
    // The slider gives a percentage, the view takes a fraction.
    const double scale = deformation * 0.01;
    viewDeformation(&scale);
}

void Project::unlock()
{
    lo::Project::unlock();
    rowFrames_.clear();
    // A mechanism shown at any scale took the zones out of the scene.
    setZonesVisible(true);
}

void Project::showDeformation(double scale)
{
    viewedDeformation_ = scale;
    lo::Project::showDeformation(scale);
}

} // namespace dlo
