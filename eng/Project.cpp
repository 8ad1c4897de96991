/*
 * Keeps the engine's data on top of the framework project and derives the node density of an
 * analysis from it. The zones are picked out of the framework's parts at each call, so there is no
 * second list to keep in step. The three containers made in the constructor are registered with
 * the level, and the read and write steps walk that register after the framework's own step. The
 * density methods build on each other: measures per kind and the outline's shape give node
 * estimates, and calculationMultiplier inverts these for a target.
 */
#include "eng/Project.h"

#include "att/XmlAttrib.h"
#include "clfbase/Exception.h"
#include "clfbase/InternalError.h"
#include "eng/LoadInfo.h"
#include "eng/PartialSafetyFactors.h"
#include "eng/PhysicalDefinition.h"
#include "eng/Zone.h"
#include "geometry/Calculations.h"
#include "geometry/PlanWidth.h"
#include "kernel/Application.h"
#include "kernelObj/KernelHooks.h"
#include "shape/Facet.h"
#include "shape/Line.h"
#include "shape/Part.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "shape/Region.h"
#include "shape/area/ConcaveHandler.h"

#include <algorithm>
#include <cmath>

namespace eng {

CLF_DEFINE_OBJECT_CLASS(Project, clf::Project)
CLF_DEFINE_LEVEL_WRITE(Project, clf::Project)
CLF_DEFINE_LEVEL_READ_OR_BASE(Project, clf::Project)
CLF_DEFINE_LEVEL_READ_ATTRIBUTES(Project, clf::Project)
CLF_DEFINE_LEVEL_APPLY_OVERRIDES(Project, clf::Project)

namespace {

// The zone a shape was filed in, or none.
Zone* zoneOf(clf::Object* shape)
{
    return shape ? dynamic_cast<Zone*>(shape->parent()) : nullptr;
}

} // namespace

bool ZoneKeyOrder::operator()(const Zone* a, const Zone* b) const
{
    // Null sorts before any zone and is not less than itself, which keeps this the strict ordering
    // that std::map requires.
    if (!a || !b)
        return !a && b;
    // Distinct zones never share an entry, whatever their keys.
    return a->key() != b->key() ? a->key() < b->key() : a < b;
}

Project::Project()
    : defaultDefinitions_(new Container<PhysicalDefinition>(this, "defaultPhysicalDefinitions", false)),
      psfs_(new Container<PartialSafetyFactors>(this, "psfs", false)),
      loadInfos_(new Container<LoadInfo>(this, "LoadInfos", false))
{
    // The framework level keeps its own containers; this level writes its own.
    level_.containers().append(defaultDefinitions_);
    // The order of registration is the order in which the prepare, init and finish steps at the
    // end walk the containers.
    level_.containers().append(psfs_);
    level_.containers().append(loadInfos_);
}

void Project::declareAttributes()
{
    clf::AttributeSets& sets = classAttributes();
    // The default of 0 equals the members' initial value, so a counter that was never raised
    // counts as default.
    const auto counter = [&sets](unsigned int Project::*member, const char* name) {
        auto* attribute = new clf::XmlAttributeDirect<Project, unsigned int>(member, QLatin1String(name));
        attribute->setDefaultVariant(clf::Variant(0u));
        sets.xml.append(attribute);
    };
    counter(&Project::vertexCounter_, "vertexCounter");
    counter(&Project::boundaryCounter_, "boundaryCounter");
    counter(&Project::solidCounter_, "solidCounter");
}

// Makes no containers: the three pointers stay null, so methods that use those lists must not be
// called on a prototype.
Project::Project(clf::PrototypeTag tag) : clf::Project(tag) {}

Project::~Project()
{
    // The constructor sets all three containers together, so this one pointer tells whether there
    // is anything to take down; a prototype has nothing.
    if (!loadInfos_)
        return;
    // The register holds plain pointers to the containers, so it is emptied before they are
    // deleted.
    level_.containers().clear();
    loadInfos_->deleteAll();
    delete loadInfos_;
    loadInfos_ = nullptr;
    psfs_->deleteAll();
    delete psfs_;
    psfs_ = nullptr;
    // The zones (parts) go with the framework level, after the definitions;
    // a zone only refers to its definitions.
    defaultDefinitions_->deleteAll();
    delete defaultDefinitions_;
    defaultDefinitions_ = nullptr;
}

Project* Project::current()
{
    if (!clf::Application::exists())
        return nullptr;
    return dynamic_cast<Project*>(clf::Application::instance()->currentProject());
}

bool Project::isEvolving(const clf::Project* project)
{
    // The cast also turns a null project into null, so null answers false. The answer itself comes
    // from the virtual method, which a derived project may override.
    const auto* engine = dynamic_cast<const Project*>(project);
    return engine && engine->isEvolving();
}

// ---- zones

std::vector<Zone*> Project::zones() const
{
    // The result is a snapshot in part order: an action that adds or removes parts does not upset
    // a walk over it, but a zone deleted during the walk leaves a dangling pointer in it.
    std::vector<Zone*> list;
    const Container<clf::Part>* all = parts();
    if (!all)
        return list;
    for (int i = 0; i < all->count(); ++i)
        if (auto* zone = dynamic_cast<Zone*>(all->at(i)))
            list.push_back(zone);
    return list;
}

bool Project::forAllZones(ZonePredicate predicate) const
{
    // The predicate is handed to the zone's own forAllZones instead of being called here, so the
    // zone decides how it is applied. The other walks below do the same.
    for (const Zone* zone : zones())
        if (!zone->forAllZones(predicate))
            return false;
    return true;
}

bool Project::forAllZones(ZonePredicate predicate)
{
    // The cast selects the const overload; without it this method would call itself without end.
    // The call stays virtual, so an override of the const form is reached too.
    return static_cast<const Project*>(this)->forAllZones(predicate);
}

void Project::forEachZone(ZoneConstAction action) const
{
    for (const Zone* zone : zones())
        zone->forEachZone(action);
}

void Project::forEachZone(ZoneAction action)
{
    for (Zone* zone : zones())
        zone->forEachZone(action);
}

unsigned int Project::sumOverZones(ZoneIntFunction function) const
{
    unsigned int sum = 0;
    // A negative zone sum wraps in the conversion, but unsigned addition wraps it back: 5 and -1
    // still give 4. Only a negative total would come out as a huge number.
    for (const Zone* zone : zones())
        sum += static_cast<unsigned int>(zone->sumOverZones(function));
    return sum;
}

double Project::sumOverZones(ZoneDoubleFunction function)
{
    double sum = 0.0;
    for (const Zone* zone : zones())
        sum += zone->sumOverZones(function);
    return sum;
}

Zone* Project::createZone()
{
    auto* zone = new Zone;
    parts()->add(zone);
    return zone;
}

// The counter is only ever raised: with zones numbered 2 and 5, a counter of 3 becomes 5 and one
// of 9 stays 9. The next number handed out is then above every number in use. A null counter means
// that the kind is just counted.
unsigned int Project::countZones(bool (Zone::*isKind)() const, unsigned int* counter)
{
    unsigned int count = 0;
    for (const Zone* zone : zones()) {
        if (!(zone->*isKind)())
            continue;
        ++count;
        if (counter)
            *counter = std::max(*counter, static_cast<unsigned int>(zone->zoneCounter()));
    }
    return count;
}

unsigned int Project::zones0D()
{
    return countZones(&Zone::isVertex, &vertexCounter_);
}

unsigned int Project::zones1D()
{
    return countZones(&Zone::isBoundary, &boundaryCounter_);
}

unsigned int Project::zones2D()
{
    return countZones(&Zone::isSolid, &solidCounter_);
}

unsigned int Project::zones3D()
{
    // There is no counter for this kind, so this call changes nothing in the project.
    return countZones(&Zone::is3D, nullptr);
}

void Project::rebuildZoneAdjacency()
{
    // The bodies are only added below, so the old entries must go first or a second rebuild would
    // build on stale ones.
    forEachZone(&Zone::clearAdjacentBodies);
    // One list serves both walks, so the knife-edge test at the end sees the same zones once all
    // adjacency is complete.
    const std::vector<Zone*> all = zones();
    for (Zone* zone : all) {
        if (zone->isSolid()) {
            auto* polygon = dynamic_cast<clf::Facet*>(zone->regionShape());
            if (!polygon)
                continue;
            // The link from shape to zone is the shape's parent, so a point filed elsewhere is
            // skipped. For a single rectangle, each edge is given the solid, and each corner the
            // solid and its two edges.
            for (int i = 0; i < polygon->numPoints(); ++i)
                if (Zone* vertex = zoneOf(polygon->point(i)))
                    vertex->addAdjacentBody(zone);
            for (int i = 0; i < polygon->numLines(); ++i)
                if (Zone* boundary = zoneOf(polygon->line(i))) {
                    // The edge's own turn may have come earlier in the list, before this solid was
                    // known to it, so its kind name is refreshed again after every solid added.
                    boundary->addAdjacentBody(zone);
                    boundary->updateBoundaryKindName();
                }
        } else if (zone->isBoundary()) {
            auto* line = dynamic_cast<clf::Line*>(zone->regionShape());
            if (!line)
                continue;
            for (clf::Point* end : {line->firstPoint(), line->lastPoint()})
                if (Zone* vertex = zoneOf(end))
                    vertex->addAdjacentBody(zone);
            zone->updateBoundaryKindName();
        }
    }
    // A knife edge needs a solid on each side.
    for (Zone* zone : all)
        if (zone->isFreeBoundary() && zone->supportTypeIndex() == 8)
            zone->setSupportTypeIndex(0);
}

// ---- definitions and factor sets

PhysicalDefinition* Project::addDefaultPhysicalDefinition(PhysicalDefinition* definition)
{
    if (!definition) {
        CLF_INTERNAL_ERROR(QStringLiteral("aPhysicalDefinition is NULL"));
        return nullptr;
    }
    defaultDefinitions_->add(definition);
    return definition;
}

bool Project::removeVoidDefinitions()
{
    // Matches are gathered first and removed afterwards, because removing inside the index loop
    // would shift the entries still to be visited.
    std::vector<PhysicalDefinition*> voids;
    for (int i = 0; i < defaultDefinitions_->count(); ++i) {
        PhysicalDefinition* definition = defaultDefinitions_->at(i);
        if (definition && definition->name().toQString() == QLatin1String("Void"))
            voids.push_back(definition);
    }
    for (PhysicalDefinition* definition : voids)
        defaultDefinitions_->remove(definition);
    return !voids.empty();
}

bool Project::removePhysicalDefinition(PhysicalDefinition* definition)
{
    // A definition blocks the removal if it is the given one or has it as its direct master. The
    // null test before the master comparison matters: without it, a null argument would match
    // every held definition that has no master.
    for (const Zone* zone : zones()) {
        const Container<PhysicalDefinition>* held = zone->physicalDefinitions();
        for (int i = 0; held && i < held->count(); ++i) {
            PhysicalDefinition* candidate = held->at(i);
            if (candidate && (candidate == definition || (definition && candidate->master() == definition))) {
                clf::kernelHooks().messageBox(clf::Application::Information,
                                              tr("Cannot delete this as it is being used in the project."));
                return false;
            }
        }
    }
    defaultDefinitions_->remove(definition);
    return true;
}

PartialSafetyFactors* Project::partialSafetyFactorSet(unsigned int index) const
{
    // A negative number passed by a caller converts to a very large index and so throws as well.
    // With 3 sets, 0 to 2 are accepted.
    if (index >= static_cast<unsigned int>(psfs_->count()))
        throw clf::Exception("Index out of range\n", -1, 0);
    return psfs_->at(static_cast<int>(index));
}

unsigned int Project::indexOfPartialSafetyFactorSet(const PartialSafetyFactors* set) const
{
    const int index = psfs_->indexOf(set);
    // Absence and the first position give the same answer, so a caller that must tell them apart
    // has to ask the container.
    return index < 0 ? 0u : static_cast<unsigned int>(index);
}

bool Project::addPartialSafetyFactorSet(PartialSafetyFactors* set)
{
    if (!set) {
        CLF_INTERNAL_ERROR(QStringLiteral("aPartialSafetyFactors is NULL"));
        return false;
    }
    return psfs_->add(set);
}

bool Project::removePartialSafetyFactorSet(PartialSafetyFactors* set)
{
    // True means only that the removal was not refused: a null set, or one that is not in the
    // list, also gets there.
    if (set && set->readOnly())
        return false;
    psfs_->remove(set);
    return true;
}

void Project::removeUserPartialSafetyFactorSets()
{
    // Each set is noted once even if the container lists it twice, so that it is deleted once.
    std::vector<PartialSafetyFactors*> user;
    for (int i = 0; i < psfs_->count(); ++i) {
        PartialSafetyFactors* set = psfs_->at(i);
        if (set && !set->readOnly() && std::find(user.begin(), user.end(), set) == user.end())
            user.push_back(set);
    }
    for (PartialSafetyFactors* set : user) {
        // Every entry of the set is taken out before the set is deleted, so the container keeps no
        // pointer to it.
        while (psfs_->indexOf(set) >= 0)
            psfs_->remove(set);
        set->deleteObject();
    }
}

// ---- values of the analysis layers

double Project::totalMeasure()
{
    return sumOverZones(&Zone::measure);
}

namespace {

struct Measures {
    double solids = 0.0;
    double boundaries = 0.0;
    double vertices = 0.0;
};

// A zone counts under the first kind that fits, and one of no listed kind adds nothing. Unlike
// totalMeasure, this takes each zone's own measure directly.
Measures measuresByKind(const std::vector<Zone*>& zones)
{
    Measures sums;
    for (const Zone* zone : zones) {
        if (zone->isVertex())
            sums.vertices += zone->measure();
        else if (zone->isBoundary())
            sums.boundaries += zone->measure();
        else if (zone->isSolid())
            sums.solids += zone->measure();
    }
    return sums;
}

} // namespace

double Project::estimatedNodeCount(double multiplier)
{
    const Measures sums = measuresByKind(zones());
    // Halving the spacing doubles the nodes along an edge but quadruples those in an area, hence
    // the square. With solids 10, boundaries 6, vertices 4 and multiplier 2 this gives 40 + 12 + 4
    // = 56.
    return sums.solids * multiplier * multiplier + sums.boundaries * multiplier + sums.vertices;
}

clf::BoundingBox Project::outlineBox() const
{
    clf::BoundingBox box;
    for (Zone* zone : zones())
        if (zone->baseRegion() && zone->isVertex())
            if (const auto* point = dynamic_cast<const clf::Point*>(zone->regionShape()))
                box.extend(*point);
    return box;
}

geometry::PlanWidth Project::outlineBand() const
{
    std::vector<geometry::Point> corners;
    for (Zone* zone : zones())
        if (zone->baseRegion() && zone->isVertex())
            if (const auto* point = dynamic_cast<const clf::Point*>(zone->regionShape()))
                corners.emplace_back(point->x(), point->y());
    return geometry::PlanWidth(corners);
}

double Project::outlineNarrowerSide() const
{
    const clf::BoundingBox box = outlineBox();
    if (!box.isValid() || box.isEmpty())
        return 0.0;
    // A 10 by 1 rectangle turned by 45 degrees has a box of about 7.78 by 7.78, yet its band is 1
    // wide, and 1 is the answer.
    const double boxSide = std::min(box.maxX() - box.minX(), box.maxY() - box.minY());
    // The box's side where the band is as wide: an outline along the axes
    // keeps its spacing to the last digit.
    const double band = outlineBand().width();
    // The small tolerance lets the box win when the two differ by rounding alone. A band of width
    // 0 also falls back to the box.
    return band > 0.0 && band < boxSide * (1.0 - 1e-9) ? band : boxSide;
}

double Project::outlineMeanWidth() const
{
    double edges = 0.0;
    const double area = outlineArea(&edges);
    // Without edges this divides by zero; the result is not used, since the next line tests the
    // edges and that the mean is finite. A 10 by 1 strip gives 20 / 22, about 0.91, a little under
    // its true width because the short ends count as edges.
    const double mean = 2.0 * area / edges;
    return area > 0.0 && edges > 0.0 && std::isfinite(mean) ? mean : 0.0;
}

double Project::outlineArea(double* edgeLength) const
{
    double area = 0.0;
    double edges = 0.0;
    for (Zone* zone : zones()) {
        auto* region = dynamic_cast<clf::Region*>(zone->baseRegion());
        if (!region || region->numShapes() == 0)
            continue;
        if (zone->isSolid()) {
            // The sign of the area is dropped, so solids drawn in opposite directions add up
            // instead of cancelling.
            if (const auto* facet = dynamic_cast<const clf::Facet*>(region->shape(0)))
                area += std::fabs(facet->area());
        } else if (zone->isBoundary()) {
            // Each boundary zone adds its length once, however many solids it borders.
            if (const auto* curve = dynamic_cast<const clf::Line*>(region->shape(0)))
                edges += curve->length();
        }
    }
    if (edgeLength)
        *edgeLength = edges;
    return area;
}

double Project::bentStripWidth() const
{
    const double mean = outlineMeanWidth();
    // For an L with outer legs of 10 and a width of 1, the area is 19 and the edges 40, so the
    // mean is 0.95, while the narrowest band around it is about 7.78. The outline counts as bent
    // when 0.95 is below the set share of 7.78.
    return mean > 0.0 && mean < clf::ConcaveHandler::skewedStripShare * outlineNarrowerSide() ? mean : 0.0;
}

bool Project::isSkewedStrip(const geometry::PlanWidth& band, const clf::BoundingBox& box)
{
    return box.isValid() && band.width() > 0.0 &&
           band.width() < clf::ConcaveHandler::skewedStripShare *
                              std::min(box.maxX() - box.minX(), box.maxY() - box.minY());
}

double Project::leastCalculationMultiplier() const
{
    constexpr double least = 0.001;
    const clf::BoundingBox box = outlineBox();
    if (!box.isValid() || box.isEmpty())
        return least;
    const double extent = std::max(box.maxX() - box.minX(), box.maxY() - box.minY());
    // An extent of 5000 gives 1 / 5000 = 0.0002, and one of 400 keeps 0.001. The two rules meet at
    // 1000, so the result does not jump there.
    return std::isfinite(extent) && extent * least > 1.0 ? 1.0 / extent : least;
}

double Project::outlineMeasure() const
{
    // A strip drawn at an angle holds its row along its own length, which its
    // box understates; a strip bent into legs one along each leg, about half
    // its edges' length.
    const geometry::PlanWidth band = outlineBand();
    const double bent = bentStripWidth();
    double edges = 0.0;
    outlineArea(&edges);
    // Bent is tested first, so a bent outline uses half its edges even if its band also looks
    // skewed. The L with outer legs of 10 and width 1 has 40 of edges and so gets 20, where its
    // box would give only 10. With neither, 0 leaves the box's sides to decide.
    const double stripLength = bent > 0.0 ? 0.5 * edges : isSkewedStrip(band, outlineBox()) ? band.length() : 0.0;
    double sum = 0.0;
    for (Zone* zone : zones()) {
        if (zone->isVertex())
            continue;
        auto* region = dynamic_cast<clf::Region*>(zone->baseRegion());
        if (!region)
            continue;
        if (zone->isBoundary()) {
            // Counted whether or not the boundary's kind is known yet: the
            // fill gives every edge of a solid its nodes.
            sum += region->numPotentialPoints(false);
        } else if (zone->isSolid()) {
            // A solid narrower than the spacing still holds one row or column.
            const auto* shape = region->numShapes() > 0 ? dynamic_cast<const clf::Shape*>(region->shape(0)) : nullptr;
            const clf::BoundingBox box = shape ? shape->boundingBox() : clf::BoundingBox();
            // The finer of the two spacings is used, which gives the higher count. A step of 0 is
            // skipped below, as it would divide by zero.
            const double step = std::min(region->resolution().x(), region->resolution().y());
            if (box.isValid() && !box.isEmpty() && step > 0.0)
                sum += std::max({box.maxX() - box.minX(), box.maxY() - box.minY(), stripLength}) / step;
        }
    }
    // A sum that is not finite becomes 0, which calculationMultiplier takes as no limit from the
    // outline.
    return std::isfinite(sum) ? sum : 0.0;
}

double Project::groundStructureNodeCount(double multiplier)
{
    const Measures sums = measuresByKind(zones());
    // The larger of the two edge counts is used, so the bound never falls below estimatedNodeCount
    // for a multiplier of 0 or more. With solids 10, boundaries 6, vertices 4, an outline measure
    // of 8 and multiplier 2 it is 40 + 16 + 4 = 60, against 56.
    return sums.solids * multiplier * multiplier + std::max(sums.boundaries, outlineMeasure()) * multiplier +
           sums.vertices;
}

double Project::targetOfMultiplier(double multiplier)
{
    const Measures sums = measuresByKind(zones());
    // calculationMultiplier takes the smaller of two multipliers, so its inverse takes the larger
    // of two targets. With solids 10, boundaries 6, vertices 4, an outline measure of 60 and
    // multiplier 2, these are 56 and (120 + 4) / 2 = 62; a target of 62 leads back to 2.
    return std::max(estimatedNodeCount(multiplier), (outlineMeasure() * multiplier + sums.vertices) / outlineShare);
}

double Project::calculationMultiplier(double target)
{
    const double smallest = leastCalculationMultiplier();
    const Measures sums = measuresByKind(zones());
    // With vertices alone the estimate is the same at every multiplier, so there is nothing to
    // solve. This must precede the solver, which would get an equation without an unknown.
    if (sums.solids == 0.0 && sums.boundaries == 0.0)
        return 1.0;
    // A target no larger than the vertex nodes alone is met by the least
    // multiplier: the estimate only grows with it, so the equation's roots
    // (real or not) lie at or below 0.
    if (std::isfinite(target) && target <= sums.vertices)
        return smallest;
    double r1 = 0.0;
    double r2 = 0.0;
    double r3 = 0.0;
    double d = 0.0;
    // A target that is no finite number has no multiplier either.
    const int roots = std::isfinite(target)
        ? geometry::Calculations::solveQuadraticEquation(sums.solids, sums.boundaries, sums.vertices - target, r1,
                                                         r2, r3, d)
        : 4;
    // The 4 set above for a target that is not finite lands here too, so it is reported like an
    // equation without roots.
    if (roots != 1 && roots != 2) {
        CLF_INTERNAL_ERROR(QStringLiteral("The quadratic equation had no real roots!"));
        return smallest;
    }
    // Only the larger root can be a density. With solids 10, boundaries 6, vertices 4 and a target
    // of 56 the roots are 2 and -2.6, so 2 is taken.
    double larger = roots == 1 ? std::max(r1, 0.0) : std::max(r1, r2);
    // The outline's own nodes stay within a share of the target too: a long
    // thin strip has little area but a long perimeter.
    const double outline = outlineMeasure();
    // Continuing with the target of 56 and an outline measure of 60, the limit is (2 * 56 - 4) /
    // 60 = 1.8, which replaces the 2.
    if (outline > 0.0)
        larger = std::min(larger, (outlineShare * target - sums.vertices) / outline);
    // The lower limit is applied last, so the outline's limit cannot push the result beneath it,
    // even where that limit is negative.
    return std::isfinite(larger) ? std::max(larger, smallest) : smallest;
}

void Project::deleteLoadDefinitions()
{
    loadInfos_->deleteAll();
}

void Project::showDeformation(double scale)
{
    Q_UNUSED(scale)
    for (int i = 0; i < parts()->count(); ++i)
        if (clf::Part* part = parts()->at(i))
            part->viewDeformation();
}

// ---- framework steps

void Project::updateBoundingBox()
{
    clf::Project::updateBoundingBox();
    // The box only grows when extended, so it starts empty each time; otherwise points that were
    // moved or removed would keep it too large.
    zoneBoundingBox_ = clf::BoundingBox();
    for (Zone* zone : zones()) {
        if (!zone->baseRegion() || !zone->isVertex())
            continue;
        if (auto* point = dynamic_cast<const clf::Point*>(zone->regionShape()))
            zoneBoundingBox_.extend(*point);
    }
}

void Project::unlock()
{
    for (int i = 0; i < parts()->count(); ++i)
        if (clf::Part* part = parts()->at(i))
            part->forEachPartRecursive(&clf::Part::deleteOwnedObjects);
    clf::Project::unlock();
}

bool Project::readFile(const QString& fileName)
{
    // This has to come before the read: afterwards it would delete the definitions just loaded.
    deleteLoadDefinitions();
    return clf::Project::readFile(fileName);
}

// ---- element input and output

bool Project::prepareWriteAll()
{
    bool ok = clf::Project::prepareWriteAll();
    for (clf::XmlIO* container : level_.containers())
        ok = container->prepareWriteAll() && ok;
    return ok;
}

void Project::prepareReadAll()
{
    // The framework's own step runs first here and in the two steps below; this level's containers
    // follow in the order of registration.
    clf::Project::prepareReadAll();
    for (clf::XmlIO* container : level_.containers())
        container->prepareRead();
}

void Project::initAfterReadAll()
{
    clf::Project::initAfterReadAll();
    for (clf::XmlIO* container : level_.containers())
        container->initAfterReadAll();
}

void Project::finishAfterReadAll()
{
    clf::Project::finishAfterReadAll();
    for (clf::XmlIO* container : level_.containers())
        container->finishAfterReadAll();
}

} // namespace eng
