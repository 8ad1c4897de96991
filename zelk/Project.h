#pragma once

#include "zelk/Node.h"
#include "zelk/PhysicalDefinition.h"
#include "zelk/Zone.h"

#include "dlo/Project.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace eng {
class LineLoad;
class PointLoad;
} // namespace eng
namespace geometry {
class Point;
}

namespace zelk {

class Scenario;

// The slab document: the DLO project with the project details, the
// product's file identity (root tag, the versions that read its files, the
// old tags it converts), its factories, the default load definitions of a
// file read without any, the loads of every scenario distributed onto the
// solids before a solve (LoadDistribution.cpp), the checks before a solve
// (ProjectChecks.cpp), and the mechanism's display scale after one
// (ProjectDisplay.cpp). What it asks of the main window goes through
// ProjectHooks.
class Project : public dlo::Project {
    CLF_OBJECT_CLASS(Project)

public:
    // The product's entries of the readable-by list after the current tag.
    static const QStringList& supportedFileTags();

    // Problem kind 4, the current file tag, the converter (rule flags 0,
    // owned by the project; the report content stays empty), hatch width 0.3
    // (not stored), the default structural definitions, and no violators
    // added after the refine step.
    Project();
    explicit Project(clf::PrototypeTag tag);
    Project(const Project&) = delete;
    ~Project() override;

    static void declareAttributes();
    static QString tr(const char* text);
    // The application's current project when it is a product project.
    static Project* current();

    // ---- factories
    Node* createNode(ult::CalculationPoint* point) override;
    using dlo::Project::createNode;
    // A zone without definition, appended to the parts.
    Zone* createZone() override;
    // Not yet added to the project.
    ult::LoadCase* createLoadCase() override;
    // "New Structural Definition n" with the smallest unused n from 1.
    virtual QString newPhysicalDefinitionName() const;
    // Null when the definition found is not a product one.
    PhysicalDefinition* physicalDefinitionByMaterialName(const QString& name) const override;

    // ---- file identity
    void registerSupportedVersions() override;
    // Marks the four old tags for conversion with their rule flags; accepts
    // every file.
    bool acceptFileTag(const QDomElement& root, const QString& fileName) override;
    // The converter's rule flags; 0 without a converter.
    int converterFlags() const;
    // Flag 4: the file read was old enough for the project to complete its loads.
    bool hasCompletionFlag() const;

    // ---- queries and display
    bool hasMasonryMaterial() const override;
    // Product solids first, then the other product zones, each in part order.
    void forEachZone(ZoneAction action) override;
    using dlo::Project::forEachZone;
    bool offersFreeBodyDiagrams() const override { return false; }
    bool useAdaptiveConnectionAdding() const override { return false; }
    // Not locked while the deformation slider is away from 0.
    bool isEditLocked() const override;
    // Only while the current project holds a solution.
    void viewDeformation(const double* scale) override;
    void unlock() override;
    // The slider: scales the current load case's solids to
    // f = (min(e, 1e10) − 1)·s + 1, e the scale at which the largest
    // displacement is a fifth of the smaller plan size.
    void showDeformation(double sliderFactor) override;
    void readSolution() override;
    // The checks of the potential vover lines, with the nodes' term values
    // and the solids' loads taken once before them (CheckSnapshot).
    double computeMaxViolation(eng::Iteration* iteration) override;
    void collectViolators(eng::Iteration* iteration) override;
    void postProcessCurrentLoadCase() override;
    // Unchanged without simplification; else the zones' contributions.
    double adjustResult(double value) override;
    FlooredWork flooredWork(ult::LoadCase& loadCase) override;
    bool lowerCapacityFloor() override;
    void resetCapacityFloor() override;
    void restoreAfterUndo() override;

    // ---- load distribution (LoadDistribution.cpp)
    // Work row forgotten, the solids' loading functions rebuilt from the
    // scenarios' factored loads, then the inherited preparation.
    bool prepareZones() override;
    virtual void distributeScenarioLoads();
    virtual void distributeLineLoad(const geometry::Point& first, const geometry::Point& second,
                                    Scenario* scenario, double value, bool adequacy, const QString& name);
    virtual void distributePointLoad(const geometry::Point& position, Scenario* scenario, double value,
                                     bool adequacy);
    virtual void createLoadingFunctions();

    // ---- checks before a solve (ProjectChecks.cpp)
    void checkModel(clf::DiagnosticList& list) override;
    void listZonesWithoutMaterial(clf::DiagnosticList& list) override;
    // False, with every load bound to its definition again, when loads of
    // different scenarios bound to definitions of the same name differ.
    virtual bool checkLoadConsistency();
    virtual QStringList loadCasesWithoutLoads();
    virtual QStringList loadCasesWithoutAdequacyLoad();

    // ---- object
    void initAfterReadAll() override;
    QDomElement writeXml(QDomDocument& document, QDomElement element, bool useGivenElement) override;
    bool readXml(const QDomElement& element, bool reportUnrecognised) override;
    bool readAttributes() override;
    void applyPropertyOverrides() override;

    // The product's zones among a project's parts, in order.
    static std::vector<Zone*> productZones(const clf::Project* project);

private:
    std::vector<Zone*> productZones() const { return productZones(this); }
    std::vector<Zone*> productSolids() const;
    void updateLargestRotation();
    void addDefaultLoadDefinitions();
    void completeLoadsOfOldFile();
    void distributeOpeningPressure(Zone* opening, Scenario* scenario, double value, bool adequacy);
    void addStructuralDefinitionErrors(clf::DiagnosticList& list);
    // Solids whose corners do not lie at one height, naming a corner off it.
    void addPlaneErrors(clf::DiagnosticList& list);
    // Boundaries between two solids with a support the window does not offer there.
    void addInternalBoundarySupportErrors(clf::DiagnosticList& list);
    // A masonry stress grid in use that cannot be used or does not cover its solids.
    void addStressGridErrors(clf::DiagnosticList& list);
    // Strengths (the solids' moment capacities, Partially Fixed edges'
    // moments) further apart than the optimiser resolves.
    void addCapacityContrastErrors(clf::DiagnosticList& list);
    // The largest moment capacity of the definitions on the solids, whose
    // share sets the least capacity a definition solves with.
    double largestSolidCapacity() const;
    void addPartialFactorErrors(clf::DiagnosticList& list);
    // Load definitions whose value is no number, or 0 under an adequacy load.
    void addLoadDefinitionErrors(clf::DiagnosticList& list);
    // Pushes every load definition's value, name and category into the
    // loads bound to it.
    void applyLoadDefinitions();
    // Whether a load of any scenario bound to info is an adequacy load.
    bool drivesAdequacyLoad(const eng::LoadInfo& info);
    void addSelfWeightFindings(clf::DiagnosticList& list);
    // Scenarios whose answer, judged from the largest moment capacity, the
    // adequacy loads and the slab's extent, no number can hold.
    void addAnswerRangeErrors(clf::DiagnosticList& list);

    clf::ClassLevel level_{QStringLiteral("zelk::Project")};
};

} // namespace zelk
