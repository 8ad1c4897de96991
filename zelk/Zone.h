#pragma once

#include "dlo/Zone.h"

#include <vector>

namespace eng {
class Load;
}
namespace mpl {
class ProblemFactors;
}

namespace zelk {

class Scenario;

// A vertex, boundary or solid of a slab: the DLO zone with the slab's
// supports (Free, Symmetry, Simple, Fixed and Partially Fixed outside,
// Free and Knife-Edge inside, lift-off and the strength ratio), the
// product's vover lines as its ground structure, the masks that give those
// their variables, and the loads and factor tables a solve makes for it.
class Zone : public dlo::Zone
{
    CLF_OBJECT_CLASS_WITH_LEVEL(Zone)

public:
    // A load the project makes for the zone while it prepares a solve: the
    // load (owned by the zone), its scenario and its factored value.
    struct GeneratedLoad {
        eng::Load* load = nullptr;
        Scenario* scenario = nullptr;
        double value = 0.0;
    };

    // Adequacy on, lift-off off, strength ratio 0.5.
    explicit Zone(eng::PhysicalDefinition* definition = nullptr);
    explicit Zone(clf::PrototypeTag tag);
    Zone(const Zone&) = delete;
    // Deletes the generated loads and factor tables no reset has deleted.
    ~Zone() override;

    static void declareAttributes();
    static QString tr(const char* text);

    // The largest |rotation| of the vover lines of the current solution,
    // which scales the mechanism's drawing; the project sets it to 0 before
    // the zones update it.
    static double largestRotation() { return largestRotation_; }
    static void setLargestRotation(double value) { largestRotation_ = value; }

    // ---- the product's operations
    // All three vover-line variables: 28.
    virtual int variableMask() const;
    // Raises the largest rotation to the |rotation| of its vover lines; free
    // zones, and lines whose common zone is free, count 0.
    virtual void updateMaxRotation();
    // The slab weight measured from the line between the nodes (on a
    // boundary, in the solid above and along its connection); 0 when there
    // is none.
    virtual double lineWeight(lo::Node* start, lo::Node* end);

    bool supportLiftOff() const { return supportLiftOff_; }
    void setSupportLiftOff(const bool& liftOff) { supportLiftOff_ = liftOff; }
    double supportStrengthRatio() const { return supportStrengthRatio_; }
    // A negative ratio, or one that is no defined number, is refused with a
    // console line naming the zone; the ratio stays.
    void setSupportStrengthRatio(const double& ratio);
    bool fixedMasonryShear() const { return fixedMasonryShear_; }
    // The dissipated energy of its vover lines.
    double simplifiedResultContribution() const;

    // The zone takes the load.
    void addGeneratedLoad(eng::Load* load, Scenario* scenario, double value);
    const std::vector<GeneratedLoad>& generatedLoads() const { return generatedLoads_; }
    // The zone takes the table.
    void addProblemFactors(mpl::ProblemFactors* factors);
    const std::vector<mpl::ProblemFactors*>& problemFactors() const { return problemFactors_; }

    // ---- part and engine zone
    // The current scenario's mechanism scale 1.0; the deformation only
    // without simplification.
    void viewDeformation() override;
    // Nothing to identify in an opening.
    void identifySolids() override;
    // The materials' capacities and factors first; then a Simple zone
    // holding masonry shear is marked, any other zone unmarked.
    void classifyKind() override;
    void reset() override;
    // The support's name, with the lift-off or the strength ratio.
    QString supportTypeText() const override;
    // The support-type names a zone does not offer.
    QStringList supportTypeChoices() const override;
    // The support-type names it offers, in the choice list's order.
    QStringList offeredSupportTypes() const;
    // A solid's definitions decide whether its edges lie between two solids
    // (an opening beside makes an outer edge): an edge they make internal
    // with a support it does not offer there is made Free, as the drawing
    // edits make such an edge.
    void addPhysicalDefinition(eng::PhysicalDefinition* definition) override;
    void removePhysicalDefinition(eng::PhysicalDefinition* definition) override;
    void clearPhysicalDefinitions() override;
    int variableMask(bool flag) const override;
    int freeVariableMask() const override;
    int symmetryVariableMask() const override;
    // 28 with lift-off or masonry shear, else 8.
    int simpleVariableMask() const override;
    // 1 held already, 2 an opening outside a solid, 3 replace the one held,
    // 0 assign; the mode is not read.
    int assignMaterial(eng::PhysicalDefinition* definition, QString& message, int mode) override;

    // ---- layout and DLO zone
    lo::Connection* createConnection(lo::PotentialConnection* potential) override;
    // Null, with an internal error, for nodes that are not product nodes.
    lo::Connection* createConnection(lo::Node* start, lo::Node* end) override;
    lo::PotentialConnection* createPotentialConnection(lo::Node* start, lo::Node* end) override;
    // Three equality rows: both in-plane rotations and the displacement.
    void initCalculationPoint(ult::CalculationPoint* point) override;
    double selfWeightFactor() const override { return 1.0; }
    // The product's list, taking the vector.
    dlo::LineContactList* createLineContactList(std::vector<dlo::LineContact*>* lineContacts) override;
    // Appends, to what the engine layers gave, the moment and torque per
    // unit length, the moment, the torque and the two equilibrium terms:
    // the solid passes the torque as its normal value and the moment as
    // its shear value.
    dlo::EdgeActionValues addEdgeActions(dlo::EdgeActionValues values, dlo::LineContact* contact, double& normal,
                                         double& shear, double& normalPerLength, double& shearPerLength,
                                         double& moment, double& horizontal, double& vertical) override;
    // Their six columns, in the same order.
    dlo::EdgeActionColumns addEdgeActionColumns(dlo::EdgeActionColumns columns) override;

private:
    bool isFreeOrCommonZoneFree(const lo::Connection& connection) const;
    void freeInternalEdgesWithSupportsNotOffered();
    void deleteGenerated();

    static double largestRotation_;

    std::vector<GeneratedLoad> generatedLoads_;
    std::vector<mpl::ProblemFactors*> problemFactors_;
    bool supportLiftOff_ = false;
    double supportStrengthRatio_ = 0.5;
    bool fixedMasonryShear_ = false;
};

} // namespace zelk
