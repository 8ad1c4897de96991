#pragma once

#include "lo/DrawSettings.h"
#include "lo/Zone.h"

#include "ult/Project.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace eng {
class ZoneBuilder;
}
namespace ult {
class CalculationPoint;
}

namespace lo {

class EvolvingNodeList;
class Node;
class PhysicalDefinition;
class Scenario;

// The project of the layout-optimisation layer: the limit-analysis project
// with the nodal density of an analysis (a preset, the target number of
// nodes and the scale factor on the baseline nodal spacing, kept consistent
// through the zones' measures), the options of the ground structure, and a
// copy of the program's snap and grid options written with the file. Its
// zones are parts; its load cases are scenarios.
class Project : public ult::Project {
    Q_OBJECT
    CLF_OBJECT_CLASS(Project)

public:
    // The type with which the matrix sets up every problem (ult::problemType).
    explicit Project(int problemType);
    explicit Project(clf::PrototypeTag tag);
    // Unlocks first, so that the zones drop their ground structures.
    ~Project() override;

    static void declareAttributes();
    static Project* current();

    // ---- process-wide values
    // The presets in the order of the choice list: "Coarse" 250, "Medium"
    // 500, "Fine" 1000, "Very Fine" 2000, "Custom" 100.
    static const std::vector<std::pair<QString, unsigned int>>& nodalDensityPresets();
    static QStringList nodalDensityNames();
    // Above this target the zones take every potential connection at once.
    static constexpr unsigned int adaptiveNodeLimit = 500;
    // The node spacing of a solve is at most this many times the slab's
    // narrower side, whatever its target. Spaced far wider, a strip's grid
    // holds its edges' rows alone, and the best mechanism their lines allow
    // is the pyramid of its diagonals, 1.5 times the one-way span; at ten
    // widths a strip of 3 km gave no answer in 300 s.
    static constexpr double maximumSpacingRatio = 5.0;
    // The collinear link filter; outlives the project that set it.
    static bool filterLinks();
    static void setFilterLinks(bool filter);
    // Whether node grids in solids are centred (grid fraction 0.5; 1.0
    // when not). Every new project centres them again.
    static bool centralizeGridInSolids();
    static void setCentralizeGridInSolids(bool centralize);

    // ---- nodal density
    unsigned int refinement() const { return refinement_; }
    // Stores the target; in target mode the scale factor follows.
    void setRefinement(const unsigned int& target);
    // Notes a text read for the target number of nodes that is no valid
    // target (a null text clears the note) and prints why; a project with
    // such a note refuses to solve.
    void refuseRefinement(const QString& text);
    // The "Target Number" editor: switches to target mode. A target that
    // is not above 0 changes nothing.
    void setTargetNumber(const int& target);
    double globalMultiplier() const { return globalMultiplier_; }
    // Stores the scale factor; in scale mode the target follows.
    void setGlobalMultiplier(const double& multiplier);
    // The "Scale Factor" shown: brought up to date first unless locked.
    // The scale factor the solve takes: the target's, or the least that keeps
    // a thin strip's spacing within maximumSpacingRatio times its width.
    double nodalScaleFactor();
    // 1 / (maximumSpacingRatio · the slab's least width, a bent strip's mean
    // width); 0 without an outline.
    double narrowestMultiplier() const;
    // The "Scale Factor" editor: switches to scale mode. A factor that is
    // not a finite number above 0 changes nothing.
    void setNodalScaleFactor(const double& multiplier);
    // Recomputes whichever of the two follows from the other.
    void updateNodalScale();
    bool setViaNumPoints() const { return setViaNumPoints_; }
    // The first preset whose target is the project's; "Custom" when none.
    QString nodalDensity() const;
    // Stores the preset's target (an unknown name changes nothing) and has
    // the main form refresh its explorers.
    void setNodalDensity(const QString& name);

    // ---- options of the ground structure
    virtual bool setUseGCD(const bool& use);
    virtual bool useGCD() const { return useGCD_; }
    double simplificationFactor() const { return simplificationFactor_; }
    void setSimplificationFactor(const double& value) { simplificationFactor_ = value; }
    bool adaptiveConnectionAdding() const { return adaptiveConnectionAdding_; }
    void setAdaptiveConnectionAdding(const bool& adaptive) { adaptiveConnectionAdding_ = adaptive; }
    bool useAdaptiveConnectionAdding() const override;

    // ---- snap and grid options
    const DrawSettings& drawSettings() const { return drawSettings_; }
    // Program → project.
    virtual void loadDrawSettings();
    // Project → program, then the drawing viewer re-applies them.
    virtual void saveDrawSettings();
    // The program's options to factory values, then into the project.
    virtual void resetDrawSettings();

    // ---- model
    // A node on the point; without one the node makes its own.
    virtual Node* createNode(ult::CalculationPoint* point);
    // The same, for the point when the owner is a limit-analysis calculation point.
    clf::Node* createNode(clf::Object* owner, bool flag) override;
    // The first default definition of this layer whose material has exactly this name.
    virtual PhysicalDefinition* physicalDefinitionByMaterialName(const QString& name) const;
    bool isPhysicalDefinitionNameUnused(const QString& name) const;
    Zone* createZone() override;
    ult::LoadCase* createLoadCase() override;
    virtual eng::ZoneBuilder* createZoneBuilder();
    // The drawing's shapes through the import dialog into zones and
    // construction lines; true also when the dialog is cancelled.
    bool convertDxf(const std::any& entities) override;
    // The properties a drawing's layer names spell out ("SUPPORT_Z",
    // "RESOLUTION_X_0.25", "FZ_-10", ...), in order, onto the zone.
    virtual void applyLayerProperties(eng::Zone* zone, const QStringList& layerNames);
    virtual unsigned int zoneCount() const;
    bool hasFewerThanTwoZones() const override { return zoneCount() < 2; }
    // Every scenario on the set at this index goes back to set 0. Always false.
    virtual bool clearPartialFactorSet(int index);
    // The set index of every scenario in load-case order.
    virtual QList<int> partialFactorSetsInUse() const;
    virtual bool offersFreeBodyDiagrams() const { return true; }
    virtual double evolutionStepFactor() const { return 1.0; }
    double referenceArea() const { return referenceArea_; }

    // ---- adjacency and evolving geometry (ProjectAdjacency.cpp, ProjectEvolution.cpp)
    // Each end vertex of every internal boundary to the other; a vertex
    // keeps the partner of the first boundary that names it.
    eng::ZoneAdjacency zoneAdjacency() const override;
    // The area the connections' movements sweep across the free boundaries
    // of the solids that are not all material, times the step factor:
    // the inward part (negative) into *feedIn, the outward into *feedOut
    // (either may be null); answers their sum. Moves nothing.
    virtual double measureFeeds(double stepFactor, double* feedIn, double* feedOut);
    // The summed |area| of the solids that are not all material.
    virtual double totalSolidArea();
    // Unlocks the project after an evolving pass.
    void clearBetweenPasses() override;
    // One evolution step between evolving passes: the vertices next to
    // evolving boundaries follow what the connections along them ask, the
    // outer boundaries are linked and repaired, and the area report is
    // written. True when a point moved. Throws clf::Exception when the free
    // boundaries do not make one chain.
    bool evolveGeometry() override;
    // Moves the vertex points of the recorded nodes by the mean of their
    // edges' movements; records elsewhere (and every move, when the moves
    // would break a solid or put a vertex on another) go to the
    // not-evolved map. True when a point moved.
    virtual bool evolveNodes(EvolvingNodeList& nodes);

    // ---- text exports and the mechanism drawing (ProjectExports.cpp)
    // A header, one block per boundary and solid zone, an end line; throws
    // clf::Exception 1025 or 1026, the target then left as it was.
    void exportLPVariables(const QString& fileName) override;
    // One heading per zone and one line per connection; a file that cannot
    // be written is named in one output line.
    void dumpZones(const QString& fileName) override;
    // The boundary lines and, with the solution, the mechanism lines and the
    // nodes of the boundary and solid zones; a failure is shown.
    void exportDrawing(int type, const QString& fileName, bool withSolution = false) override;

    void setSolutionTolerance(double value) override { solutionTolerance_ = value; }
    double solutionTolerance() const override { return solutionTolerance_; }
    void setAutomaticAdequacyOnLoad(bool on) override { automaticAdequacyOnLoad_ = on; }
    bool automaticAdequacyOnLoad() const override { return automaticAdequacyOnLoad_; }

    // ---- document
    // A file of the sibling application goes to openForeignFile.
    bool open(const QString& fileName) override;
    // Project files of the sibling application: none can be read here.
    virtual bool openForeignFile(const QString& fileName);
    // The solver's results go before the base unlocks.
    void unlock() override;
    // Redraws the zones in their definitions' colours, after a read too.
    void updateViewer() override;
    // The nodal scale into the process-wide spacing factor, then the base.
    bool prepareZones() override;

    QDomElement writeXml(QDomDocument& document, QDomElement element, bool useGivenElement) override;
    bool readXml(const QDomElement& element, bool reportUnrecognised) override;
    bool readAttributes() override;
    void applyPropertyOverrides() override;
    bool prepareWriteAll() override;
    void prepareReadAll() override;
    void initAfterReadAll() override;
    void finishAfterReadAll() override;

private:
    void deleteDefaultPhysicalDefinitions();
    std::vector<Scenario*> scenarios() const;

    clf::ClassLevel level_{QStringLiteral("lo::Project")};
    DrawSettings drawSettings_;
    double referenceArea_ = 0.0;
    bool useGCD_ = false;
    unsigned int refinement_ = 1;
    QString refusedRefinement_;
    bool setViaNumPoints_ = true;
    double globalMultiplier_ = 1.0;
    double simplificationFactor_ = 0.0;
    bool adaptiveConnectionAdding_ = true;
    double solutionTolerance_ = 1.0;
    bool automaticAdequacyOnLoad_ = true;
    bool defaultSetsDropped_ = false;
};

} // namespace lo
