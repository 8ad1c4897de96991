#pragma once

#include "dlo/Discontinuity.h"

#include <vector>

namespace mpl {
class Variable;
}
namespace ult {
class ConstraintList;
}

namespace zelk {

class Material;
class Zone;

// A member of the slab's ground structure between two nodes of a zone: a
// line along which the programme may let the slab rotate (and, where the
// zone's materials or support allow it, twist and shear). It makes its
// variables from its zone's tables, writes its compatibility, support and
// load terms, hands itself to the zone's materials for their terms, and
// after a solve tells whether it is active and draws itself. It is rebuilt
// for every solve and never stored.
class VoverLine : public dlo::Discontinuity
{
    CLF_OBJECT_CLASS_WITH_LEVEL(VoverLine)

public:
    VoverLine(lo::Node* start, lo::Node* end);
    explicit VoverLine(lo::PotentialConnection* potential = nullptr);
    explicit VoverLine(clf::PrototypeTag tag);
    VoverLine(const VoverLine&) = delete;
    // Deletes its link rows.
    ~VoverLine() override;

    static void declareAttributes();

    // Solved values of its variables (its own set); 0 when absent.
    double rotation() const;
    double torsionalRotation() const;
    double shearDisplacement() const;
    // The resultants along the line: the potential vover line's, less the
    // link rows' duals (moment −(M − d1), torque T − d2, shear V − d3).
    double moment() const;
    double torque() const;
    double shearForce() const;
    // |r (M − d1)| L / (s + L), s the project's simplification factor.
    double dissipatedEnergy() const;
    // The external work of the current scenario along the line from a to b:
    // from the adequacy loads (a) and from the others (b), added to the
    // arrays, which the caller zeroes. Nodes at one place add nothing.
    static void loadTerms(lo::Node* start, lo::Node* end, double (&adequacy)[3], double (&other)[3]);
    // Turns the summed force and x and y moments of the adequacy loads
    // (sums[0]) and of the others (sums[1]) into the line's terms, for the
    // direction (ex, ey) from its start, and adds them to the arrays.
    static void addLoadTerms(const double (&sums)[2][3], double ex, double ey, double (&adequacy)[3],
                             double (&other)[3]);

    ult::ConstraintList* linkRows() const { return linkRows_; }

    // A definition's two plastic columns on this line whose capacities the
    // floor raised, each with the share of its work the raise makes: read
    // from the found mechanism, what the floor adds to the answer.
    struct FlooredTerm {
        const Material* material = nullptr;
        mpl::Variable* sagging = nullptr;
        mpl::Variable* hogging = nullptr;
        double saggingRaise = 0.0;
        double hoggingRaise = 0.0;
    };
    void addFlooredTerm(const FlooredTerm& term) { flooredTerms_.push_back(term); }
    const std::vector<FlooredTerm>& flooredTerms() const { return flooredTerms_; }

    // ---- discontinuity
    // The variables from the zone's tables, replacing the layer's.
    void createVariables() override;
    bool addTerms(int* type, ult::CalculationPoint* first, ult::CalculationPoint* second, bool* writeFirst,
                  bool* writeSecond, bool* zoneFree, bool* symmetry, bool* common, const LoadTable* tableA,
                  const LoadTable* tableB, dlo::Zone* zone, double* sideSign) override;
    // Three 'E' rows: this line's rotation, twist and shear equal the sums
    // of the two lines' second sets.
    void linkConnections(dlo::Discontinuity* first, dlo::Discontinuity* second) override;
    clf::Transformation* transformation() override;
    clf::Transformation* discontinuityTransformation() override;
    clf::Transformation* potentialTransformation() override;

    // ---- connection
    bool isActive(bool commonZoneCounts) const override;
    void buildResultGeometry() override;
    void drawMechanism(clf::FileWriter* writer) override;
    // Null unless the other is a vover line.
    lo::Intersection* intersect(const lo::Connection* other) const override;
    void showActive() override;
    void showInactive() override;

private:
    // M, T and V of a potential vover line between the ends.
    void potentialResultants(double& moment, double& torque, double& shear) const;
    double linkDual(int index) const;
    double valueOf(int bit, bool secondSet) const;
    Zone* productZone() const;
    Zone* commonProductZone() const;
    // The slab turns about a Simple edge without a vover line: the turn is
    // neither drawn nor exported as one (it would read as a hogging line
    // over the support).
    bool turnsAboutSimpleSupport() const;
    clf::Transformation* transformationOf(bool secondSet);

    ult::ConstraintList* linkRows_ = nullptr;
    std::vector<FlooredTerm> flooredTerms_;
};

} // namespace zelk
