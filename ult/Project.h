#pragma once

#include "ult/FOSFinder.h"
#include "ult/LoadCase.h"
#include "ult/Settings.h"

#include "eng/DesignFactors.h"
#include "eng/Project.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace clf {
class DiagnosticList;
class Shape;
class Type;
} // namespace clf
namespace eng {
class Iteration;
class Load;
class Zone;
} // namespace eng

namespace ult {

// The limit-analysis project: the engine project with its scenarios
// ("loadCases", each solved in its own problem of the shared matrix), its
// design-factor sets ("designFactors"), the solve type (factor the loads or
// the strengths) with the options of the strength search, and what the last
// solve found. Load cases and factor sets are numbered from 1. Destroying
// the project deletes the shared matrix and the solver.
class Project : public eng::Project {
    Q_OBJECT
    CLF_OBJECT_CLASS(Project)

public:
    // The type with which the matrix sets up every problem (ult::problemType).
    explicit Project(int problemType);
    explicit Project(clf::PrototypeTag tag);
    ~Project() override;

    static void declareAttributes();
    // The application's current project when it is a limit-analysis one.
    static Project* current();

    // The solve-type texts: "Factor Load(s)", "Factor Strength(s)".
    static QStringList solveTypeChoices;
    // The translated text of the type; empty for any other value.
    static QString solveTypeName(int type);

    // ---- solve type: 0 factors the loads, 1 the strengths
    virtual int setSolveType(const int& type);
    virtual int solveType() const { return solveType_; }
    // From a text of solveTypeChoices; another text changes nothing. The
    // main form hears of a change.
    void solveTypeAttrib(const clf::String& text);
    // "Unknown type" for a value that is neither.
    clf::String solveTypeText() const;

    unsigned int evolvingIterationNo() const { return evolvingIterationNo_; }
    bool isEvolving() const override { return evolvingIterationNo_ > 0; }
    bool filterPassAllowed() const { return filterPassAllowed_; }
    void setFilterPassAllowed(bool allowed) { filterPassAllowed_ = allowed; }
    bool useModelConvection() const { return useModelConvection_; }

    // ---- what the last solve found (the solve loop writes both)
    double minimumValue() const { return minimumValue_; }
    void setMinimumValue(double value) { minimumValue_ = value; }
    // 1-based; -1 before a solve found one.
    int criticalScenarioNumber() const { return criticalScenarioNumber_; }
    void setCriticalScenarioNumber(int number) { criticalScenarioNumber_ = number; }
    int criticalLoadCaseIndex() const override { return criticalScenarioNumber_; }
    // The full message behind a result value; a null text when there is none.
    virtual QString resultMessage(double value) const
    {
        Q_UNUSED(value)
        return QString();
    }
    // Throws "Index out of range\n" without a recorded critical scenario.
    virtual LoadCase* criticalLoadCase();

    // ---- load cases
    Container<LoadCase>* loadCases() const { return loadCases_; }
    int numLoadCases() const { return loadCases_ ? loadCases_->count() : 0; }
    // A new load case, not yet added.
    virtual LoadCase* createLoadCase();
    // Number i from 1; an error line and null out of range.
    LoadCase* loadCase(int number) override;
    const LoadCase* loadCase(int number) const override;
    // Fewer: case 1 made current, the rest taken out and deleted; more:
    // new cases appended.
    void setLoadCaseCount(const unsigned int& count);
    // 1-based position; 0 when not in the project.
    virtual int loadCaseNumber(const LoadCase* loadCase) const;
    // Stores the case's 0-based position as the current index (-1 when not
    // in the project) and answers it.
    virtual int setCurrentLoadCase(LoadCase* loadCase);
    int currentLoadCaseNumber() const override;
    // An error line and null when the current index names no case.
    LoadCase* currentLoadCase() override;
    virtual void setActiveLoadCase(LoadCase* loadCase) { activeLoadCase_ = loadCase; }
    virtual LoadCase* activeLoadCase() const { return activeLoadCase_; }
    QStringList loadCaseNames() const override;
    QString firstLoadCaseName() const override;
    // The load cases go first.
    void deleteLoadDefinitions() override;

    // ---- design-factor sets
    Container<eng::DesignFactors>* designFactorSets() const { return designFactors_; }
    virtual eng::DesignFactors* createDesignFactors();
    // Set i from 1; an error line and null out of range.
    virtual eng::DesignFactors* designFactors(const unsigned int& number);
    virtual const eng::DesignFactors* designFactors(const unsigned int& number) const;
    void setDesignFactorsCount(const unsigned int& count);

    // ---- editing
    // The solver back to its initial status first.
    void unlock() override;
    // Forgets the zone pairs whose loads were copied.
    void clearCachedResults() override;
    // Copies the source zone's pressure and self-weight loads onto the zone
    // in every load case, once per pair until clearCachedResults. With a
    // first property source kept and another source recorded, copies
    // nothing and marks the zone ambiguous instead.
    void copyZoneLoads(eng::Zone* zone, eng::Zone* source);
    // Every load equal to an earlier load of the same case.
    std::set<eng::Load*> duplicateLoads() const;
    const std::set<std::pair<eng::Zone*, eng::Zone*>>& copiedZonePairs() const { return copiedZonePairs_; }

    // ---- checks before a solve
    // Warnings of the layers above; false refuses the solve. None here.
    virtual bool preSolveWarnings(clf::DiagnosticList& list)
    {
        Q_UNUSED(list)
        return true;
    }
    // Geometry, materials, supports, nodal spacing, strength-mode settings
    // and gaps, each at most one entry, then listZonesWithoutMaterial.
    virtual void checkModel(clf::DiagnosticList& list);
    // The product lists its zones without material; nothing here.
    virtual void listZonesWithoutMaterial(clf::DiagnosticList& list) { Q_UNUSED(list) }
    // Links of the boundary zones spaced more coarsely than an adjacent solid.
    QStringList zonesWithCoarseBoundarySpacing() const;
    // Pairs of free boundaries that nearly touch and face each other.
    std::vector<std::pair<eng::Zone*, eng::Zone*>> findPotentialGaps() const;
    // Names of the point and line loads not covered by the zones, once per
    // load case.
    virtual QStringList loadsOutsideModel() const;
    // The power of the slab's size that the work of the factored loads grows
    // with: 0 for point loads only, 1 with line loads, 2 with area loads or
    // any other load, and 2 without factored loads.
    int loadWorkPower() const;

    // ---- results
    // "Adequacy Factor": the title of the answer column.
    virtual QString answerLabel() const;
    // Whether results are work values of a support movement; false here.
    virtual bool reportAllSolutions() const { return false; }
    double deformation() const { return deformation_; }
    // Shows the current load case's mechanism at the scale (0 or null: the
    // undeformed solids): post-processes a case not yet processed, then
    // shows its solids in place of the zones' regions, or the regions again
    // with an error line when it has none.
    virtual void viewDeformation(const double* scale);
    // Shows or hides the filled region polygon of every limit-analysis zone;
    // a shown one takes its zone's colour again.
    void showZoneRegions(bool show);
    // Shows or hides every limit-analysis zone's scene object. Shown, the
    // zones a deformed view took out of the scene hang in it again with
    // their region polygons filled in their colours.
    void setZonesVisible(bool visible);

    // ---- solve steps (ProjectSolve.cpp)
    // Set before the zones build their connections; a zone clears it on a
    // problem it cannot handle.
    static bool buildProblemOk;
    // The box asking for the file; the solve goes on after it.
    virtual void unexpectedProblemWarning();
    virtual void forEachShapeOfTypeInZones(const std::function<void(clf::Shape*)>& operation, const clf::Type& type);
    virtual void setMaxViolation(double value) { maxViolation_ = value; }
    virtual double maxViolation() const { return maxViolation_; }
    virtual double recordedViolation() const { return recordedViolation_; }
    virtual Settings* settings() const;
    // A fresh matrix with the default back-end; nothing of a solve before.
    virtual void deleteMatrix();
    // Box, scale 1, classification, fill until the first zone that cannot
    // (false, no calculation points), then the calculation points.
    virtual bool prepareZones();
    // Every zone builds its connections before any is told.
    virtual void buildProblem();
    virtual double solveMatrix();
    // The viewer's node pictures first, then every zone reads its values.
    virtual void readSolution();
    // true: the viewer keeps a picture of the model before the solve;
    // false: its node pictures, as after a solve.
    void captureInitialView(bool preSolve);
    virtual void convectionAfterSolve() {}
    virtual void convectionAfterSolution() {}
    virtual void beforeSolve() {}
    // Moves by (dx, dy) every position the solve derived and keeps that is
    // not a model point (the solve's frame moves those): called as the frame
    // puts the slab back where it is drawn, so it must not fail.
    virtual void moveSolvePositions(double dx, double dy) noexcept
    {
        Q_UNUSED(dx)
        Q_UNUSED(dy)
    }
    // Attempt 0 rescales the load-factor columns; later attempts do nothing.
    virtual bool refine(int attempt);
    // Over the parts that are limit-analysis zones.
    virtual int numberOfConnections() const;
    virtual double adjustResult(double value) { return value; }
    virtual bool useAdaptiveConnectionAdding() const { return false; }
    // 1.0, raised by the zones when the iteration solved (status 1 or 32).
    virtual double computeMaxViolation(eng::Iteration* iteration);
    // The zones' violators when the iteration solved; in a strength solve
    // one step of the search per iteration (a repeated call for the same
    // iteration appends the violator of that step again).
    virtual void collectViolators(eng::Iteration* iteration);
    // A new search from the project's target, tolerance and adequacy option.
    void startStrengthSearch();
    FOSFinder* strengthSearch() const { return strengthSearch_.get(); }
    // Stores x and 1/x as the factor on strength; answers 1/x.
    virtual double setScaleFactor(double x);
    double scaleFactor() const { return scaleFactor_; }
    double strengthFactor() const { return strengthFactor_; }
    // Every load case in turn as the current index tells its zones; the
    // index is restored. Always false.
    virtual bool notifyLoadCases();
    // Updates every scenario's pressure loads that act on the zone; always false.
    bool updatePressureLoadsOf(eng::Zone* zone);
    // The current load case's step after a solve (its status).
    virtual void postProcessCurrentLoadCase();
    // The least capacity the product's definitions solve with (its floor)
    // stands for a smaller one or 0: what the raise carries of the current
    // scenario's answer, read from the mechanism just found (share of the
    // answer, and the capacities raised that carry the most of it).
    struct FlooredWork {
        double share = 0.0;
        QString capacities;
    };
    virtual FlooredWork flooredWork(LoadCase& loadCase)
    {
        Q_UNUSED(loadCase)
        return {};
    }
    // Lowers the floor for a solve again; false when it is already the lowest.
    virtual bool lowerCapacityFloor() { return false; }
    // The floor a solve starts with.
    virtual void resetCapacityFloor() {}
    // One evolution step between evolving passes; true when the geometry moved.
    virtual bool evolveGeometry() { return false; }
    virtual void clearBetweenPasses() {}
    // A listing of the zones and their connections into the file.
    virtual void dumpZones(const QString& fileName) { Q_UNUSED(fileName) }
    int indexOfLoadCase(const LoadCase* loadCase) const;
    static int indexOfLoad(const Container<eng::Load>* loads, const eng::Load* load);

    // ---- direct solve of every load-case problem
    // anal_type 1 solves each problem again while vover points exceed their
    // threshold. Answers the smallest usable result (1e30 without one, 0
    // after a stop); answerIndex receives its load case's number.
    virtual double solveProblems(int anal_type, unsigned int* answerIndex);
    // Called after the user stopped the direct solve; nothing here.
    virtual void solveStopped() {}
    // The text of a result for the matrix's current problem.
    QString statusWord(double result) const;
    // Whether a zone found a vover point above its threshold; renews maxViolation.
    bool checkVoverPoints();
    void markVoverPoints();

public slots:
    virtual void currentLoadCaseChanged() {}
    virtual double solve_LP(int anal_type = 0, unsigned int* answerIndex = nullptr);
    CLF_NUMBER solve_LP_iterative() override;
    // Shows "The answer is : " and the result in the status bar.
    void solve() override;
    virtual void thread_end(double result) { Q_UNUSED(result) }
    // Deforms every zone's shapes, then tells the zones.
    void update_display(double deformation) override;
    void update_display();

signals:
    void output_results_header();
    void output_result(int loadCaseCounter, int iterationCount, double result, double violation);
    void output_end_load_case();
    void output_iteration_limit_warning();

private slots:
    void outputResultsHeaderP();
    void outputResultsP(int loadCaseCounter, int iterationCount, double result, double violation);
    void outputEndOfLoadCase() {}
    void outputIterationLimitWarning();

private:
    // The four results signals to their slots; done once at construction.
    void connectResultSlots();

public:
    // ---- object
    QDomElement writeXml(QDomDocument& document, QDomElement element, bool useGivenElement) override;
    bool readXml(const QDomElement& element, bool reportUnrecognised) override;
    bool readAttributes() override;
    void applyPropertyOverrides() override;
    bool prepareWriteAll() override;
    void prepareReadAll() override;
    void initAfterReadAll() override;
    void finishAfterReadAll() override;

private:
    template <class T>
    T* numbered(Container<T>* list, unsigned int number, const char* function) const;
    template <class T, class Make>
    void resize(Container<T>* list, unsigned int count, Make make);

    clf::ClassLevel level_{QStringLiteral("ult::Project")};
    LoadCase* activeLoadCase_ = nullptr;
    int criticalScenarioNumber_ = -1;
    double minimumValue_ = 0.0;
    int solveType_ = 0;
    unsigned int evolvingIterationNo_ = 0;
    bool filterPassAllowed_ = true;
    Container<LoadCase>* loadCases_ = nullptr;
    Container<eng::DesignFactors>* designFactors_ = nullptr;
    std::set<std::pair<eng::Zone*, eng::Zone*>> copiedZonePairs_;
    bool useModelConvection_ = false;
    double deformation_ = 0.0;
    double maxViolation_ = 1.0;
    double recordedViolation_ = 1.0;
    double scaleFactor_ = 1.0;
    double strengthFactor_ = 1.0;
    std::unique_ptr<FOSFinder> strengthSearch_;
    const eng::Iteration* steppedIteration_ = nullptr;
    eng::StrengthStatus lastStep_;
};

} // namespace ult
