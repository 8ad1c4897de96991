/*
 * Implements one scenario: its loads, its result diagrams and its link to a problem in the shared
 * matrix. attachProblem() makes the link, activate() turns the scenario and its problem into the
 * current ones, status() evaluates the solution, and clearResults() drops the link and the
 * diagrams again. The current project supplies the list of scenarios, and whether loads are shown
 * is one setting shared by them all.
 */
#include "ult/LoadCase.h"

#include "ult/Matrix.h"
#include "ult/Project.h"

#include "att/XmlAttrib.h"
#include "clfbase/BoundingBox.h"
#include "eng/DesignFactors.h"
#include "eng/Load.h"
#include "eng/PressureLoad.h"
#include "eng/SelfWeightLoad.h"
#include "eng/Zone.h"
#include "kernel/FormInterface.h"
#include "kernel/ViewerInterface.h"
#include "mpl/Problem.h"
#include "shape/Part.h"
#include "shape/Shape.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <vector>

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(ult::LoadCase, clf::LoadCase)

namespace ult {

QString loadCaseWord = QStringLiteral("Scenario");
bool LoadCase::nextTakesBaseProblem = true;
bool LoadCase::loadsShown = true;

namespace {

// "factors": always written, 0 without a set; a 0 read back is no set and
// asks nothing, any other key that names nothing asks the missing-object
// question.
class FactorsAttribute : public clf::XmlAttributePointerDirect<LoadCase, eng::DesignFactors> {
public:
    using XmlAttributePointerDirect::XmlAttributePointerDirect;

    clf::Variant xmlVal(const clf::Base* object) override
    {
        const clf::Variant value = XmlAttributePointerDirect::xmlVal(object);
        this->enabled_ = true;
        return value;
    }
    void setXmlVal(const clf::Base* object, const clf::Variant& value, bool notify) override
    {
        bool ok = false;
        const int key = value.toString().toQString().trimmed().toInt(&ok);
        // The ok flag matters because toInt() also returns 0 for text that is no number; such a
        // key must go on to the base class.
        if (ok && key == 0) {
            if (auto* loadCase = dynamic_cast<LoadCase*>(const_cast<clf::Base*>(object)))
                loadCase->setDesignFactors(nullptr);
            return;
        }
        XmlAttributePointerDirect::setXmlVal(object, value, notify);
    }
};

clf::FormInterface* mainForm()
{
    return clf::FormInterface::existing();
}

// Only pressure and self-weight loads name an affected zone; any other load, or a null one,
// belongs to none.
bool isZoneLoad(eng::Load* load, const eng::Zone* zone)
{
    if (auto* pressure = dynamic_cast<eng::PressureLoad*>(load))
        return pressure->affectedZone() == zone;
    if (auto* selfWeight = dynamic_cast<eng::SelfWeightLoad*>(load))
        return selfWeight->affectedZone() == zone;
    return false;
}

} // namespace

LoadCase::LoadCase()
{
    // The first scenario built this way claims the matrix's first problem and clears the flag, so
    // later ones get added problems in attachProblem().
    if (nextTakesBaseProblem) {
        usesFirstProblem_ = true;
        nextTakesBaseProblem = false;
    }
    solveDiagramsPart_ = new clf::Part;
    solveDiagramsPart_->setParent(this);
    solveDiagrams_ = new Container<clf::Shape>(solveDiagramsPart_, clf::String("solve_diagrams"), true);
    clickDiagramsPart_ = new clf::Part;
    clickDiagramsPart_->setParent(this);
    clickDiagrams_ = new Container<clf::Shape>(clickDiagramsPart_, clf::String("click_diagrams"), true);
    setName(numberedName(0));
    loads_ = new Container<eng::Load>(this, clf::String("Loads"), true);
    const Project* project = Project::current();
    // The tab bar is of use only once the project already holds a scenario, and the lowest flag
    // bit can keep it away.
    if (project && project->numLoadCases() > 0 && (clf::FormInterface::scenarioTabFlags & 1))
        if (clf::FormInterface* form = mainForm())
            form->showLoadCaseTabBar();
}

LoadCase::LoadCase(clf::PrototypeTag tag)
    : clf::LoadCase(tag)
{
}

LoadCase::~LoadCase()
{
    if (clf::FormInterface* form = mainForm())
        form->updateLoadCaseSpin();
    level_.containers().clear();
    if (loads_) {
        loads_->deleteObjects();
        delete loads_;
        loads_ = nullptr;
    }
    for (auto [part, diagrams] : {std::pair{solveDiagramsPart_, solveDiagrams_}, std::pair{clickDiagramsPart_, clickDiagrams_}}) {
        // A null part means there are no diagrams of that sort to take down.
        if (!part)
            continue;
        diagrams->deleteObjects();
        // The container leaves the part's list before it is deleted, so the part is not destroyed
        // while still pointing at it.
        part->containers()->removeAll(diagrams);
        delete diagrams;
        delete part;
    }
}

void LoadCase::declareAttributes()
{
    classRecord().attributes.xml.append(new FactorsAttribute(&LoadCase::designFactors_, QStringLiteral("factors")));
}

QString LoadCase::tr(const char* text)
{
    return QCoreApplication::translate("ult::LoadCase", text);
}

QString LoadCase::numberedName(unsigned int number)
{
    // Zero asks for the next free position: with two scenarios in the project the name gets number
    // 3.
    if (number == 0) {
        const Project* project = Project::current();
        number = (project ? project->numLoadCases() : 0) + 1;
    }
    return tr("%1 %2").arg(loadCaseWord).arg(number);
}

void LoadCase::clearMechanismScales()
{
    Project* project = Project::current();
    if (!project)
        return;
    for (int i = 0; i < project->loadCases()->count(); ++i)
        if (LoadCase* loadCase = project->loadCases()->at(i))
            loadCase->setMechanismScale(0.0);
}

void LoadCase::attachProblem()
{
    Matrix* matrix = Matrix::instance();
    // Except for the holder of the first problem, each call adds another problem to the matrix.
    problem_ = usesFirstProblem_ ? matrix->firstProblem() : matrix->addProblem();
    setStatus(NotProcessed);
}

void LoadCase::clearResults()
{
    solveDiagrams_->deleteObjects();
    clickDiagrams_->deleteObjects();
    // Only the pointer is dropped, the problem is not deleted here. Until attachProblem() runs
    // again, combinedFactor() gives 0 and factorPair() gives 1.
    problem_ = nullptr;
    solidsScale_ = 1.0;
    clf::LoadCase::clearResults();
}

double LoadCase::combinedFactor()
{
    if (!problem_)
        return 0.0;
    return problem_->scaled(problem_->objectiveValue());
}

double LoadCase::factorPair()
{
    return problem_ ? problem_->scaleFactor() : 1.0;
}

// The order matters: the previous scenario is deactivated first, so that it saves the viewer's
// state before this one's saved view replaces it. If this scenario was already current, it saves
// its own view and gets it back.
void LoadCase::activate()
{
    if (problem_)
        Matrix::instance()->setCurrentProblem(problem_);
    Project* project = Project::current();
    if (project) {
        if (LoadCase* previous = project->currentLoadCase())
            previous->deactivate();
        project->setCurrentLoadCase(this);
    }
    // After the deactivation: the case that was current already stays active.
    setActive(true);
    clf::ViewerInterface* viewer = clf::ViewerInterface::current();
    if (viewer && viewPerLoadCase()) {
        // Without a saved view the viewer keeps its present one, but the 3D setting is still
        // applied.
        if (!savedView().isEmpty())
            viewer->importView(savedView());
        viewer->set3DView(view3D());
    }
    refreshLoadVisibility();
    showVisual();
}

void LoadCase::deactivate()
{
    setActive(false);
    clf::ViewerInterface* viewer = clf::ViewerInterface::current();
    if (viewer && viewPerLoadCase()) {
        setSavedView(viewer->saveView());
        setView3D(viewer->is3DView());
    }
    hideVisual();
}

// More than a getter: it resets the deformation scales, has the zones identify their solids and
// marks the scenario processed. It looks at the matrix's current problem and not at problem_, so
// the answer concerns this scenario only while its own problem is the current one.
int LoadCase::status()
{
    const mpl::Problem* current = Matrix::instance()->matrixProblem();
    if (!current || current->status() != mpl::Optimal)
        return NoSolution;
    setDeformationScale(0.0);
    setDeformationScaleMax(0.0);
    Project* project = Project::current();
    if (project && project->parts())
        for (int i = 0; i < project->parts()->count(); ++i)
            if (auto* zone = dynamic_cast<eng::Zone*>(project->parts()->at(i)))
                zone->identifySolids();
    setStatus(Processed);
    // Read after the zones have run, since the value was set to 0 before them.
    const double upper = deformationScaleMax();
    if (upper > 0.0 && project) {
        const clf::BoundingBox& box = project->boundingBox();
        const double diagonal = std::hypot(box.maxX() - box.minX(), box.maxY() - box.minY());
        // Scales the largest deformation to 3 percent of the model's diagonal: a box of 30 by 40
        // has diagonal 50, and a maximum of 0.5 gives 0.03 * 50 / 0.5 = 3. The floor of 1e-6 keeps
        // tiny maxima from producing huge scales.
        mechanismScale_ = 0.03 * diagonal / std::max(1e-6, upper);
    }
    return clf::LoadCase::status();
}

clf::String LoadCase::factorSetName()
{
    return designFactors_ ? designFactors_->name() : clf::String();
}

void LoadCase::setSolveDiagramsVisible(const bool& visible)
{
    if (visible)
        solveDiagramsPart_->showVisual();
    else
        solveDiagramsPart_->hideVisual();
}

void LoadCase::setLoadVisibility(bool visible)
{
    if (!loads_)
        return;
    for (int i = 0; i < loads_->count(); ++i) {
        eng::Load* load = loads_->at(i);
        if (!load)
            continue;
        if (visible)
            load->showVisual();
        else
            load->hideVisual();
    }
}

void LoadCase::hideLoads()
{
    // The flag is static, so a scenario activated later hides its loads too, through
    // refreshLoadVisibility().
    loadsShown = false;
    setLoadVisibility(false);
}

void LoadCase::showLoads()
{
    loadsShown = true;
    setLoadVisibility(true);
}

void LoadCase::refreshLoadVisibility()
{
    setLoadVisibility(loadsShown);
}

void LoadCase::removeZoneLoads(eng::Zone* zone)
{
    // Matches are collected first and taken out afterwards, because removing them inside the loop
    // would shift the entries and skip the one after each match.
    std::vector<eng::Load*> removed;
    for (int i = 0; i < loads_->count(); ++i) {
        eng::Load* load = loads_->at(i);
        if (load && isZoneLoad(load, zone)) {
            removed.push_back(load);
            load->deleteObject();
        }
    }
    for (eng::Load* load : removed)
        loads_->remove(load);
}

void LoadCase::parentChanged()
{
    clf::LoadCase::parentChanged();
    if (clf::FormInterface* form = mainForm())
        form->updateLoadCaseSpin();
}

} // namespace ult
