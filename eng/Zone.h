#pragma once

#include "geometry/Vector.h"
#include "kernelObj/ClassLevel.h"
#include "kernelObj/Container.h"
#include "shape/Part.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace geometry {
class Point;
class Shape;
}

namespace clf {
class BaseRegion;
class Color;
class BaseSupport;
class FileWriter;
class Line;
class Polygon;
class StraightLine;
class Type;
}

namespace eng {

class AttachedLoad;
class PhysicalDefinition;

// A zone of the slab: a part whose shapes form one vertex (a point), one
// boundary (a straight line) or one solid (a polygon), listed by its region
// with the nodal resolution. The zone owns its shapes, region, support and
// attached loads ("Loads"); it refers to its physical definitions (the
// project's), its adjacent zones and nothing else. A zone takes its number
// within its kind from the current engine project when its first shape is
// attached. The layers above override the virtual operations.
class Zone : public clf::Part
{
    CLF_OBJECT_CLASS_WITH_LEVEL(Zone)

public:
    using ZonePredicate = bool (Zone::*)() const;
    using ZoneAction = void (Zone::*)();
    using ZoneIntFunction = int (Zone::*)() const;
    using ZoneDoubleFunction = double (Zone::*)() const;

    // Kind 0, "Free", direction 2, flow type 3 with constant 20, delete when
    // empty; a given definition is its only entry (and keeps its parent).
    explicit Zone(PhysicalDefinition* definition = nullptr);
    explicit Zone(clf::PrototypeTag tag);
    Zone(const Zone&) = delete;
    // Deletes the attached loads first, empties the region and clears the
    // shapes' markers before the part releases its shapes; the definitions
    // stay with the project.
    ~Zone() override;

    static void declareAttributes();
    static QString tr(const char* text);
    // "External Boundary"/"Internal Boundary" in place of "Boundary"; the
    // product turns it on at start-up.
    static bool distinguishBoundaryNames();
    static void setDistinguishBoundaryNames(bool on);
    // A new zone keeps the properties of its first source and compares those
    // of later sources; the product turns it on at start-up.
    static bool keepFirstPropertySource();
    static void setKeepFirstPropertySource(bool on);
    // The zones whose properties have more than one possible source, each
    // once, in the order they were marked; valid from the first entry until
    // clearCache.
    static const QList<Zone*>& ambiguousZones();
    static bool ambiguousZonesValid();
    static void addAmbiguousZone(Zone* zone);
    // Empties the set and resets the source of every zone of the current
    // engine project.
    static void clearCache();
    // The loading-direction texts in choice order ("Favourable", "Neutral", "Unfavourable").
    static QStringList loadingDirectionChoices();
    static QStringList flowBoundaryChoiceTexts();

    // ---- labels
    QString kindName() const { return kindName_; }
    QString kindInitial() const { return kindName_.left(1); }
    // The first letter of the kind name and the number: "S3".
    QString shortLabel() const;
    // "Solid S3".
    QString fullLabel() const;
    int zoneCounter() const { return static_cast<int>(zoneCounter_); }
    void setZoneCounter(int counter) { zoneCounter_ = static_cast<unsigned int>(counter); }

    // ---- attaching shapes
    // Files the shape (the zone becomes its parent) and lists it in the
    // region; the first shape numbers the zone and sets the resolution. A
    // shape that has a parent is refused: null.
    clf::Shape* addShape(clf::Shape* shape, bool makesPoints = true);

    // ---- iteration over this zone and its sub-zones
    virtual bool forAllZones(ZonePredicate predicate) const;
    virtual bool forAllZones(ZonePredicate predicate);
    virtual void forEachZone(void (Zone::*action)() const) const;
    virtual void forEachZone(ZoneAction action);
    virtual int sumOverZones(ZoneIntFunction function) const;
    virtual double sumOverZones(ZoneDoubleFunction function) const;

    // ---- hooks of the analysis layers
    virtual void identifySolids() {}
    virtual void deformationChanged(double deformation) { Q_UNUSED(deformation) }
    virtual void updateViolationList(double threshold) { Q_UNUSED(threshold) }
    virtual void computeMaxViolation() {}
    virtual double violation() const { return violation_; }
    virtual void setViolation(double violation) { violation_ = violation; }

    // ---- definition and load predicates
    virtual bool hasAtMostOnePhysicalDefinition() const { return numberOfPhysicalDefinitions() < 2; }
    virtual bool hasNoPhysicalDefinition() const { return numberOfPhysicalDefinitions() == 0; }
    virtual bool allPhysicalDefinitionsAreMaterials() const;
    virtual bool isOpening() const;
    virtual bool allowsRotation() const;
    virtual bool hasNoAdequacyLoad() const;
    virtual bool hasNonZeroLoad() const;
    virtual bool isEvolving() const { return false; }

    // ---- classification
    virtual void classifyKind();
    virtual bool fill() { return true; }
    virtual void createCalculationPoints() {}
    virtual void buildConnections() {}
    virtual void connectionsBuilt() {}
    virtual void readSolution() {}
    virtual void reset();
    virtual void rebuildConnections() {}
    virtual int numberOfConnections() const { return 0; }
    virtual bool matchesShape(const geometry::Shape& shape) const;
    virtual bool isInternalBoundary() const;
    virtual bool isFreeBoundary() const;
    virtual bool isLoadableFreeEdge() const;
    virtual QString supportType() const;
    // By name; a name not in the table changes nothing.
    virtual void setSupportType(const QString& name);
    virtual QString supportTypeText() const { return supportType(); }
    virtual void shapesChanged() {}

    // ---- loads
    // Appends it ("aLoad is NULL" for none); the zone becomes its parent.
    virtual void load(AttachedLoad* load);
    // Throws "Index out of range\n" past the end.
    virtual AttachedLoad* load(int index) const;
    virtual const AttachedLoad* firstLoad() const;
    virtual AttachedLoad* firstLoad();
    virtual const Container<AttachedLoad>* loads() const { return loads_; }
    virtual Container<AttachedLoad>* loads() { return loads_; }
    // The attached loads, at most the product's loads shown per zone.
    virtual int numberOfLoadsShown() const;
    // "2/3 loads used (Load 1, Load 2)...".
    virtual QString loadsText() const;
    // Every force and moment 0; a boundary is then named again.
    virtual void clearLoads();
    virtual void hideLoads();
    virtual bool showLoads();

    // ---- definitions
    // Appended unless none or held already; the definition keeps its parent.
    virtual void addPhysicalDefinition(PhysicalDefinition* definition);
    // Its first entry; its colour leaves the region's lines and facets.
    virtual void removePhysicalDefinition(PhysicalDefinition* definition);
    virtual PhysicalDefinition* edge1Definition(int index) const;
    virtual BaseContainer<PhysicalDefinition>* edge1Definitions() const;
    virtual PhysicalDefinition* edge2Definition(int index) const;
    virtual BaseContainer<PhysicalDefinition>* edge2Definitions() const;
    virtual BaseContainer<PhysicalDefinition>* engineeredElements() const { return engineeredList_; }
    virtual const Container<PhysicalDefinition>* physicalDefinitions() const { return physicalDefinitions_; }
    virtual Container<PhysicalDefinition>* physicalDefinitions() { return physicalDefinitions_; }
    virtual int numberOfEdge1Definitions() const;
    virtual int numberOfEdge2Definitions() const;
    virtual int numberOfEngineeredElements() const;
    virtual PhysicalDefinition* engineeredElement(int index) const;
    // The list attribute's element setter: index 0 empties the list first.
    virtual void physicalDefinition(PhysicalDefinition* definition, int index);
    // The index-th definition of the type or a derived one; the root type
    // counts every definition (and throws past the end as the index form).
    virtual PhysicalDefinition* physicalDefinitionOfType(int index, const clf::Type& type) const;
    // Throws "Index out of range\n" past the end.
    virtual PhysicalDefinition* physicalDefinition(int index) const;
    virtual int numberOfPhysicalDefinitionsOfType(const clf::Type& type) const;
    virtual int numberOfPhysicalDefinitions() const { return physicalDefinitions_ ? physicalDefinitions_->count() : 0; }
    virtual QString physicalDefinitionsText() const;
    virtual QString edge1DefinitionsText() const;
    virtual QString edge2DefinitionsText() const;
    virtual QString engineeredElementsText() const;
    // The current engine project's defaults; an empty list without one.
    virtual Container<PhysicalDefinition>* defaultPhysicalDefinitions() const;
    virtual QString physicalDefinitionNames() const;
    virtual const Container<PhysicalDefinition>* physicalDefinitionsConst() const { return physicalDefinitions_; }

    // ---- geometry queries
    virtual Zone* solidAbove() const;

    // ---- display
    virtual void refreshDisplay();
    virtual void updateColor();
    virtual void updateSupportDisplay();
    virtual void updateLoadDisplay();
    // Takes the source's spacings, support, adequacy, direction, definitions
    // and the values of the attached loads both zones have; with
    // keepFirstPropertySource, a later source is only compared and a
    // difference marks the zone. None writes "NULL Pointer Exception".
    virtual void copyFrom(Zone* source);
    // Every definition removed; the lines' and facets' colour lists emptied.
    virtual void clearPhysicalDefinitions();
    // The boundary of this solid joining the two points, either way; throws
    // on a vertex or boundary.
    virtual Zone* adjacent1DZone(const geometry::Point& a, const geometry::Point& b) const;
    virtual bool isAdjacentBody(const clf::Object* object) const;
    // A boundary adjacent to this zone and the other (and to third, when
    // given), in this zone's order, then the other's.
    virtual bool sharedBoundary(const Zone* other, const clf::Object* third, Zone** found) const;
    // The support types taken away from the full choice list; empty leaves all.
    virtual QStringList supportTypeChoices() const { return QStringList(); }
    virtual bool adequacy() const { return adequacy_; }
    virtual void setAdequacy(bool adequacy) { adequacy_ = adequacy; }
    virtual int variableMask(bool flag) const;
    virtual int freeVariableMask() const { return 0; }
    virtual int symmetryVariableMask() const { return 0; }
    virtual int simpleVariableMask() const { return 0; }
    virtual double measure() const;
    virtual void createRegion();
    virtual bool needsNodes() const { return true; }
    virtual void setLoadingType(const QString& value) { Q_UNUSED(value) }
    virtual QString loadingTypeText() const;
    virtual void setAdequacyText(const QString& value) { Q_UNUSED(value) }
    virtual QString adequacyText() const;
    virtual int numberOfRegionPoints() const { return 0; }
    virtual int numberOfConnectionsReported() const { return 0; }
    virtual int numberOfPotentialConnections() const { return 0; }
    // 0 assign, 1 held already, 2 refused for an edge list, 4 ask whether to
    // replace or add; message is filled for 1 and 4.
    virtual int assignMaterial(PhysicalDefinition* definition, QString& message, int mode);
    virtual QString materialsLink() const;
    virtual QString loadsLink() const;
    virtual void scaleFactorChanged() {}
    virtual bool usesEdgeDefinitions(int* splitIndex = nullptr) const;
    virtual bool showsMaterials() const;
    virtual bool showsEdgeDefinitions() const;
    virtual QStringList flowBoundaryChoices() const { return QStringList(); }
    virtual int initDefault0D();
    virtual int initDefault1D();
    virtual int initDefault2D();
    virtual void initDefault3D();
    virtual int numberOfLoads() const { return loads_ ? loads_->count() : 0; }
    virtual void parentAssigned() {}
    // A new definition whose parent is this zone (not listed).
    virtual PhysicalDefinition* createPhysicalDefinition();
    virtual void setupEdges();
    virtual void clearEdges();
    virtual double defaultViolation() const { return 0.0; }

    // ---- property sources
    Zone* propertySource() const { return propertySource_; }
    bool propertiesAmbiguous() const { return propertiesAmbiguous_; }
    void markPropertiesAmbiguous() { propertiesAmbiguous_ = true; }
    void resetPropertySource();

    // ---- kinds
    int kind() const { return kind_; }
    bool isVertex() const { return regionAll(&clf::Shape::isPoint); }
    bool isBoundary() const { return regionAll(&clf::Shape::isLine); }
    bool isSolid() const { return regionAll(&clf::Shape::isFacet); }
    bool is3D() const { return regionAll(&clf::Shape::isSolid); }
    bool isVertexOrBoundary() const { return isVertex() || isBoundary(); }
    bool isOpeningSolid() const;
    bool hasAdjacentOpening() const;
    bool isSurroundedByOpenings() const;
    void updateKindName();
    void updateBoundaryKindName();
    bool isFree() const { return isFree_; }
    bool isSymmetry() const { return isSymmetry_; }
    bool isSimple() const { return isSimple_; }
    bool onFreeBoundary() const { return onFreeBoundary_; }

    // ---- support
    clf::BaseSupport* support() const { return support_; }
    void setSupportTypeIndex(int code);
    int supportTypeIndex() const;
    // "Customized" opens the support dialog, then redraws the support.
    void supportTypeAction(const QString& text);
    // Edge 1 or 2: "Top"/"Bottom", "Right"/"Left", or "Top/Right"/"Bottom/Left"
    // while zones of both orientations are selected.
    QString edgeLabel(int edge) const;
    // The normal points away from the first adjacent solid; negated for the
    // writer unless the boundary has exactly one adjacent body.
    void drawSupportSymbol(clf::StraightLine* line, clf::FileWriter* writer);

    // ---- geometry
    // Vertices only; others throw "Zone::x must be used for 0D zones only".
    double x() const;
    double y() const;
    void edgeOrientation(bool& horizontal, bool& reversed) const;
    bool isSolidAbove() const;
    // Into the first adjacent solid; zero without a straight line.
    geometry::Vector inwardNormal() const;
    // Some adjacent solid's spacing makes this boundary's x spacing coarser
    // than 0.55 × √(sx × sy).
    bool hasCoarseBoundarySpacing() const;
    double xSpacing() const;
    double ySpacing() const;
    void setXSpacing(double value);
    void setYSpacing(double value);

    // ---- adjacency
    BaseContainer<clf::Part>* adjacentBodies() const { return adjacentBodies_; }
    // Appended; a boundary is then named again.
    void addAdjacentBody(Zone* zone);
    void removeAdjacentBody(Zone* zone);
    void clearAdjacentBodies();

    // ---- texts and values
    QString assignedCountText(int count) const;
    int loadingDirection() const { return loadingDirection_; }
    void setLoadingDirection(int code) { loadingDirection_ = code; }
    QString loadingDirectionText() const;
    // Exact texts only.
    void setLoadingDirectionText(const QString& text);
    int flowBoundaryType() const { return flowBoundaryType_; }
    void setFlowBoundaryType(int code) { flowBoundaryType_ = code; }
    QString flowBoundaryTypeText() const;
    bool setFlowBoundaryTypeText(const QString& text);
    double flowConstBoundary() const { return flowConstBoundary_; }
    // Unless the type is 3 ("Const").
    bool isFlowConstBoundaryReadOnly() const { return flowBoundaryType_ != 3; }
    void setFlowConstBoundary(double value) { flowConstBoundary_ = value; }
    // 0 without a definition.
    int definitionSupportKind() const;
    int definitionSupportCount() const;
    void setSupportChoice(int value) { supportChoice_ = value; }
    int supportChoice() const { return supportChoice_; }

    // ---- region
    Object* region() override;
    const Object* region() const override;
    clf::BaseRegion* baseRegion() const { return region_; }
    // Takes the region (the old one is destroyed, emptied first).
    void setRegion(clf::BaseRegion* region);
    // The region's shapes in entry order.
    std::vector<clf::Shape*> regionShapes() const;
    clf::Shape* regionShape() override;
    clf::Shape* shape() override { return regionShape(); }
    so::Base* pickSceneObject() override;
    void highlight() override;
    void unhighlight() override;
    void showVisual() override;
    void hideVisual() override;
    int selectionMultiplicity() const override { return selectionMultiplicity_; }
    // The class's type named after the kind, so that vertices, boundaries and
    // solids are selected as separate kinds.
    clf::Type selectionTypeId() const override;

    void prepareRead() override;
    void prepareReadAll() override;
    void initAfterRead() override;
    void initAfterReadAll() override;

protected:
    void parentChanged() override;

private:
    bool regionAll(bool (clf::Shape::*test)() const) const;
    // Step 1 of copyFrom: copy, or with a first source kept, compare.
    void copyPlainProperties(const Zone& source);
    void copyDefinitions(const Zone& source);
    static void forgetAmbiguousZone(Zone* zone);
    // The zones among the sub-parts, every container in order.
    std::vector<Zone*> subZones() const;
    // Makes the region unless there is one, and puts it last among the children.
    void ensureRegionLast();
    // The support is a child element, before the region, only while it
    // restrains something: a zone with a free support writes as it always has.
    void placeSupportChild(bool written);
    const clf::Polygon* firstPolygonOf(const clf::Part* part) const;
    const clf::StraightLine* straightLine() const;
    bool counts(const AttachedLoad* load) const;
    // The load's arrow as a marker of the shape in the colour, moved by offset.
    static void placeLoadMarker(clf::Shape* shape, AttachedLoad* load, const clf::Color& color,
                                const geometry::Vector& offset);
    static QString zoneLine(const Zone* zone);

    bool propertiesAmbiguous_ = false;
    Zone* propertySource_ = nullptr;
    clf::BaseRegion* region_ = nullptr;
    double violation_ = 0.0;
    Container<AttachedLoad>* loads_ = nullptr;
    int loadingDirection_ = 2;
    BaseContainer<PhysicalDefinition>* leftSideDefinitions_ = nullptr;
    BaseContainer<PhysicalDefinition>* rightSideDefinitions_ = nullptr;
    BaseContainer<PhysicalDefinition>* engineeredList_ = nullptr;
    clf::BaseSupport* support_ = nullptr;
    Container<PhysicalDefinition>* physicalDefinitions_ = nullptr;
    BaseContainer<clf::Part>* adjacentBodies_ = nullptr;
    int selectionMultiplicity_ = 1;
    // Until its shapes name it, a zone answers "Solid", as it did before it
    // was classified (load labels rely on it).
    QString kindName_ = QStringLiteral("Solid");
    bool onFreeBoundary_ = false;
    bool isFree_ = false;
    bool isSymmetry_ = false;
    bool isSimple_ = false;
    int kind_ = 0;
    bool adequacy_ = false;
    unsigned int zoneCounter_ = 0;
    int supportChoice_ = 0;
    int flowBoundaryType_ = 3;
    double flowConstBoundary_ = 20.0;
};

} // namespace eng
