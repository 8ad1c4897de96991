#include "zelk/RectangularSlabGeometry.h"

#include "clfbase/InternalError.h"
#include "clfbase/Numeric.h"
#include "eng/PhysicalDefinition.h"
#include "eng/Zone.h"
#include "eng/ZoneBuilder.h"
#include "geometry/Polygon.h"
#include "geometry/StraightLine.h"
#include "kernel/Application.h"
#include "lo/CurrentProject.h"
#include "lo/PhysicalDefinition.h"
#include "lo/Project.h"
#include "ult/LoadCase.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <memory>

namespace zelk {

namespace {

// The zones the last build made, kept until the zones are cleared. The
// definition a cut line holds because of the wizard is remembered, so that
// re-assigning replaces it instead of piling definitions up there.
struct WizardZones {
    eng::Zone* firstSlab = nullptr;
    eng::Zone* secondSlab = nullptr;
    eng::Zone* cutLines[2] = {nullptr, nullptr};
    eng::PhysicalDefinition* addedToCutLine[2] = {nullptr, nullptr};

    void forget() { *this = WizardZones(); }
};

WizardZones& wizardZones()
{
    static WizardZones zones;
    return zones;
}

QString tr(const char* text)
{
    return QCoreApplication::translate("zelk::RectangularSlabGeometry", text);
}

void say(const QString& text)
{
    if (clf::Application::exists())
        clf::Application::instance()->output(text);
}

lo::Project* currentProject()
{
    lo::Project* project = lo::currentProject();
    if (!project)
        CLF_INTERNAL_ERROR(QStringLiteral("The slab geometry needs a current project"));
    return project;
}

// The project's zones in the order of its parts.
std::vector<eng::Zone*> zonesOf(lo::Project& project)
{
    std::vector<eng::Zone*> zones;
    if (const Container<clf::Part>* parts = project.parts())
        for (int i = 0; i < parts->count(); ++i)
            if (auto* zone = dynamic_cast<eng::Zone*>(parts->at(i)))
                zones.push_back(zone);
    return zones;
}

// A remembered zone that the user may have deleted since, or that belongs to
// another project, is no longer one of the wizard's.
eng::Zone* living(eng::Zone* zone, const std::vector<eng::Zone*>& zones)
{
    return zone && std::find(zones.begin(), zones.end(), zone) != zones.end() ? zone : nullptr;
}

double tangent(double degrees)
{
    return std::tan(degrees * clf::pi / 180.0);
}

bool isPositive(double value)
{
    return std::isfinite(value) && value > 0.0;
}

} // namespace

RectangularSlabGeometry::RectangularSlabGeometry() = default;

void RectangularSlabGeometry::setDefaults()
{
    length_ = 5.0;
    width_ = 4.0;
    skewAngle_ = 0.0;
    holeLength_ = 3.0;
    holeWidth_ = 1.5;
    holeX_ = 1.0;
    holeY_ = 0.5;
    holeSkewAngle_ = 0.0;
    leftSupport_ = 4;
    topSupport_ = 4;
    rightSupport_ = 4;
    bottomSupport_ = 4;
}

void RectangularSlabGeometry::outerCorners(std::vector<geometry::Point>& corners) const
{
    const double shift = width_ * tangent(skewAngle_);
    corners.emplace_back(0.0, 0.0, 0.0);
    corners.emplace_back(length_, 0.0, 0.0);
    corners.emplace_back(length_ + shift, width_, 0.0);
    corners.emplace_back(shift, width_, 0.0);
}

void RectangularSlabGeometry::holeCorners(std::vector<geometry::Point>& corners) const
{
    const double shift = holeWidth_ * tangent(holeSkewAngle_);
    corners.emplace_back(holeX_, holeY_, 0.0);
    corners.emplace_back(holeX_ + holeLength_, holeY_, 0.0);
    corners.emplace_back(holeX_ + holeLength_ + shift, holeY_ + holeWidth_, 0.0);
    corners.emplace_back(holeX_ + shift, holeY_ + holeWidth_, 0.0);
}

QString RectangularSlabGeometry::geometryProblem() const
{
    if (!isPositive(length_) || !isPositive(width_))
        return tr("Invalid geometry : the length and the width of the slab must be positive numbers.");
    if (!std::isfinite(width_ * tangent(skewAngle_)))
        return tr("Invalid geometry : the skew angle of the slab must have a finite tangent.");
    if (!hasHole_)
        return QString();
    const QString outside = tr("Invalid geometry : the hole must lie within the slab.");
    // A hole narrower or lower than a millimetre would give the zone builder
    // coinciding corners.
    if (!std::isfinite(holeLength_) || !std::isfinite(holeWidth_) || holeLength_ < minimumClearance
        || holeWidth_ < minimumClearance || !std::isfinite(holeWidth_ * tangent(holeSkewAngle_))
        || !std::isfinite(holeX_) || !std::isfinite(holeY_))
        return outside;
    // Every corner at least a millimetre inside every side, measured along
    // the side's outward normal: a corner on or near the outline would merge
    // with the outline's points and leave no hole between the two zones.
    const double angle = skewAngle_ * M_PI / 180.0;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    struct Side {
        double x, y, nx, ny;
    };
    const Side sides[] = {{0, 0, 0, -1}, {0, width_, 0, 1}, {0, 0, -c, s}, {length_, 0, c, -s}};
    std::vector<geometry::Point> hole;
    holeCorners(hole);
    for (const geometry::Point& corner : hole)
        for (const Side& side : sides)
            if (!((corner.x() - side.x) * side.nx + (corner.y() - side.y) * side.ny <= -minimumClearance))
                return outside;
    return QString();
}

bool RectangularSlabGeometry::build() const
{
    lo::Project* project = currentProject();
    if (!project)
        return false;
    const QString problem = geometryProblem();
    if (!problem.isEmpty()) {
        say(problem);
        return false;
    }
    clearProjectZones();
    WizardZones& wizard = wizardZones();
    std::unique_ptr<eng::ZoneBuilder> builder(project->createZoneBuilder());
    std::vector<geometry::Point> outer;
    outerCorners(outer);
    const geometry::Point& p1 = outer[0];
    const geometry::Point& p2 = outer[1];
    const geometry::Point& p3 = outer[2];
    const geometry::Point& p4 = outer[3];
    const auto support = [&builder](const geometry::Point& a, const geometry::Point& b, int code) {
        if (eng::Zone* edge = builder->zoneOfSegment(a, b))
            edge->setSupportTypeIndex(code);
    };

    if (!hasHole_) {
        const geometry::Polygon slab(outer);
        builder->addPolygon(slab);
        support(p1, p2, bottomSupport_);
        support(p2, p3, rightSupport_);
        support(p3, p4, topSupport_);
        support(p4, p1, leftSupport_);
        wizard.firstSlab = builder->zoneOfShape(slab);
    } else {
        std::vector<geometry::Point> hole;
        holeCorners(hole);
        const geometry::Point& h1 = hole[0];
        const geometry::Point& h2 = hole[1];
        const geometry::Point& h3 = hole[2];
        const geometry::Point& h4 = hole[3];
        // The cut lines run along the hole's first side out to the slab's sides.
        const geometry::Point left(geometry::StraightLine(p1, p4).findX(holeY_), holeY_, 0.0);
        const geometry::Point right(geometry::StraightLine(p2, p3).findX(holeY_), holeY_, 0.0);
        const geometry::Polygon lower(std::vector<geometry::Point>{p1, p2, right, h2, h1, left});
        const geometry::Polygon upper(std::vector<geometry::Point>{h1, h4, h3, h2, right, p3, p4, left});
        builder->addPolygon(lower);
        builder->addPolygon(upper);
        wizard.cutLines[0] = builder->zoneOfSegment(h1, left);
        wizard.cutLines[1] = builder->zoneOfSegment(h2, right);
        support(p1, p2, bottomSupport_);
        support(p2, right, rightSupport_);
        support(right, p3, rightSupport_);
        support(p3, p4, topSupport_);
        support(p4, left, leftSupport_);
        support(left, p1, leftSupport_);
        wizard.firstSlab = builder->zoneOfShape(lower);
        wizard.secondSlab = builder->zoneOfShape(upper);
        project->rebuildZoneAdjacency();
    }
    builder->refreshZones();
    return true;
}

void clearProjectZones()
{
    wizardZones().forget();
    lo::Project* project = currentProject();
    if (!project)
        return;
    const std::vector<eng::Zone*> zones = zonesOf(*project);
    // Deleting a zone's shapes must not make another zone delete itself
    // while it is still listed here.
    for (eng::Zone* zone : zones)
        zone->setDelIfEmpty(false);
    // No scenario may keep a load on a zone that is gone.
    if (Container<ult::LoadCase>* cases = project->loadCases())
        for (int i = 0; i < cases->count(); ++i)
            if (ult::LoadCase* loadCase = cases->at(i))
                for (eng::Zone* zone : zones)
                    loadCase->removeZoneLoads(zone);
    // Solids first, so that no outline outlives the lines and points it uses.
    std::vector<eng::Zone*> ordered;
    std::copy_if(zones.begin(), zones.end(), std::back_inserter(ordered), [](eng::Zone* z) { return z->isSolid(); });
    std::copy_if(zones.begin(), zones.end(), std::back_inserter(ordered), [](eng::Zone* z) { return !z->isSolid(); });
    for (eng::Zone* zone : ordered)
        project->parts()->remove(zone);
    for (eng::Zone* zone : ordered)
        zone->deleteObject();
    project->rebuildZoneAdjacency();
}

void resetLoadCases()
{
    lo::Project* project = currentProject();
    if (!project)
        return;
    project->setLoadCaseCount(0);
    // The only load case works on the programme's own problem, as the first
    // one of a new or read project does: a problem of its own would leave
    // the materials one factor short and the solve without an answer.
    ult::LoadCase::nextTakesBaseProblem = true;
    project->setLoadCaseCount(1);
}

bool assignWizardDefinition(const QString& name)
{
    lo::Project* project = currentProject();
    if (!project)
        return false;
    eng::PhysicalDefinition* definition = project->physicalDefinitionByMaterialName(name);
    if (!definition) {
        say(tr("No structural definition is named %1; the slab keeps its definitions.").arg(name));
        return false;
    }
    WizardZones& wizard = wizardZones();
    const std::vector<eng::Zone*> zones = zonesOf(*project);
    for (eng::Zone* slab : {living(wizard.firstSlab, zones), living(wizard.secondSlab, zones)}) {
        if (!slab)
            continue;
        slab->clearPhysicalDefinitions();
        slab->addPhysicalDefinition(definition);
    }
    if (living(wizard.secondSlab, zones)) {
        for (int i = 0; i < 2; ++i) {
            eng::Zone* cut = living(wizard.cutLines[i], zones);
            if (!cut)
                continue;
            // The cut lines hold the slab's definition beside their own: only
            // the one the previous assignment added gives way.
            if (wizard.addedToCutLine[i])
                cut->removePhysicalDefinition(wizard.addedToCutLine[i]);
            const bool held = cut->physicalDefinitions()->indexOf(definition) >= 0;
            cut->addPhysicalDefinition(definition);
            wizard.addedToCutLine[i] = held ? nullptr : definition;
        }
    }
    for (eng::Zone* zone : zones)
        zone->refreshDisplay();
    return true;
}

} // namespace zelk
