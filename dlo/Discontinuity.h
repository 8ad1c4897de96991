#pragma once

#include "lo/Connection.h"

#include <vector>

namespace clf {
class Transformation;
}

namespace eng {
class AttachedLoad;
}

namespace dlo {

class Node;
class Zone;

// A connection of the DLO programme: a potential vover line between two
// nodes. It owns the programme variables of its terms, chooses the pairs
// of calculation points they are written between (its own points and the
// nodes' extra points) and measures and updates itself through its zone's
// definitions. The terms themselves come from the product's addTerms.
// Abstract, as lo::Connection; it lives only in DLO zones.
class Discontinuity : public lo::Connection
{
    CLF_OBJECT_CLASS_WITH_LEVEL(Discontinuity)

public:
    using LoadTable = std::vector<eng::AttachedLoad*>;

    Discontinuity(lo::Node* start = nullptr, lo::Node* end = nullptr);
    explicit Discontinuity(lo::PotentialConnection* potential);
    explicit Discontinuity(clf::PrototypeTag tag);
    ~Discontinuity() override;

    static void declareAttributes();

    // ---- the layer's operations
    virtual void reservedHook() {}
    using lo::Connection::reservedHook;
    // Ties the discontinuities of the adjacent solids along a boundary to
    // this one; either may be null.
    virtual void linkConnections(Discontinuity* first, Discontinuity* second)
    {
        Q_UNUSED(first) Q_UNUSED(second)
    }
    // Rigid-body motions from the solved variables, owned by the caller.
    virtual clf::Transformation* transformation() { return nullptr; }
    virtual clf::Transformation* discontinuityTransformation() { return nullptr; }
    virtual clf::Transformation* potentialTransformation() { return nullptr; }
    // Chooses the pair of points for the end-point type (1 own points,
    // 2 both extra points, 3 start extra to end, 4 start to end extra) and
    // calls addTerms with them.
    virtual bool addTermsForEnds(int type, bool* zoneFree, bool* symmetry, bool* common, const LoadTable* tableA,
                                 const LoadTable* tableB, Zone* zone, double* sideSign);
    // Writes the terms between the two points; nothing here. zoneFree is
    // shared by every call of one addToProblem.
    virtual bool addTerms(int* type, ult::CalculationPoint* first, ult::CalculationPoint* second, bool* writeFirst,
                          bool* writeSecond, bool* zoneFree, bool* symmetry, bool* common, const LoadTable* tableA,
                          const LoadTable* tableB, Zone* zone, double* sideSign);
    virtual ult::CalculationPoint* startExtraPoint();
    virtual const ult::CalculationPoint* startExtraPoint() const;
    virtual ult::CalculationPoint* endExtraPoint();
    virtual const ult::CalculationPoint* endExtraPoint() const;
    // The parent's free flag.
    virtual bool zoneFlag() const;
    // Makes the variable sets in the parent zone; the product replaces it.
    virtual void createVariables();

    mpl::Variable* secondVariable(int type) const;
    lo::ConnectionVariables& secondVariableSet() { return secondVariables_; }
    // The parent as a DLO zone, null when it is none.
    Zone* dloZone();
    const Zone* dloZone() const;

    // ---- connection
    bool addToProblem() override;
    double violation() override;
    bool updateLP() override;
    void removeVariables() override;
    bool hasCommonZone() const override;
    lo::Intersection* intersect(const lo::Connection* other) const override;

protected:
    void parentChanged() override;

private:
    lo::ConnectionVariables secondVariables_;
};

} // namespace dlo
