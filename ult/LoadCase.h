#pragma once

#include "obj/LoadCase.h"

#include "kernelObj/ClassLevel.h"
#include "kernelObj/Container.h"
#include "mpl/Problem.h"

#include <QString>

namespace clf {
class Part;
class Shape;
} // namespace clf

namespace eng {
class DesignFactors;
class Load;
class Zone;
} // namespace eng

namespace mpl {
class Problem;
}

namespace ult {

// The word in the default names of new load cases; the product replaces it.
extern QString loadCaseWord;

// A scenario of the limit analysis: its loads ("Loads"), the design-factor
// set that factors them ("factors"), the problem of the shared matrix it is
// solved in, the diagrams of its mechanism and the result of its last solve.
// Made while a limit-analysis project is current; the project owns it.
class LoadCase : public clf::LoadCase {
    CLF_OBJECT_CLASS_WITH_LEVEL(LoadCase)

public:
    LoadCase();
    // The prototype: bookkeeping only, no parts, containers or name.
    explicit LoadCase(clf::PrototypeTag tag);
    LoadCase(const LoadCase&) = delete;
    LoadCase& operator=(const LoadCase&) = delete;
    // Deletes its loads and its diagram parts.
    ~LoadCase() override;

    static void declareAttributes();
    static QString tr(const char* text);

    // The next load case made takes the matrix's first problem (the project
    // sets it; the first case made clears it).
    static bool nextTakesBaseProblem;
    // Whether the loads of the current load case are drawn; one flag for all.
    static bool loadsShown;

    // The word, a space and the number; 0 numbers the case as the current
    // project's next one.
    static QString numberedName(unsigned int number);
    // Sets the mechanism scale of every load case of the current project to 0.
    static void clearMechanismScales();

    // ---- the problem
    mpl::Problem* problem() const { return problem_; }
    bool usesFirstProblem() const { return usesFirstProblem_; }
    // The matrix's first problem or a new one; status 0.
    void attachProblem();

    // ---- overrides of the framework's load case
    // Empties both diagram containers (deleting their shapes), forgets the
    // problem, sets the solids scale to 1; result, status and mechanism
    // scale stay.
    void clearResults() override;
    // The problem's stored value times its scale factor; 0 without a problem.
    double combinedFactor() override;
    // Makes the case current, with its viewpoint when each case keeps its own.
    void activate() override;
    // After a solve: 1 unless the current problem is optimal, else 2 with the
    // mechanism measured for display.
    int status() override;

    // ---- new operations
    // Stores the viewpoint (when each case keeps its own) and hides the case.
    virtual void deactivate();
    // The problem's scale factor; 1 without a problem.
    virtual double factorPair();
    virtual void setLoadsVisible(const bool& visible) { Q_UNUSED(visible) }
    virtual clf::String positionText() { return clf::String(); }
    virtual clf::String vehicleText() { return clf::String(); }
    virtual double effectiveWidth() { return 0.0; }
    virtual void aboutToSolve() {}
    virtual void setResultText(const QString& text) { resultText_ = text; }
    virtual QString resultText() { return resultText_; }
    // The name of the design-factor set; empty without one (a file may name
    // a set that does not exist).
    virtual clf::String factorSetName();

    Container<eng::Load>* loads() const { return loads_; }
    eng::DesignFactors* designFactors() const { return designFactors_; }
    void setDesignFactors(eng::DesignFactors* factors) { designFactors_ = factors; }
    double mechanismScale() const { return mechanismScale_; }
    void setMechanismScale(double scale) { mechanismScale_ = scale; }
    double solidsScale() const { return solidsScale_; }
    void setSolidsScale(double scale) { solidsScale_ = scale; }
    double result() const { return result_; }
    void setResult(const double& value) { result_ = value; }
    int resultStatus() const { return resultStatus_; }
    void setResultStatus(const int& status) { resultStatus_ = status; }
    Container<clf::Shape>* solveDiagrams() const { return solveDiagrams_; }
    Container<clf::Shape>* clickDiagrams() const { return clickDiagrams_; }
    void setSolveDiagramsVisible(const bool& visible);

    // ---- loads
    void hideLoads();
    void showLoads();
    // Shows or hides every load as loadsShown says.
    void refreshLoadVisibility();
    // Deletes the pressure and self-weight loads acting on the zone.
    void removeZoneLoads(eng::Zone* zone);

    // ---- object
    void parentChanged() override;

private:
    void setLoadVisibility(bool visible);

    eng::DesignFactors* designFactors_ = nullptr;
    clf::Part* solveDiagramsPart_ = nullptr;
    clf::Part* clickDiagramsPart_ = nullptr;
    Container<clf::Shape>* solveDiagrams_ = nullptr;
    Container<clf::Shape>* clickDiagrams_ = nullptr;
    QString resultText_;
    mpl::Problem* problem_ = nullptr;
    bool usesFirstProblem_ = false;
    double mechanismScale_ = 0.0;
    double solidsScale_ = 1.0;
    // Unknown until a solve sets them.
    double result_ = -1e30;
    int resultStatus_ = mpl::NotSolved;
    Container<eng::Load>* loads_ = nullptr;
};

} // namespace ult
