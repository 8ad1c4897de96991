#pragma once

#include "clfbase/SlotPool.h"

#include <string>
#include <vector>

namespace mpl {

class Coefficient;
class Constraint;
class Factors;
class Problem;

// One column of a matrix: bounds, coefficients and a record per problem.
class Variable {
public:
    // Flag values: 1 (by equality) marked for removal; the others are bits.
    enum Flag { MarkedForRemoval = 1, DoNotRegister = 2, InactiveSomewhere = 4, HasFactoredCoefficients = 8 };
    // Kind values; bit 4 marks a semidefinite column.
    enum Kind { Continuous = 0, Binary = 1, Integer = 2, SemiDefinite = 4 };

    // The column's solution in one problem.
    class Properties {
    public:
        Properties(Problem* problem, bool active) : problem(problem), active(active) {}
        // One per column and problem: slots of the pool, as the columns'.
        static void* operator new(std::size_t size) { return clf::SlotPool::allocate(size); }
        static void operator delete(void* slot, std::size_t size) noexcept { clf::SlotPool::release(slot, size); }
        virtual double value() const { return storedValue; }
        virtual ~Properties();

        Problem* problem;
        bool active;
        double storedValue = 0.0;  // solved value divided by the problem's scale factor
        double reducedCost = 0.0;
    };

    // A programme's columns are made by the ten thousand: slots of the pool.
    static void* operator new(std::size_t size) { return clf::SlotPool::allocate(size); }
    static void operator delete(void* slot, std::size_t size) noexcept { clf::SlotPool::release(slot, size); }

    explicit Variable(bool active = true);
    Variable(double lowerBound, double upperBound, int flags, bool active);
    virtual ~Variable();
    // Owns its coefficients and records: never copied.
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

    virtual void setKind(int kind) { kind_ = kind; }
    virtual void addProblem(Problem* problem);
    virtual void addAllProblems();

    int kind() const { return kind_; }
    bool isSemiDefinite() const { return (kind_ & SemiDefinite) != 0; }
    bool activeByDefault() const { return activeByDefault_; }
    double lowerBound() const { return lowerBound_; }
    void setLowerBound(double bound) { lowerBound_ = bound; }
    double upperBound() const { return upperBound_; }
    void setUpperBound(double bound) { upperBound_ = bound; }
    int flags() const { return flags_; }
    // The matrix marks a column for removal by storing the whole value.
    void setFlags(int flags) { flags_ = flags; }
    unsigned int tag() const { return tag_; }
    void setTag(unsigned int tag) { tag_ = tag; }
    const std::string& name() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    // The unit, a power of two (1 unless set), in which the back-end hands
    // the column to the optimiser: its coefficients and cost times the unit
    // (and each times its row's, Constraint::handOverUnit),
    // its finite bounds over it; the value read back is multiplied by it and
    // the reduced cost divided. The programme, its rows' duals and every
    // reader of the value keep the column's own unit.
    double handOverUnit() const { return handOverUnit_; }
    void setHandOverUnit(double unit) { handOverUnit_ = unit; }
    // A coefficient of the column as handed over, in its row's unit too.
    double handedOver(const Coefficient& coefficient) const;
    // Infinite bounds (1e30 and beyond, as the back-ends write them) stay so.
    double handedOverBound(double bound) const
    {
        return bound > -infiniteBound && bound < infiniteBound ? bound / handOverUnit_ : bound;
    }
    double valueReadBack(double value) const { return value * handOverUnit_; }
    double reducedCostReadBack(double reducedCost) const { return reducedCost / handOverUnit_; }
    static constexpr double infiniteBound = 1e30;

    void activate(Problem* problem);
    void deactivate(Problem* problem);
    bool isActive(const Problem* problem) const;

    // Adds x in the row: nothing for 0; summed into an existing coefficient of
    // the row (then listed as changed, result none); else a new coefficient.
    Coefficient* addCoefficient(Constraint* row, double value, Factors* factors = nullptr, double argument = 0.0);
    const std::vector<Coefficient*>& coefficients() const { return coefficients_; }
    int coefficientCount() const { return static_cast<int>(coefficients_.size()); }
    const std::vector<Coefficient*>& changedCoefficients() const { return changedCoefficients_; }
    int changedCoefficientCount() const { return static_cast<int>(changedCoefficients_.size()); }
    void clearChangedCoefficients() { changedCoefficients_.clear(); }
    // A coefficient whose stored value changed in place: written again to a
    // back-end that already holds the column.
    void markCoefficientChanged(Coefficient* coefficient);
    int newCoefficientCount() const { return newCoefficientCount_; }
    void setNewCoefficientCount(int count) { newCoefficientCount_ = count; }

    // Without a problem: the current problem of the current matrix.
    void setValue(double value, Problem* problem = nullptr);
    double value(const Problem* problem = nullptr) const;
    void setReducedCost(double value, Problem* problem = nullptr);
    double reducedCost(const Problem* problem = nullptr) const;
    Properties* properties(const Problem* problem) const;

protected:
    void addRecord(Properties* record);

private:
    std::vector<Coefficient*> coefficients_;
    std::vector<Coefficient*> changedCoefficients_;
    std::vector<Properties*> records_;
    int kind_ = Continuous;
    bool activeByDefault_ = true;
    double upperBound_ = 0.0;
    double lowerBound_ = 0.0;
    int flags_ = 0;
    int newCoefficientCount_ = 0;
    unsigned int tag_ = 0;
    double handOverUnit_ = 1.0;
    std::string name_;
};

} // namespace mpl
