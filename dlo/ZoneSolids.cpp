// The DLO zone's part in the rigid solids of a solved mechanism: finding
// them once per load case, moving them for the deformed view and the
// question asked when a solved zone is selected.
#include "dlo/Zone.h"

#include "dlo/Discontinuity.h"
#include "dlo/LineContact.h"
#include "dlo/LineContactList.h"
#include "dlo/Project.h"

#include "clfbase/Exception.h"
#include "clfbase/InternalError.h"
#include "geometry/Transformation.h"
#include "kernel/FormInterface.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/scene/Base.h"
#include "mpl/Problem.h"
#include "obj/BaseSupport.h"
#include "shape/Part.h"
#include "shape/Polygon.h"
#include "shape/scene/Shape.h"
#include "ult/CalculationPoint.h"
#include "ult/LoadCase.h"
#include "ult/Matrix.h"
#include "ult/Settings.h"

#include <QCoreApplication>

namespace dlo {

namespace {

bool solidQuestionRefusedFlag = false;

// The slot of the current load case; 0 while one slot serves every case.
int currentSlot()
{
    return std::max(0, clf::currentLoadCaseIndex());
}

ult::LoadCase* currentLoadCase()
{
    ult::Project* project = ult::Project::current();
    if (!project || project->numLoadCases() == 0)
        return nullptr;
    const int number = project->currentLoadCaseNumber();
    return number >= 1 && number <= project->numLoadCases() ? project->loadCase(number) : nullptr;
}

// The status stored in the load case, read without running its post-processing.
int storedStatus(ult::LoadCase* loadCase)
{
    return loadCase ? loadCase->clf::LoadCase::status() : -1;
}

// The region polygon's scene switch: shown, the undeformed region; hidden,
// the solids stand in for it. Nothing in runs without scene objects.
void showRegion(const Zone& zone, bool shown)
{
    const std::vector<clf::Shape*> shapes = zone.regionShapes();
    auto* region = shapes.empty() ? nullptr : dynamic_cast<clf::Polygon*>(shapes.front());
    if (auto* scene = region ? dynamic_cast<so::Shape*>(region->sceneObject()) : nullptr)
        scene->setVisible(shown);
}
} // namespace

bool Zone::solidQuestionRefused()
{
    return solidQuestionRefusedFlag;
}

void Zone::setSolidQuestionRefused(bool refused)
{
    solidQuestionRefusedFlag = refused;
}

LineContactList* Zone::createLineContactList(std::vector<LineContact*>* lineContacts)
{
    const std::unique_ptr<std::vector<LineContact*>> owned(lineContacts);
    return new LineContactList(owned ? std::move(*owned) : std::vector<LineContact*>());
}

std::vector<LineContact*> Zone::collectLineContacts()
{
    std::vector<LineContact*> contacts;
    Container<lo::Connection>* list = connections();
    for (int i = 0; list && i < list->count(); ++i) {
        auto* discontinuity = dynamic_cast<Discontinuity*>(list->at(i));
        // Lines on the zone's edges count whether or not they turned: they
        // close the faces that the lines inside leave open.
        if (!discontinuity || !discontinuity->isActive(true))
            continue;
        ult::CalculationPoint* start = discontinuity->startPoint();
        ult::CalculationPoint* end = discontinuity->endPoint();
        if (!start || !end)
            continue;
        // The hooks hand over motions the caller owns.
        std::unique_ptr<clf::Transformation> transformation(discontinuity->transformation());
        std::unique_ptr<clf::Transformation> relative(discontinuity->discontinuityTransformation());
        std::unique_ptr<clf::Transformation> potential(discontinuity->potentialTransformation());
        contacts.push_back(new LineContact(start, end, transformation.release(), relative.release(),
                                           potential.release(), discontinuity));
    }
    return contacts;
}

void Zone::identifySolids()
{
    const int slot = currentSlot();
    if (!isSolid() || solidsIdentified(slot))
        return;
    ult::LoadCase* loadCase = currentLoadCase();
    Container<clf::Shape>* solids = loadCase ? loadCase->solids() : nullptr;
    // The scenario owns the solids: without one they would belong to nobody.
    if (!solids)
        return;
    std::shared_ptr<LineContactList> list(
        createLineContactList(new std::vector<LineContact*>(collectLineContacts())));
    if (!list)
        return;
    // A geometry failure ends the identification of this zone, not the
    // post-processing of the scenario; the solids found so far stay listed.
    try {
        list->findPolygonAntiClockWise(this, solids);
        list->assignSolids();
        list->verifyLineContactSolids();
        list->fixOuterSolids();
        list->propagateDisplacements();
        list->removeCollinearVertices();
    } catch (const clf::Exception& error) {
        CLF_INTERNAL_ERROR(QString::fromUtf8(error.message()));
    }
    if (static_cast<std::size_t>(slot) >= lineContactLists_.size())
        lineContactLists_.resize(static_cast<std::size_t>(slot) + 1);
    // The list it replaces goes now; its solids that still live keep their
    // outlines and lose its segments and frames.
    lineContactLists_[static_cast<std::size_t>(slot)] = std::move(list);
    setSolidsIdentified(slot, true);
}

LineContactList* Zone::lineContactList(int slot) const
{
    return slot >= 0 && static_cast<std::size_t>(slot) < lineContactLists_.size()
        ? lineContactLists_[static_cast<std::size_t>(slot)].get()
        : nullptr;
}

void Zone::viewDeformation(double scale)
{
    const mpl::Problem* problem = ult::Matrix::instance()->matrixProblem();
    if (!problem || problem->status() != 1)
        return;
    updateDeformedDisplay(scale);
    ult::LoadCase* loadCase = currentLoadCase();
    if (!isSolid() || storedStatus(loadCase) != 2)
        return;
    LineContactList* list = lineContactList(currentSlot());
    if (!list) {
        showRegion(*this, true);
        CLF_INTERNAL_ERROR(QStringLiteral("The solids have not been created for this zone/loadcase"));
        return;
    }
    list->displayDeformation(scale);
    showRegion(*this, false);
    updateColor();
}

void Zone::viewDeformation()
{
    auto* project = dynamic_cast<Project*>(ult::Project::current());
    viewDeformation(project ? project->viewedDeformation() : 0.0);
}

void Zone::updateDeformedDisplay(double deformation)
{
    so::Base* scene = hasSceneObject() ? sceneObject() : nullptr;
    if (deformation != 0.0) {
        // The supports that show where the mechanism is held stay in view.
        const int type = support() ? support()->type() : -1;
        const bool keptInView = !support() || type == 1 || type == 4;
        if (scene && !keptInView)
            scene->hide();
        return;
    }
    if (scene)
        scene->show();
    ult::Project* project = ult::Project::current();
    if (!project || !project->isLocked())
        showRegion(*this, true);
}

void Zone::highlight()
{
    lo::Zone::highlight();
    auto* project = dynamic_cast<Project*>(ult::Project::current());
    clf::FormInterface* form = clf::FormInterface::existing();
    ult::LoadCase* loadCase = currentLoadCase();
    if (!project || !project->isLocked() || !form || !form->isSolved() || !loadCase || storedStatus(loadCase) == 2)
        return;
    ult::Settings* settings = ult::Settings::instance();
    const unsigned int threshold = settings ? settings->animateAfterSolveThreshold() : 1000u;
    if (project->refinement() > threshold) {
        if (solidQuestionRefusedFlag)
            return;
        const QString question = QCoreApplication::translate(
            "dlo::Zone", "Calculations to allow the identification of solids and the display of diagrams may take "
                         "some time. Do you wish to proceed?");
        const QStringList buttons{QCoreApplication::translate("dlo::Zone", "Yes"),
                                  QCoreApplication::translate("dlo::Zone", "No")};
        if (clf::kernelHooks().messageBoxButtons(2, question, buttons) != 0) {
            solidQuestionRefusedFlag = true;
            return;
        }
    }
    project->update_display(0.0);
    deselect();
}

} // namespace dlo
