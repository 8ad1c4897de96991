#pragma once

#include "kernelObj/BaseContainer.h"
#include "kernelObj/ClassLevel.h"
#include "shape/Point.h"

namespace mpl {
class Variable;
}

namespace ult {

// A model point carrying free columns of the limit-analysis programme, one
// per bit 16 … 32768 of its mask (bits below 16 and above 32768 make none).
// The columns belong to the matrix; those of a matrix deleted or cleared
// since are forgotten before the list is read or grown.
class ForcePoint : public clf::Point
{
    CLF_OBJECT_CLASS_WITH_HANDED_LEVEL(ForcePoint)

public:
    // At the origin, without columns.
    ForcePoint();
    explicit ForcePoint(clf::PrototypeTag tag);
    ForcePoint(const ForcePoint&) = delete;
    ~ForcePoint() override;

    static void declareAttributes();

    // The columns for the stored mask, appended to those made before.
    virtual void rebuildVariables();
    // Stores the mask and appends one column per column bit, in bit order,
    // bounds ±mpl::infinity, active in every problem, its kind the bit.
    void setXTerms(const int& mask);
    int xTerms() const { return xTerms_; }
    int pointId() const { return id_; }
    void setPointId(const int& id) { id_ = id; }
    // The columns this point made in the live matrix, in creation order.
    BaseContainer<mpl::Variable>* variables();

    clf::XmlIOList* memberList() override { return clf::Point::containers(); }

protected:
private:
    int id_ = 0;
    BaseContainer<mpl::Variable>* variables_ = nullptr;
    int xTerms_ = 0;
    int generation_ = 0;
};

} // namespace ult
