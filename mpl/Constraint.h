#pragma once

#include "clfbase/SlotPool.h"

#include <string>
#include <vector>

namespace mpl {

class Problem;

// One row of a matrix: 'G' (value >= rhs), 'L' (value <= rhs), 'E' (value = rhs)
// or 'N' (the objective row), with its activity and dual value per problem.
class Constraint {
public:
    // State values: the back-ends test 1 and 2 by equality and 4 as a bit.
    enum State { InStep = 0, MarkedForRemoval = 1, RhsChanged = 2, InactiveSomewhere = 4 };

    // A programme's rows are made by the ten thousand: slots of the pool.
    static void* operator new(std::size_t size) { return clf::SlotPool::allocate(size); }
    static void operator delete(void* slot, std::size_t size) noexcept { clf::SlotPool::release(slot, size); }

    explicit Constraint(bool active = true);
    Constraint(char type, double rhs, int index, int state, bool active);
    virtual ~Constraint();
    // A row is referred to by the coefficients of its columns: never copied.
    Constraint(const Constraint&) = delete;
    Constraint& operator=(const Constraint&) = delete;

    char type() const { return type_; }
    void setType(char type) { type_ = type; }
    double rhs() const { return rhs_; }
    void setRhs(double rhs) { rhs_ = rhs; }
    int index() const { return index_; }
    void setIndex(int index) { index_ = index; }
    int state() const { return state_; }
    void setState(int state) { state_ = state; }
    unsigned int tag() const { return tag_; }
    void setTag(unsigned int tag) { tag_ = tag; }
    bool activeByDefault() const { return activeByDefault_; }
    const std::string& name() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    // An int its maker keeps with the row (a component bit, say); not handed
    // to the back-end.
    int kind() const { return kind_; }
    void setKind(int kind) { kind_ = kind; }
    // The factor, a power of two (1 unless set), by which the back-end
    // multiplies the row when it hands it to the optimiser, coefficients and
    // right-hand side alike; the dual read back is multiplied by it, so that
    // the row's dual keeps its own unit.
    double handOverUnit() const { return handOverUnit_; }
    void setHandOverUnit(double unit) { handOverUnit_ = unit; }
    double rhsHandedOver() const { return rhs_ * handOverUnit_; }
    double dualReadBack(double dual) const { return dual * handOverUnit_; }

    void addProblem(Problem* problem);
    void activate(Problem* problem);
    bool isActive(const Problem* problem) const;
    // Without a problem: the current problem of the current matrix.
    void setDualValue(double value, Problem* problem = nullptr);
    double dualValue(const Problem* problem = nullptr) const;

    // Taken out of its matrix by a solve; the object stays until the matrix is
    // cleared because coefficients of columns still refer to it.
    bool isRemoved() const { return removed_; }
    void markRemoved() { removed_ = true; }

private:
    struct Record {
        Problem* problem;
        bool active;
        double dualValue;
    };
    Record* record(const Problem* problem);
    const Record* record(const Problem* problem) const;
    void registerWithCurrentMatrix();

    char type_ = 0;
    double rhs_ = 0.0;
    int index_ = 0;
    bool activeByDefault_ = true;
    unsigned int tag_ = 0;
    int kind_ = 0;
    double handOverUnit_ = 1.0;
    int state_ = InStep;
    std::vector<Record> records_;
    std::string name_;
    bool removed_ = false;
};

} // namespace mpl
