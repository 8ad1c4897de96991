#pragma once

#include <memory>
#include <string>
#include <vector>

namespace mpl {

class Coefficient;
class Constraint;
class Factors;
class Problem;
class SolverBackEnd;
class Variable;

// Infinity for unbounded column bounds: set by the back-end in use (1e30 for
// the MOSEK back-end, the largest finite double for Clp).
extern double infinity;
// Solver code given to matrices by setDefaultSolver; set at start-up.
extern int defaultSolverCode;

// Solver codes.
enum SolverCode { NoSolver = 0, Xpress = 1, Mosek = 2, Glpk = 3, Pcx = 4, Clp = 5, Gipals = 6, Gurobi = 7 };

// One programme: columns, rows, the objective row and the problems that share
// them, handed over incrementally to the back-end of the solver code.
class Matrix {
public:
    Matrix();
    virtual ~Matrix();
    // Owns its columns, rows, problems and back-end: never copied.
    Matrix(const Matrix&) = delete;
    Matrix& operator=(const Matrix&) = delete;

    virtual void clear();
    virtual Problem* addProblem();
    virtual Constraint* resetObjective();

    // The matrix made last and not yet destroyed.
    static Matrix* current();

    // Programme building.
    Variable* addVariable(double lowerBound, double upperBound, int flags = 0, bool active = true);
    Variable* addVariable(Variable* column);
    Constraint* addConstraint(char type, double rhs, int state = 0, bool active = true);
    Constraint* addConstraint(Constraint* row);
    Coefficient* addCoefficient(Variable* column, Constraint* row, double value, Factors* factors = nullptr,
                                double argument = 0.0);
    void setConstraintRhs(Constraint* row, double value);
    void removeConstraint(Constraint* row);
    void removeVariable(Variable* column);
    int constraintCount() const { return static_cast<int>(constraints_.size()); }
    int variableCount() const { return static_cast<int>(variables_.size()); }
    const std::vector<Variable*>& variables() const { return variables_; }
    const std::vector<Constraint*>& constraints() const { return constraints_; }
    const std::vector<Problem*>& problems() const { return problems_; }
    Problem* firstProblem() const { return problems_.empty() ? nullptr : problems_.front(); }
    Constraint* objectiveRow() const { return objectiveRow_; }

    // Problems.
    void setCurrentProblem(Problem* problem) { currentProblem_ = problem; }
    Problem* matrixProblem() const { return currentProblem_; }
    // The current problem of the current matrix.
    static Problem* currentProblem();
    int problemStatus(const Problem* problem = nullptr) const;

    // Statistics and scaling of the current matrix.
    static double meanRowCoefficient(const Constraint* row);
    static double meanColumnCoefficient(const Variable* column);
    static void scaleRowCoefficients(const Constraint* row, double factor);
    static void scaleColumnCoefficients(Variable* column, double factor);
    // Every coefficient of the column to the value.
    static void setColumnCoefficients(Variable* column, double value);
    // Every coefficient's magnitude to the value, its sign kept (0 stays 0),
    // so that a rescaled column keeps the direction of its terms.
    static void setColumnCoefficientMagnitudes(Variable* column, double magnitude);

    // Solver choice.
    void setSolver(int code);
    void setDefaultSolver();
    void clearSolver();
    void presetSolverParameters(int level);
    SolverBackEnd* backEnd() const { return backEnd_.get(); }

    // Solving: answers the raw objective times the current problem's scale
    // factor and stores the raw objective negated.
    double solve(const double* argument = nullptr);
    double runSolver(int mode, const double* argument);
    void reportSolverError(const std::string& routine, int line, int code);

    // State shared with the back-ends.
    int solverCode() const { return solverCode_; }
    // Where the last solve stands.
    enum SolveState { NoSolveYet = 0, Solving = 1, Solved = 2 };
    int solveState() const { return solveState_; }
    int nextRowIndex() const { return nextRowIndex_; }
    bool writeSolverLog() const { return writeSolverLog_; }
    int integerProblem() const { return integerProblem_; }
    int dumpTask() const { return dumpTask_; }
    // 1: the MOSEK back-end writes its task files before each optimisation.
    void setDumpTask(int flag) { dumpTask_ = flag; }
    // The flag of matrices made from now on (a solve makes its own matrix).
    static void setDefaultDumpTask(int flag);
    int method() const { return method_; }
    bool columnsRemoved() const { return columnsRemoved_; }
    void setColumnsRemoved(bool removed) { columnsRemoved_ = removed; }
    bool rowsRemoved() const { return rowsRemoved_; }
    void setRowsRemoved(bool removed) { rowsRemoved_ = removed; }
    bool rhsChanged() const { return rhsChanged_; }
    void setRhsChanged(bool changed) { rhsChanged_ = changed; }
    int rowsInSolver() const { return rowsInSolver_; }
    void setRowsInSolver(int rows) { rowsInSolver_ = rows; }
    int columnsInSolver() const { return columnsInSolver_; }
    void setColumnsInSolver(int columns) { columnsInSolver_ = columns; }
    int solverResult() const { return solverResult_; }
    void setSolverResult(int result) { solverResult_ = result; }
    const std::string& solverText() const { return solverText_; }
    void setSolverText(const std::string& text) { solverText_ = text; }
    // The adaptive solve's cycle number, set before each solve.
    int iterationNumber = 0;

    // Removal at hand-over: the column is deleted; the row is kept (marked
    // removed) until clear, because coefficients still refer to it. Either
    // position becomes empty.
    void eraseVariable(int position);
    void eraseConstraint(int position);

private:
    void deleteAll();
    // What the next hand-over would pass that is not a finite number, or empty.
    std::string invalidValue() const;

    bool writeSolverLog_ = false;
    int nextRowIndex_ = 0;
    int solverCode_ = NoSolver;
    int integerProblem_ = 0;
    bool columnsRemoved_ = false;
    bool rowsRemoved_ = false;
    int solveState_ = NoSolveYet;
    int dumpTask_ = 0;
    Constraint* objectiveRow_ = nullptr;
    int rowsInSolver_ = 0;
    int columnsInSolver_ = 0;
    int solverResult_ = 0;
    bool rhsChanged_ = false;
    std::vector<Variable*> variables_;
    std::vector<Constraint*> constraints_;
    std::vector<Constraint*> removedConstraints_;
    std::vector<Problem*> problems_;
    std::string solverText_;
    int method_ = 4;
    Problem* currentProblem_ = nullptr;
    std::unique_ptr<SolverBackEnd> backEnd_;
};

} // namespace mpl
