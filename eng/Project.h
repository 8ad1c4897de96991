#pragma once

#include "kernel/Project.h"
#include "geometry/PlanWidth.h"
#include "clfbase/BoundingBox.h"
#include "kernelObj/ClassLevel.h"
#include "kernelObj/Container.h"

#include <QString>
#include <QStringList>

#include <map>

namespace eng {

class LoadInfo;
class PartialSafetyFactors;
class PhysicalDefinition;
class Zone;

// Zones by their keys, so that a walk over a map of zones goes the same way
// in every run.
struct ZoneKeyOrder {
    bool operator()(const Zone* a, const Zone* b) const;
};
using ZoneAdjacency = std::map<Zone*, Zone*, ZoneKeyOrder>;

// The engine's project: the framework document whose parts are the zones,
// with the default physical definitions ("defaultPhysicalDefinitions"), the
// partial-safety-factor sets ("psfs") and the load definitions of the
// project ("LoadInfos"), which it owns, and the per-kind zone counters that
// number the zones ("vertexCounter" …, written when not 0). Its element
// "eng_Project" holds the "clf_Project" element first. The layers above
// override the virtual answers; the ones here are the engine's.
class Project : public clf::Project
{
    Q_OBJECT
    CLF_OBJECT_CLASS(Project)

public:
    using ZonePredicate = bool (Zone::*)() const;
    using ZoneAction = void (Zone::*)();
    using ZoneConstAction = void (Zone::*)() const;
    using ZoneIntFunction = int (Zone::*)() const;
    using ZoneDoubleFunction = double (Zone::*)() const;

    Project();
    explicit Project(clf::PrototypeTag tag);
    // The definitions go first: they unbind their loads.
    ~Project() override;

    static void declareAttributes();
    // True while a solve evolves the geometry; false for a project that is
    // no engine project.
    static bool isEvolving(const clf::Project* project);
    // The application's current project when it is an engine project.
    static Project* current();

    // ---- zones (the parts that are zones, in "parts" order)
    // False at the first zone that answers false; true without zones.
    virtual bool forAllZones(ZonePredicate predicate) const;
    virtual bool forAllZones(ZonePredicate predicate);
    virtual void forEachZone(ZoneConstAction action) const;
    virtual void forEachZone(ZoneAction action);
    virtual unsigned int sumOverZones(ZoneIntFunction function) const;
    virtual double sumOverZones(ZoneDoubleFunction function);
    // A new zone appended to "parts".
    virtual Zone* createZone();
    // The counts of vertex, boundary and solid zones; each also raises its
    // counter to the highest number of its kind (a file may hold higher
    // numbers than its counter).
    virtual unsigned int zones0D();
    virtual unsigned int zones1D();
    virtual unsigned int zones2D();
    virtual unsigned int zones3D();
    // The box of the vertex zones' points, as of updateBoundingBox.
    virtual clf::BoundingBox zoneBoundingBox() const { return zoneBoundingBox_; }

    // ---- definitions and factor sets
    virtual Container<PhysicalDefinition>* defaultPhysicalDefinitions() const { return defaultDefinitions_; }
    virtual PhysicalDefinition* addDefaultPhysicalDefinition(PhysicalDefinition* definition);
    // Takes every default named exactly "Void" out of the list (not deleted).
    virtual bool removeVoidDefinitions();
    // Refused with a message while a zone holds it or a definition derived
    // from it; otherwise taken out of the defaults (not deleted).
    virtual bool removePhysicalDefinition(PhysicalDefinition* definition);
    virtual Container<PartialSafetyFactors>* partialSafetyFactors() const { return psfs_; }
    // Throws "Index out of range\n" at or past the count.
    virtual PartialSafetyFactors* partialSafetyFactorSet(unsigned int index) const;
    // The position of that very set; 0 (as the first set) when absent.
    virtual unsigned int indexOfPartialSafetyFactorSet(const PartialSafetyFactors* set) const;
    virtual bool addPartialSafetyFactorSet(PartialSafetyFactors* set);
    // False for a read-only set; the set is not deleted.
    virtual bool removePartialSafetyFactorSet(PartialSafetyFactors* set);
    // Deletes every set that is not read-only.
    virtual void removeUserPartialSafetyFactorSets();

    // ---- values of the analysis layers
    virtual bool strengthSearchFlag() const { return false; }
    // Sum of the zones' measures.
    virtual double totalMeasure();
    // The multiplier m for which S·m² + B·m + V reaches the target (S, B, V
    // the solid, boundary and vertex measures), and for which the outline's
    // nodes stay within outlineShare times the target; 1.0 without solids and
    // boundaries, at least leastCalculationMultiplier.
    virtual double calculationMultiplier(double target);
    virtual double estimatedNodeCount(double multiplier);
    // 0.001, or for a slab larger than 1000 units the multiplier whose node
    // spacing is the slab's own size: the least density then holds a few
    // nodes whatever the slab's size.
    double leastCalculationMultiplier() const;
    // The box of the vertex zones' points, read afresh: the zone bounding box
    // is stale while a file is read or an outline edited.
    clf::BoundingBox outlineBox() const;
    // The least width of the outline's corners, whatever the drawing's axes:
    // a strip drawn at an angle measures as the same strip along x. The
    // box's narrower side for an outline as wide as its box; 0 without one.
    double outlineNarrowerSide() const;
    // Twice the solids' area over their edges' length: the width of a strip
    // however it is bent, where the hull of an L or a U is as wide as its
    // legs are long. 0 without solids or edges.
    double outlineMeanWidth() const;
    // The solids' summed area, and into *edgeLength their edges' length.
    double outlineArea(double* edgeLength = nullptr) const;
    // The mean width of a strip bent into legs (an L, a U, a zig-zag), whose
    // hull is far wider than the strip; 0 for any other outline.
    double bentStripWidth() const;
    // The nodes per unit multiplier along the outline: the edges' nodes, and
    // the one row a solid narrower than the spacing holds.
    double outlineMeasure() const;
    // The narrowest band holding the vertex zones' points.
    geometry::PlanWidth outlineBand() const;
    // Whether the band is a strip drawn at an angle: clearly narrower than
    // the box's narrower side.
    static bool isSkewedStrip(const geometry::PlanWidth& band, const clf::BoundingBox& box);
    // An upper bound of the nodes the fill makes at the multiplier, edges and
    // corners included.
    double groundStructureNodeCount(double multiplier);
    // The target whose multiplier is the given one (the inverse of
    // calculationMultiplier above its least).
    double targetOfMultiplier(double multiplier);
    // The outline's nodes may reach this many times the target: the target
    // counts the area's nodes, and the edges' nodes, at half the spacing, add
    // their own.
    static constexpr double outlineShare = 2.0;
    virtual void setSolutionTolerance(double value) { Q_UNUSED(value) }
    // A percentage.
    virtual double solutionTolerance() const { return 1.0; }
    virtual void setAutomaticAdequacyOnLoad(bool on) { Q_UNUSED(on) }
    virtual bool automaticAdequacyOnLoad() const { return true; }
    // For every internal boundary, each end vertex to the other (filled by
    // the layout-optimisation project).
    virtual ZoneAdjacency zoneAdjacency() const { return {}; }
    virtual QStringList loadCaseNames() const { return {}; }
    virtual bool isEvolving() const { return false; }
    // The node values of contour plot 1, 2 or 3; the engine plots none.
    virtual void processNodes(int kind) { Q_UNUSED(kind) }
    virtual QString firstLoadCaseName() const { return QString(); }
    // Deletes every load definition; their loads are left unbound.
    virtual void deleteLoadDefinitions();
    virtual void showDeformation(double scale);

    Container<LoadInfo>* loadInfos() const { return loadInfos_; }

    // Raise the kind's counter and answer it: the first zone of a kind is 1.
    unsigned int nextVertexNumber() { return ++vertexCounter_; }
    unsigned int nextBoundaryNumber() { return ++boundaryCounter_; }
    unsigned int nextSolidNumber() { return ++solidCounter_; }
    unsigned int vertexCounter() const { return vertexCounter_; }
    unsigned int boundaryCounter() const { return boundaryCounter_; }
    unsigned int solidCounter() const { return solidCounter_; }

    // Rebuilds every zone's adjacent bodies from the shapes: vertices and
    // edges of each solid's polygon list the solid, the ends of each
    // boundary list the boundary; a "Knife-Edge" boundary left free
    // becomes "Free".
    void rebuildZoneAdjacency();

    // ---- project details and the limit analysis' two values
    QString location() const { return location_; }
    void setLocation(const QString& text) { location_ = text; }
    QString reference() const { return reference_; }
    void setReference(const QString& text) { reference_ = text; }
    QString mapReference() const { return mapReference_; }
    void setMapReference(const QString& text) { mapReference_ = text; }
    QString engineer() const { return engineer_; }
    void setEngineer(const QString& text) { engineer_ = text; }
    QString organization() const { return organization_; }
    void setOrganization(const QString& text) { organization_ = text; }
    double targetAF() const { return targetAF_; }
    void setTargetAF(double value) { targetAF_ = value; }
    double artificialStrengthIntercept() const { return artificialStrengthIntercept_; }
    void setArtificialStrengthIntercept(double value) { artificialStrengthIntercept_ = value; }

    // Then the box of the vertex zones' points.
    void updateBoundingBox() override;
    // Every part's owned objects go before the framework leaves the solved state.
    void unlock() override;
    // The open project's load definitions go first.
    bool readFile(const QString& fileName) override;
    // The outline of an XML file: each "SOLID" element (at any depth) a solid
    // zone with its vertex and boundary zones, corners from its children's
    // "x" and "y" (not a finite number: 0). False, with a line in the output,
    // for a file that cannot be read as XML; what an interrupted import made
    // is taken out again.
    bool importXml(const QString& fileName) override;

    QDomElement writeXml(QDomDocument& document, QDomElement element, bool useGivenElement) override;
    bool readXml(const QDomElement& element, bool reportUnrecognised) override;
    bool readAttributes() override;
    void applyPropertyOverrides() override;
    bool prepareWriteAll() override;
    void prepareReadAll() override;
    void initAfterReadAll() override;
    void finishAfterReadAll() override;

private:
    // The zones among the parts, in order.
    std::vector<Zone*> zones() const;
    // Counts the zones of the kind and raises the counter to their numbers.
    unsigned int countZones(bool (Zone::*isKind)() const, unsigned int* counter);

    clf::ClassLevel level_{QStringLiteral("eng::Project")};
    Container<PhysicalDefinition>* defaultDefinitions_ = nullptr;
    Container<PartialSafetyFactors>* psfs_ = nullptr;
    unsigned int vertexCounter_ = 0;
    unsigned int boundaryCounter_ = 0;
    unsigned int solidCounter_ = 0;
    QString location_;
    QString reference_;
    QString mapReference_;
    QString engineer_;
    QString organization_;
    double targetAF_ = 1.0;
    double artificialStrengthIntercept_ = 0.1;
    clf::BoundingBox zoneBoundingBox_;
    Container<LoadInfo>* loadInfos_ = nullptr;
};

} // namespace eng
