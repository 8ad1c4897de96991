// How the product project shows a solved mechanism: the largest rotation
// behind its drawing scale, the deformation slider that lifts the solids,
// and what undo and unlock put back.
#include "zelk/Project.h"

#include "zelk/ProjectHooks.h"
#include "zelk/Zone.h"

#include "dlo/Solid.h"
#include "ult/LoadCase.h"

#include "eng/SelfWeightLoad.h"
#include "kernel/Application.h"
#include "kernel/Selection.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zelk {

namespace {

// The slider's scale never exceeds this, however flat the mechanism.
constexpr double largestSliderScale = 1e10;
// The drawn mechanism's largest rotation, in radians.
constexpr double drawnRotation = 0.01;

// The rigid solids of the load case's mechanism.
std::vector<dlo::Solid*> solidsOf(const ult::LoadCase& loadCase)
{
    std::vector<dlo::Solid*> solids;
    if (const Container<clf::Shape>* shapes = loadCase.solids())
        for (int i = 0; i < shapes->count(); ++i)
            if (auto* solid = dynamic_cast<dlo::Solid*>(shapes->at(i)))
                solids.push_back(solid);
    return solids;
}

} // namespace

void Project::updateLargestRotation()
{
    Zone::setLargestRotation(0.0);
    for (Zone* zone : productZones())
        zone->updateMaxRotation();
}

bool Project::isEditLocked() const
{
    // While the slider lifts the mechanism the model may still be edited.
    if (projectHooks().sliderValue() != 0)
        return false;
    return dlo::Project::isEditLocked();
}

void Project::viewDeformation(const double* scale)
{
    clf::Application* application = clf::Application::existing();
    clf::Project* current = application ? application->currentProject() : nullptr;
    if (current && current->isLocked())
        dlo::Project::viewDeformation(scale);
}

void Project::unlock()
{
    if (clf::Selection* selection = clf::Selection::instance())
        selection->clear();
    const double undeformed = 0.0;
    dlo::Project::viewDeformation(&undeformed);
    dlo::Project::unlock();
}

void Project::readSolution()
{
    updateLargestRotation();
    dlo::Project::readSolution();
}

void Project::postProcessCurrentLoadCase()
{
    updateLargestRotation();
    dlo::Project::postProcessCurrentLoadCase();
    // Without any rotation there is no mechanism to scale: it is shown as it is.
    const double rotation = Zone::largestRotation();
    const double scale = rotation > 0.0 && std::isfinite(drawnRotation / rotation) ? drawnRotation / rotation : 0.0;
    // The inherited display, not the slider below.
    dlo::Project::showDeformation(scale);

    ult::LoadCase* current = currentLoadCase();
    if (!current || current->clf::LoadCase::status() != 2)
        return;
    double largest = 0.0;
    for (const dlo::Solid* solid : solidsOf(*current))
        largest = std::max(largest, solid->maximumHeight());
    current->setDeformationScaleMax(largest);
}

void Project::showDeformation(double sliderFactor)
{
    ult::LoadCase* current = currentLoadCase();
    if (!current)
        return;
    // A model without extent (or an empty box) has no plan size to fit to.
    double plan = std::min(boundingBox().sizeX(), boundingBox().sizeY());
    if (!(plan > 0.0) || !std::isfinite(plan))
        plan = 0.0;
    const double previous = current->solidsScale();
    const double maximum = current->deformationScaleMax();
    const double fitted = maximum == 0.0 ? 1.0 : plan / 5.0 / maximum;
    const double scale = (std::min(fitted, largestSliderScale) - 1.0) * sliderFactor + 1.0;
    // A scale of 0 would flatten the solids for good and leave the next
    // step dividing by it; an undefined one would spoil every vertex.
    if (scale == 0.0 || !std::isfinite(scale) || previous == 0.0 || !std::isfinite(previous))
        return;
    current->setSolidsScale(scale);
    const double step = scale / previous;
    if (step == 1.0)
        return;
    for (dlo::Solid* solid : solidsOf(*current)) {
        solid->scaleHeights(step);
        solid->update();
    }
}

void Project::restoreAfterUndo()
{
    for (int k = 1; k <= numLoadCases(); ++k) {
        ult::LoadCase* scenario = loadCase(k);
        if (!scenario)
            continue;
        if (const Container<eng::Load>* loads = scenario->loads())
            for (int i = 0; i < loads->count(); ++i) {
                eng::Load* load = loads->at(i);
                if (load && !dynamic_cast<eng::SelfWeightLoad*>(load))
                    load->updateViewer();
            }
        scenario->hideVisual();
    }
    if (numLoadCases() >= 1)
        if (ult::LoadCase* first = loadCase(1))
            first->activate();
}

} // namespace zelk
