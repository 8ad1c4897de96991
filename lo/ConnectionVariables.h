#pragma once

#include <memory>

namespace mpl {
class Constraint;
class Variable;
}

namespace lo {

class ConnectionVariableTable;

// A connection's programme columns and equality rows, one per entry of the
// variable table it was made from, in index order. The arrays are the
// set's; what they point to is the matrix's. The set remembers how many
// entries it made, so a lookup through a table that has grown since (a
// zone reclassified while its connections live) answers null instead of
// reading past the arrays.
class ConnectionVariables {
public:
    // Kind 1: columns; 2: rows; 3: both, each column with coefficient 1.0 in
    // its own row. Any other kind makes nothing.
    enum Kind { Columns = 1, Rows = 2, ColumnsAndRows = 3 };
    // Which objects markForRemoval marks.
    enum Which { MarkVariables = 1, MarkRows = 2 };

    ConnectionVariables() = default;
    ConnectionVariables(const ConnectionVariables&) = delete;
    ConnectionVariables& operator=(const ConnectionVariables&) = delete;

    // Both arrays gone; the matrix keeps its objects.
    void clear();
    // In the live matrix: free columns (bounds ∓ the back-end's infinity),
    // 'E' rows with right-hand side 0.
    void create(const ConnectionVariableTable& table, int kind);
    void markForRemoval(const ConnectionVariableTable& table, int which);
    // Null for an absent type, a missing array or an index the set never made.
    mpl::Variable* variable(const ConnectionVariableTable& table, int type) const;
    mpl::Constraint* constraint(const ConnectionVariableTable& table, int type) const;

    bool hasVariables() const { return variables_ != nullptr; }
    bool hasConstraints() const { return rows_ != nullptr; }
    int size() const { return size_; }

private:
    std::unique_ptr<mpl::Variable*[]> variables_;
    std::unique_ptr<mpl::Constraint*[]> rows_;
    int size_ = 0;
};

} // namespace lo
