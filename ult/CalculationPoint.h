#pragma once

#include "eng/CalculationPoint.h"

#include <vector>

namespace clf {
class BaseLoad;
}
namespace mpl {
class Constraint;
}

namespace ult {

// A point at which the limit-analysis programme states equilibrium: one
// equality row per component of its mask (bits 1 FX, 2 FY, 4 FZ, 8 MX,
// 16 MY, 32 MZ). After a solve a row's dual value is the point's motion in
// that component, for the problem of the load case last activated. The rows
// belong to the matrix; rows of a matrix that was deleted or cleared since
// count as absent, and the getters then answer the stored values.
class CalculationPoint : public eng::CalculationPoint
{
    CLF_OBJECT_CLASS_WITH_HANDED_LEVEL(CalculationPoint)

public:
    CalculationPoint();
    // Rows are built at once unless the mask is 0 (no call on the matrix).
    CalculationPoint(double x, double y, double z, unsigned int mask);
    explicit CalculationPoint(clf::PrototypeTag tag);
    CalculationPoint(const CalculationPoint&) = delete;
    ~CalculationPoint() override;

    static void declareAttributes();

    // The rows again, for the stored mask.
    virtual void rebuildConstraints();
    // Adds the load's Fx, Fy and Fz to the right-hand sides of the force
    // rows; each call adds them once more.
    virtual void setLoadCaseRhs(const clf::BaseLoad& load);
    // The getter of one component bit; 1e30 for anything else.
    virtual double value(unsigned int component);
    // The row of that component, null when there is none.
    virtual mpl::Constraint* constraint(int component);
    virtual const mpl::Constraint* constraint(int component) const;
    virtual std::vector<mpl::Constraint*>& constraints();
    virtual const std::vector<mpl::Constraint*>& constraints() const;
    // Appends a row to the list; the matrix is not told.
    virtual mpl::Constraint* addConstraint(mpl::Constraint* row);
    // Stores the mask; the rows stay as they are.
    virtual void setXTerms(const int& mask);
    virtual int xTerms() const { return xTerms_; }
    // Drops the list and builds one row per bit of the mask in the live
    // matrix, in increasing bit order.
    virtual void buildConstraints(int mask);

    double valueFX() { return componentValue(0); }
    double valueFY() { return componentValue(1); }
    double valueFZ() { return componentValue(2); }
    double valueMX() { return componentValue(3); }
    double valueMY() { return componentValue(4); }
    double valueMZ() { return componentValue(5); }
    void setValueFX(const double& value) { values_[0] = value; }
    void setValueFY(const double& value) { values_[1] = value; }
    void setValueFZ(const double& value) { values_[2] = value; }
    void setValueMX(const double& value) { values_[3] = value; }
    void setValueMY(const double& value) { values_[4] = value; }
    void setValueMZ(const double& value) { values_[5] = value; }

    // The FX, FY and FZ rows while their bits are set (the vover lines add
    // their terms to them); null otherwise.
    mpl::Constraint* firstTermRow() const { return termRow(1); }
    mpl::Constraint* secondTermRow() const { return termRow(2); }
    mpl::Constraint* thirdTermRow() const { return termRow(4); }
    // Their values in the current problem; 0.0 without the row.
    double firstTermValue() const { return termValue(1); }
    double secondTermValue() const { return termValue(2); }
    double thirdTermValue() const { return termValue(4); }

    void print(QTextStream& stream) const override;
    void show() override;
    clf::XmlIOList* memberList() override { return eng::CalculationPoint::containers(); }

private:
    double componentValue(int index);
    mpl::Constraint* termRow(int component) const;
    double termValue(int component) const;
    // The rows, emptied first when their matrix is gone.
    std::vector<mpl::Constraint*>& liveRows() const;

    int xTerms_ = 0;
    double values_[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    mutable std::vector<mpl::Constraint*> constraints_;
    mutable int generation_ = 0;
};

} // namespace ult
