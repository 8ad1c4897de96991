/*
 * Owns the rows, columns, problems and objective row of a linear programme and passes them to one
 * solver back-end. Changes are not sent at once: they are marked on the row or column and the
 * back-end picks them up in its next solve. Solving goes through runSolver(), which first checks
 * the values about to be handed over for Clp and Mosek. Erased rows and columns leave null
 * positions, so loops over the lists must expect null.
 */
#include "mpl/Matrix.h"

#include "mpl/ClpMatrix.h"
#include "mpl/Coefficient.h"
#include "mpl/Constraint.h"
#include "mpl/FactoredCoefficient.h"
#include "mpl/MosekMatrix.h"
#include "mpl/Problem.h"
#include "mpl/ProblemFactors.h"
#include "mpl/UnavailableSolver.h"
#include "mpl/Variable.h"

#include "clfbase/InternalError.h"
#include "kernel/Application.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace mpl {

// Shared by all matrices and changed by back-ends: ClpMatrix sets it to the largest double, while
// choosing Pcx sets it to 1e30.
double infinity = 1e30;
int defaultSolverCode = 0;

namespace {

// The dump flag of matrices made from now on.
int defaultDumpTask = 0;

// The matrix made last. New constraints register with its problems, and the static functions below
// work on it.
Matrix* currentMatrix = nullptr;

// A right-hand side at infinity on the bounded side of its row bounds nothing
// (and makes Clp abort).
bool usableRhs(char type, double rhs)
{
    if (!std::isfinite(rhs))
        return false;
    // A 'G' row at -1e30 passes, as does an 'L' row at 1e30, because neither demands anything
    // impossible; an 'E' row fails at both ends. The largest double is finite but still counts as
    // infinite here.
    switch (type) {
    case 'G':
        return rhs < 1e30;
    case 'L':
        return rhs > -1e30;
    case 'E':
        return std::fabs(rhs) < 1e30;
    default:
        return true;
    }
}

// The factor that a factored coefficient takes in the problem; a problem
// without a factor is left to the back-end's own report.
bool finiteFactor(const Coefficient* coefficient, const Problem* problem)
{
    const auto* factored = dynamic_cast<const FactoredCoefficient*>(coefficient);
    if (!factored || !factored->factors())
        return true;
    double factor = 1.0;
    if (const auto* perProblem = dynamic_cast<const ProblemFactors*>(factored->factors())) {
        if (!perProblem->findFactor(problem, factor))
            return true;
    } else {
        factor = factored->factors()->factor(factored->argument());
    }
    // The qualified call reads the stored value without its factor, which would otherwise be
    // applied twice. The product is tested because two finite numbers can overflow: 1e200 times
    // 1e200 is infinite.
    return std::isfinite(factor * factored->Coefficient::value());
}

std::string notDefinedText(const char* solver)
{
    return std::string("\a --- SOLVER_") + solver + " was not defined, please define it and qmake again... --- \n";
}

} // namespace

void Matrix::setDefaultDumpTask(int flag) { defaultDumpTask = flag; }

Matrix::Matrix()
    : dumpTask_(defaultDumpTask)
{
    // The order matters: the objective row registers itself with the problems of the current
    // matrix, so this matrix must be current and have its first problem before the row is made.
    currentMatrix = this;
    currentProblem_ = Matrix::addProblem();
    objectiveRow_ = new Constraint(true);
    objectiveRow_->setType('N');
    objectiveRow_->setRhs(0.0);
}

Matrix::~Matrix()
{
    // As clear, without making a back-end only to delete it (which would also
    // reset mpl::infinity under another matrix's back-end).
    deleteAll();
    clearSolver();
    // Another matrix made since stays current.
    if (currentMatrix == this)
        currentMatrix = nullptr;
}

Matrix* Matrix::current() { return currentMatrix; }

// Erased rows were moved out of constraints_, so no row is deleted twice, and deleting null
// positions does nothing. Afterwards there is no current problem, and runSolver() refuses to work
// until one is set.
void Matrix::deleteAll()
{
    for (Variable* column : variables_)
        delete column;
    for (Constraint* row : constraints_)
        delete row;
    for (Constraint* row : removedConstraints_)
        delete row;
    for (Problem* problem : problems_)
        delete problem;
    delete objectiveRow_;
    variables_.clear();
    constraints_.clear();
    removedConstraints_.clear();
    problems_.clear();
    objectiveRow_ = nullptr;
    currentProblem_ = nullptr;
    nextRowIndex_ = 0;
    columnsRemoved_ = false;
    rowsRemoved_ = false;
}

// The code is saved first because clearSolver() resets it, and setSolver() does nothing while a
// solver is still chosen. The new back-end starts with an empty model.
void Matrix::clear()
{
    deleteAll();
    const int code = solverCode_;
    clearSolver();
    setSolver(code);
}

// Adds a record for the problem to the existing columns and rows. It does not make the problem the
// current one.
Problem* Matrix::addProblem()
{
    auto* problem = new Problem;
    problems_.push_back(problem);
    for (Variable* column : variables_)
        if (column)
            column->addProblem(problem);
    for (Constraint* row : constraints_)
        if (row)
            row->addProblem(problem);
    return problem;
}

// An existing objective row is reused, so coefficients that point to it stay valid.
Constraint* Matrix::resetObjective()
{
    if (!objectiveRow_)
        objectiveRow_ = new Constraint(true);
    objectiveRow_->setType('N');
    objectiveRow_->setRhs(0.0);
    return objectiveRow_;
}

Variable* Matrix::addVariable(double lowerBound, double upperBound, int flags, bool active)
{
    return addVariable(new Variable(lowerBound, upperBound, flags, active));
}

// The matrix takes ownership and deletes the column when it is erased or the matrix is cleared.
Variable* Matrix::addVariable(Variable* column)
{
    variables_.push_back(column);
    return column;
}

// The index equals the position in constraints_, because erasing leaves a gap instead of closing
// up. ClpMatrix relies on this when it uses the index as Clp's row number.
Constraint* Matrix::addConstraint(char type, double rhs, int state, bool active)
{
    auto* row = new Constraint(type, rhs, nextRowIndex_++, state, active);
    constraints_.push_back(row);
    return row;
}

// Takes ownership of a row made elsewhere and overwrites its index, for the same numbering.
Constraint* Matrix::addConstraint(Constraint* row)
{
    row->setIndex(nextRowIndex_++);
    constraints_.push_back(row);
    return row;
}

Coefficient* Matrix::addCoefficient(Variable* column, Constraint* row, double value, Factors* factors,
                                    double argument)
{
    return column ? column->addCoefficient(row, value, factors, argument) : nullptr;
}

// The new value reaches the solver at the next solve. Both marks are needed: the flag makes the
// back-end look through the rows, and the state tells it which ones to update.
void Matrix::setConstraintRhs(Constraint* row, double value)
{
    if (!row)
        return;
    row->setRhs(value);
    row->setState(Constraint::RhsChanged);
    rhsChanged_ = true;
}

// Only marks the row; it stays in the list until the back-end erases it during a solve. The object
// itself lives on until the matrix is cleared.
void Matrix::removeConstraint(Constraint* row)
{
    if (!row)
        return;
    row->setState(Constraint::MarkedForRemoval);
    rowsRemoved_ = true;
}

// Also deferred, but here the object is deleted during the solve, so pointers to the column must
// not be used after it.
void Matrix::removeVariable(Variable* column)
{
    if (!column)
        return;
    column->setFlags(Variable::MarkedForRemoval);
    columnsRemoved_ = true;
}

Problem* Matrix::currentProblem() { return currentMatrix ? currentMatrix->currentProblem_ : nullptr; }

int Matrix::problemStatus(const Problem* problem) const
{
    if (!problem)
        problem = currentProblem_;
    return problem ? problem->status() : NotSolved;
}

// Averages magnitudes over the non-zero coefficients: 2, -4 and 0 give (2 + 4) / 2 = 3. It walks
// through all columns, as a row does not know its coefficients.
double Matrix::meanRowCoefficient(const Constraint* row)
{
    if (!currentMatrix)
        return 0.0;
    double sum = 0.0;
    int count = 0;
    for (const Variable* column : currentMatrix->variables_) {
        if (!column)
            continue;
        for (const Coefficient* coefficient : column->coefficients()) {
            if (coefficient->row() == row && coefficient->value() != 0.0) {
                sum += std::fabs(coefficient->effectiveValue());
                ++count;
            }
        }
    }
    // A row without non-zero coefficients has mean 0.
    return count > 0 ? sum / count : 0.0;
}

// Unlike the row mean, this keeps signs and counts zeros: 2, -4 and 0 give -2 / 3.
double Matrix::meanColumnCoefficient(const Variable* column)
{
    if (!column || column->coefficientCount() == 0)
        return 0.0;
    double sum = 0.0;
    for (const Coefficient* coefficient : column->coefficients())
        sum += coefficient->effectiveValue();
    return sum / column->coefficientCount();
}

// Marks each scaled coefficient as changed, so the next solve writes it to the model. The
// right-hand side is not scaled.
void Matrix::scaleRowCoefficients(const Constraint* row, double factor)
{
    if (!currentMatrix)
        return;
    for (Variable* column : currentMatrix->variables_) {
        if (!column)
            continue;
        for (Coefficient* coefficient : column->coefficients())
            if (coefficient->row() == row && factor != 1.0) {
                coefficient->scale(factor);
                column->markCoefficientChanged(coefficient);
            }
    }
}

void Matrix::scaleColumnCoefficients(Variable* column, double factor)
{
    if (!column)
        return;
    // Returning early keeps unchanged coefficients off the list of changes.
    if (factor == 1.0)
        return;
    for (Coefficient* coefficient : column->coefficients()) {
        coefficient->scale(factor);
        column->markCoefficientChanged(coefficient);
    }
}

// The value goes through Coefficient::set(), so while a CoefficientResetter lives 0 is stored
// whatever is passed.
void Matrix::setColumnCoefficients(Variable* column, double value)
{
    if (!column)
        return;
    for (Coefficient* coefficient : column->coefficients()) {
        if (coefficient->value() == value)
            continue;
        coefficient->set(coefficient->row(), value);
        column->markCoefficientChanged(coefficient);
    }
}

// Signs are kept and zeros stay zero: with magnitude 5, the values 3, -3 and 0 become 5, -5 and 0.
void Matrix::setColumnCoefficientMagnitudes(Variable* column, double magnitude)
{
    if (!column)
        return;
    for (Coefficient* coefficient : column->coefficients()) {
        const double value = coefficient->value();
        if (value != 0.0 && std::abs(value) != magnitude) {
            coefficient->set(coefficient->row(), value > 0.0 ? magnitude : -magnitude);
            column->markCoefficientChanged(coefficient);
        }
    }
}

// The first choice holds: later calls do nothing until clearSolver() has run.
void Matrix::setSolver(int code)
{
    if (solverCode_ != NoSolver)
        return;
    solverCode_ = code;
    switch (code) {
    case Xpress:
        backEnd_ = std::make_unique<UnavailableSolver>(this, notDefinedText("XPRESS"));
        break;
    case Mosek:
        backEnd_ = std::make_unique<MosekMatrix>(this);
        break;
    case Glpk:
        backEnd_ = std::make_unique<UnavailableSolver>(this, notDefinedText("GLPK"));
        break;
    case Pcx:
        solverText_ = "Using PCX Optimiser \n";
        infinity = 1e30;
        backEnd_ = std::make_unique<UnavailableSolver>(this, notDefinedText("PCX"));
        break;
    case Clp:
        backEnd_ = std::make_unique<ClpMatrix>(this);
        break;
    case Gipals:
        backEnd_ = std::make_unique<UnavailableSolver>(this, notDefinedText("GIPALS"));
        break;
    case Gurobi:
        backEnd_ = std::make_unique<UnavailableSolver>(this, std::string());
        break;
    // An unknown code is remembered but gets no back-end, so a solve then hands nothing over and
    // its result is 0.
    default:
        break;
    }
}

void Matrix::setDefaultSolver() { setSolver(defaultSolverCode); }

// Setting the counts to 0 matters as much as dropping the back-end: they tell the next one that it
// has to build the whole model.
void Matrix::clearSolver()
{
    backEnd_.reset();
    solverCode_ = NoSolver;
    rowsInSolver_ = 0;
    columnsInSolver_ = 0;
}

void Matrix::presetSolverParameters(int level)
{
    if (solverCode_ != Mosek)
        return;
    if (auto* mosek = dynamic_cast<MosekMatrix*>(backEnd_.get()))
        mosek->presetParameters(level);
}

double Matrix::solve(const double* argument) { return runSolver(2, argument); }

// Ignores both arguments. Without a back-end, or when a value is not usable, the result stays 0
// and the state still becomes Solved, so success has to be read from the problem's status.
double Matrix::runSolver(int, const double*)
{
    if (!currentProblem_) {
        CLF_INTERNAL_ERROR("The matrix holds no problem to solve");
        return 0.0;
    }
    solveState_ = Solving;
    double result = 0.0;
    if (backEnd_) {
        const std::string invalid = (solverCode_ == Mosek || solverCode_ == Clp) ? invalidValue() : std::string();
        if (!invalid.empty()) {
            std::fputs(("mpl: the programme was not solved: " + invalid + " is not a finite number\n").c_str(),
                       stdout);
            std::fflush(stdout);
            currentProblem_->setStatus(SolverError);
        } else {
            if (auto* mosek = dynamic_cast<MosekMatrix*>(backEnd_.get()))
                mosek->setSolverLogRequest(writeSolverLog_);
            result = backEnd_->solve();
        }
    }
    // The problem keeps the negated result while the caller gets the scaled one with its sign: for
    // 12 the problem stores -12 and the answer is scaled(12).
    currentProblem_->setObjectiveValue(-result);
    const double scaled = currentProblem_->scaled(result);
    solveState_ = Solved;
    return scaled;
}

void Matrix::reportSolverError(const std::string& routine, int line, int code)
{
    if (currentProblem_)
        currentProblem_->setStatus(SolverError);
    // For other solvers, or without an application, the error shows only in the problem's status.
    if (solverCode_ != Xpress || !clf::Application::exists())
        return;
    const QString text = QString("Solver problem detected! (routine:%1 line:%2 error code:%3)")
                             .arg(QString::fromStdString(routine))
                             .arg(line)
                             .arg(code);
    clf::Application::instance()->messageBox(text, clf::Application::Warning, clf::Application::Ok,
                                             clf::Application::NoButton);
}

// The position stays as null so that later columns keep their numbers in the solver.
void Matrix::eraseVariable(int position)
{
    if (position < 0 || position >= variableCount())
        return;
    delete variables_[position];
    variables_[position] = nullptr;
}

// The row object moves to removedConstraints_, since coefficients still point to it and ask
// isRemoved() before they are written.
void Matrix::eraseConstraint(int position)
{
    if (position < 0 || position >= constraintCount() || !constraints_[position])
        return;
    Constraint* row = constraints_[position];
    row->markRemoved();
    removedConstraints_.push_back(row);
    constraints_[position] = nullptr;
}

// Describes the first unusable value found, or answers an empty text. It checks what the next
// solve will hand over, so parts already in the solver and unchanged are skipped.
std::string Matrix::invalidValue() const
{
    const bool whole = rowsInSolver_ == 0;
    for (int i = 0; i < constraintCount(); ++i) {
        const Constraint* row = constraints_[i];
        if (row && (whole || i >= rowsInSolver_ || row->state() == Constraint::RhsChanged)
            && !usableRhs(row->type(), row->rhs()))
            return "the right-hand side of row " + std::to_string(row->index());
    }
    for (int j = 0; j < variableCount(); ++j) {
        const Variable* column = variables_[j];
        if (!column)
            continue;
        // Bounds of a column already in the solver are checked again only if it is inactive
        // somewhere, because those are rewritten when problems change. NaN needs its own test, as
        // every comparison with it is false.
        const bool handedOver = !whole && j < columnsInSolver_;
        // A lower bound at +infinity or an upper bound at -infinity bounds nothing.
        if ((!handedOver || (column->flags() & Variable::InactiveSomewhere))
            && (std::isnan(column->lowerBound()) || std::isnan(column->upperBound())
                || column->lowerBound() >= 1e30 || column->upperBound() <= -1e30))
            return "a bound of column " + std::to_string(j);
        // Stored values: a factor is applied by the back-end, never checked twice here.
        auto finite = [](const Coefficient* coefficient) { return std::isfinite(coefficient->Coefficient::value()); };
        const std::vector<Coefficient*>& coefficients = column->coefficients();
        // New coefficients are at the end of the list: with 6 coefficients of which 2 are new,
        // checking starts at position 4. A column not yet handed over is checked from 0.
        const int firstNew = handedOver ? column->coefficientCount() - column->newCoefficientCount() : 0;
        for (int k = std::max(firstNew, 0); k < column->coefficientCount(); ++k)
            if (!finite(coefficients[k]))
                return "a coefficient of column " + std::to_string(j);
        if (handedOver)
            for (const Coefficient* coefficient : column->changedCoefficients())
                if (!finite(coefficient))
                    return "a coefficient of column " + std::to_string(j);
        // Factored coefficients are written afresh for the current problem.
        if (column->flags() & Variable::HasFactoredCoefficients)
            for (const Coefficient* coefficient : coefficients)
                if (!finiteFactor(coefficient, currentProblem_))
                    return "a factored coefficient of column " + std::to_string(j);
    }
    return std::string();
}

} // namespace mpl
