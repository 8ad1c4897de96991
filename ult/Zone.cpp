/*
 * Prepares a zone for limit analysis and applies the outcome to its points. Classification turns
 * the attached loads into a fixed sum, an adequacy sum and a factor per load case, held in
 * parallel vectors that are filled and released together. The vover check records the largest
 * excess as the zone's violation, and the marking walk has the materials of the same offenders add
 * constraint lists. Checking, marking and deforming handle the sub-zones first, then the zone's
 * own shapes.
 */
#include "ult/Zone.h"

#include "ult/CalculationPoint.h"
#include "ult/Element.h"
#include "ult/LoadCase.h"
#include "ult/Project.h"
#include "ult/Settings.h"
#include "ult/VoverPoint.h"

#include "eng/AttachedLoad.h"
#include "eng/Load.h"
#include "eng/PressureLoad.h"
#include "kernel/Project.h"
#include "kernelObj/ContainerOfContainers.h"
#include "shape/Facet.h"
#include "shape/Line.h"
#include "shape/Solid.h"

#include <algorithm>

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(ult::Zone, eng::Zone)

namespace ult {

namespace {

constexpr double voverThreshold = 1.00001;

// Copies the matching parts into a vector, so callers loop over a snapshot and not over the live
// iterator. A null part fails the cast and drops out.
template <class T>
std::vector<T*> partsOfType(ContainerOfContainers<clf::Part>* all)
{
    std::vector<T*> result;
    if (!all)
        return result;
    for (IteratorOfIterators<clf::Part> it = all->begin(); it != all->end(); it.next())
        if (auto* part = dynamic_cast<T*>(it.current()))
            result.push_back(part);
    return result;
}

std::vector<clf::Shape*> shapesOf(ContainerOfContainers<clf::Shape>* all)
{
    std::vector<clf::Shape*> result;
    if (!all)
        return result;
    // Null entries are kept here; checkShapeVover() rejects them through its cast.
    for (IteratorOfIterators<clf::Shape> it = all->begin(); it != all->end(); it.next())
        result.push_back(it.current());
    return result;
}

} // namespace

Zone::Zone(eng::PhysicalDefinition* definition)
    : eng::Zone(definition)
    , materials_(new Container<Material>(this, clf::String(QStringLiteral("Materials")), false))
{
    level_.containers().append(materials_);
}

// Creates no materials container, so materials_ stays null and its users must test it.
Zone::Zone(clf::PrototypeTag tag)
    : eng::Zone(tag)
{
}

Zone::~Zone()
{
    releaseSums();
    // The level must forget the container before it is deleted.
    level_.containers().clear();
    delete materials_;
    materials_ = nullptr;
    if (Project* project = Project::current())
        if (Container<LoadCase>* cases = project->loadCases())
            for (int i = 0; i < cases->count(); ++i)
                if (LoadCase* loadCase = cases->at(i))
                    loadCase->removeZoneLoads(this);
}

// The zone owns the sums, so they are deleted before the vectors are cleared. Dropping classified_
// makes the accessors return null again. A second call finds empty vectors and does nothing.
void Zone::releaseSums()
{
    for (eng::AttachedLoad* sum : fixedLoadSums_)
        if (sum)
            sum->deleteObject();
    for (eng::AttachedLoad* sum : adequacyLoadSums_)
        if (sum)
            sum->deleteObject();
    fixedLoadSums_.clear();
    adequacyLoadSums_.clear();
    loadCaseFactors_.clear();
    classified_ = false;
}

void Zone::classifyKind()
{
    eng::Zone::classifyKind();
    // Sums of an earlier classification would otherwise be left behind.
    releaseSums();
    if (Project* project = Project::current()) {
        Container<LoadCase>* cases = project->loadCases();
        const int count = cases ? cases->count() : 0;
        // When this holds, every load counts in the adequacy sum, whatever its type.
        const bool allAdequacy = project->solveType() == 1 && project->automaticAdequacyOnLoad();
        Container<eng::AttachedLoad>* attached = loads();
        for (int i = 0; i < count; ++i) {
            LoadCase* loadCase = cases->at(i);
            auto* adequacySum = new eng::AttachedLoad;
            auto* fixedSum = new eng::AttachedLoad;
            // Both sums are stored even when the load case is null or has no loads, so index i
            // means the same load case in all three vectors.
            adequacyLoadSums_.push_back(adequacySum);
            fixedLoadSums_.push_back(fixedSum);
            for (int j = 0; attached && j < attached->count(); ++j) {
                eng::AttachedLoad* load = attached->at(j);
                if (!load)
                    continue;
                // The scaling works on a copy, leaving the attached load unscaled for the next
                // load case.
                eng::AttachedLoad copy(*load);
                copy *= loadScaleFactor(&copy, loadCase);
                // Unless allAdequacy holds, a load of type 2 goes to the adequacy sum and any
                // other type to the fixed one.
                eng::AttachedLoad* target = (allAdequacy || copy.type() == 2) ? adequacySum : fixedSum;
                target->addLoad(copy);
            }
            loadCaseFactors_.push_back(loadCaseFactor(loadCase));
        }
        // Set only once the vectors are complete. Without a current project it stays false, though
        // the sign below is still updated.
        classified_ = true;
    }
    solidAboveSign_ = -1.0;
    if (isSolidAbove())
        solidAboveSign_ = 1.0;
}

void Zone::reset()
{
    eng::Zone::reset();
    releaseSums();
}

bool Zone::adequacy() const
{
    if (clf::Project::isSavingFile)
        return eng::Zone::adequacy();
    const Project* project = Project::current();
    if (project && project->isLocked() && project->solveType() == 1 && project->automaticAdequacyOnLoad())
        return true;
    return eng::Zone::adequacy();
}

void Zone::copyFrom(eng::Zone* source)
{
    eng::Zone::copyFrom(source);
    if (Project* project = Project::current())
        project->copyZoneLoads(this, source);
}

// The defaults of 1.0 leave loads and load cases unscaled; a subclass overrides them to weight
// either.
double Zone::loadScaleFactor(eng::AttachedLoad*, LoadCase*) { return 1.0; }

double Zone::loadCaseFactor(LoadCase*) { return 1.0; }

void Zone::forEachShapeOfTypeRecursive(const ShapeOperation& operation, const clf::Type& type)
{
    forEachShapeOfType(operation, type);
    for (Zone* zone : partsOfType<Zone>(allParts()))
        zone->forEachShapeOfTypeRecursive(operation, type);
}

void Zone::forEachShapeOfType(const ShapeOperation& operation, const clf::Type& type)
{
    const auto walk = [&](Container<clf::Shape>* shapes) {
        if (!shapes)
            return;
        for (int i = 0; i < shapes->count(); ++i) {
            clf::Shape* shape = shapes->at(i);
            // The type must match exactly: a shape of a derived type is passed over, even though
            // it lies in the container walked.
            if (shape && dynamic_cast<Element*>(shape) && shape->isExactly(type))
                operation(shape);
        }
    };
    // The type's base class selects the container to walk; a type under none of the four visits
    // nothing.
    if (type.inherits(clf::Point::buildId()))
        walk(points());
    if (type.inherits(clf::Line::buildId()))
        walk(lines());
    if (type.inherits(clf::Facet::buildId()))
        walk(facets());
    if (type.inherits(clf::Solid::buildId()))
        walk(solids());
}

bool Zone::checkShapeVover(clf::Shape* shape, double threshold, bool mark)
{
    auto* point = dynamic_cast<VoverPoint*>(shape);
    if (!point)
        return false;
    double ratio = point->voverRatio();
    // A ratio of 3.2 is judged and recorded as 1.2, while 2.5 stays 2.5.
    if (ratio >= 3.0)
        ratio -= 2.0;
    // Written as a negation so that a NaN ratio also counts as not above.
    if (!(ratio > threshold))
        return false;
    if (mark)
        point->addConstraintLists();
    // Only raises the violation, so the largest ratio remains whatever the order of the shapes.
    if (ratio > violation())
        setViolation(ratio);
    return true;
}

bool Zone::checkVoverPoints()
{
    // The reset must come before the shapes are checked, since checkShapeVover() only raises the
    // value. Each sub-zone resets its own in the recursive call.
    eng::Zone::setViolation(0.0);
    bool above = false;
    // The call stands left of the || so that it runs even when above is already true; swapped,
    // later zones would go unchecked.
    for (Zone* zone : partsOfType<Zone>(allParts()))
        above = zone->checkVoverPoints() || above;
    for (clf::Shape* shape : shapesOf(allShapes()))
        above = checkShapeVover(shape, voverThreshold, false) || above;
    return above;
}

void Zone::markVoverPoints()
{
    for (Zone* zone : partsOfType<Zone>(allParts()))
        zone->markVoverPoints();
    for (clf::Shape* shape : shapesOf(allShapes()))
        checkShapeVover(shape, voverThreshold, true);
}

void Zone::deformShapes(const double* deformation)
{
    for (Zone* zone : partsOfType<Zone>(allParts()))
        zone->deformShapes(deformation);
    // A null deformation counts as 0, which makes all components 0, so no point is given a
    // displacement.
    const double d = deformation ? *deformation : 0.0;
    Settings* settings = Settings::instance();
    const double scale = (settings ? settings->displacementScaleFactor() : 1.0) * d;
    Container<clf::Shape>* shapes = points();
    for (int i = 0; shapes && i < shapes->count(); ++i) {
        auto* point = dynamic_cast<CalculationPoint*>(shapes->at(i));
        if (!point)
            continue;
        // Bit n of the mask enables axis n, and the same bit selects the value. Mask 5 fills axes
        // 0 and 2; a value of 4 with scale 0.1 gives 4 * 0.5 * 0.1 = 0.2.
        const int mask = point->xTerms();
        double components[3] = {0.0, 0.0, 0.0};
        for (int axis = 0; axis < 3; ++axis)
            if (mask & (1 << axis))
                components[axis] = point->value(1u << axis) * 0.5 * scale;
        // Compared as a squared length: 1e-10 stands for a displacement of 1e-5, and anything not
        // longer is skipped.
        const double square =
            components[0] * components[0] + components[1] * components[1] + components[2] * components[2];
        // A NaN value fails the test too and leaves the point.
        if (square > 1e-10)
            point->setDisplacement(geometry::Vector(components[0], components[1], components[2]));
    }
}

void Zone::updatePressureLoads()
{
    if (Project* project = Project::current())
        project->updatePressureLoadsOf(this);
}

void Zone::removeObject(clf::Object* object)
{
    // The isA() test is what makes the static_cast valid. The base class is told of the object in
    // either case.
    if (object && materials_ && object->isA(Material::buildId()))
        materials_->remove(static_cast<Material*>(object));
    eng::Zone::removeObject(object);
}

unsigned int Zone::containedObjectNumber() const
{
    return eng::Zone::containedObjectNumber() + static_cast<unsigned int>(materials_ ? materials_->count() : 0);
}

// The test for an existing entry keeps the tag single, since prepareReadAll() registers again each
// time it runs.
void Zone::registerTags()
{
    QStringList& tags = classRecord().alternativeTags;
    if (!tags.contains(QStringLiteral("ult_Part")))
        tags.append(QStringLiteral("ult_Part"));
}

void Zone::prepareReadAll()
{
    registerTags();
    eng::Zone::prepareReadAll();
}

} // namespace ult
