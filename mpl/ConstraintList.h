#pragma once

#include <vector>

namespace mpl {

class Constraint;

// An ordered list of rows it does not own.
class ConstraintList {
public:
    ConstraintList() { rows_.reserve(3); }
    virtual ~ConstraintList();
    ConstraintList(const ConstraintList&) = default;
    ConstraintList& operator=(const ConstraintList&) = default;

    // Appends the row and answers it; derived lists note where it came from.
    virtual Constraint* add(Constraint* row)
    {
        rows_.push_back(row);
        return row;
    }
    const std::vector<Constraint*>& rows() const { return rows_; }
    int count() const { return static_cast<int>(rows_.size()); }

private:
    std::vector<Constraint*> rows_;
};

} // namespace mpl
