#pragma once

// The solve tests' model: a project whose one zone holds the programme
// min λ with λ = w (w in the work equation) and w ≥ 1, and potential cuts
// w ≥ a, each measured a / λ and applied as a row. The zone reports the
// number of connections it is told, which sets the add count.
#include "ult/Matrix.h"
#include "ult/Project.h"
#include "ult/Violator.h"
#include "ult/Zone.h"

#include "mpl/Constraint.h"
#include "mpl/Problem.h"
#include "mpl/Variable.h"
#include "shape/DiagnosticList.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace ulttest {

class CutZone;

class CutViolator : public ult::Violator {
public:
    CutViolator(CutZone* zone, double cut, double measure)
        : ult::Violator(measure)
        , zone_(zone)
        , cut_(cut)
    {
    }
    void apply() override;

private:
    CutZone* zone_;
    double cut_;
};

class CutZone : public ult::Zone {
public:
    std::vector<double> potential;
    std::vector<double> applied;
    int connections = 5;
    // The programme's optimum without cuts: w's lower bound.
    double least = 1.0;
    int scaleChanges = 0;
    int readings = 0;
    // Thrown from the build when set.
    bool throwOnBuild = false;

    bool fill() override { return true; }
    void createCalculationPoints() override {}
    void buildConnections() override
    {
        if (throwOnBuild)
            throw std::runtime_error("zone failed");
        ult::Matrix* matrix = ult::Matrix::instance();
        w_ = matrix->addVariable(least, mpl::infinity);
        for (const auto& entry : matrix->workEquations())
            matrix->addCoefficient(w_, entry.second, 1.0);
    }
    int numberOfConnections() const override { return connections; }
    int numberOfRegionPoints() const override { return 3; }
    int numberOfPotentialConnections() const override { return static_cast<int>(potential.size()); }
    void readSolution() override { ++readings; }
    // The factor on strength the zone last rescaled to.
    double strength = 1.0;
    void scaleFactorChanged() override
    {
        ++scaleChanges;
        strength = ult::Project::current()->strengthFactor();
    }

    double lambda() const
    {
        ult::Matrix* matrix = ult::Matrix::instance();
        return w_ ? w_->value(matrix->matrixProblem()) : 1.0;
    }
    void computeMaxViolation() override { raise(); }
    void updateViolationList(double threshold) override
    {
        raise();
        const double l = lambda();
        for (double a : potential)
            if (a / l > threshold)
                ult::violatorList->push_back(new CutViolator(this, a, a / l));
    }
    void applyCut(double a)
    {
        ult::Matrix* matrix = ult::Matrix::instance();
        mpl::Constraint* row = matrix->addConstraint('G', a);
        matrix->addCoefficient(w_, row, 1.0);
        applied.push_back(a);
        potential.erase(std::remove(potential.begin(), potential.end(), a), potential.end());
    }

private:
    void raise()
    {
        auto* project = ult::Project::current();
        const double l = lambda();
        for (double a : potential)
            project->setMaxViolation(std::max(project->maxViolation(), a / l));
    }
    mpl::Variable* w_ = nullptr;
};

inline void CutViolator::apply() { zone_->applyCut(cut_); }

// A project without checks of its own, with one cut zone, whose solves may
// be scripted: a script answers the status and objective of each solve in
// turn (the last one repeats) in place of the back-end.
class CutProject : public ult::Project {
public:
    struct Outcome {
        int status;
        double objective;
    };

    CutProject()
        : ult::Project(4)
    {
        zone = new CutZone;
        parts()->add(zone);
    }
    void checkModel(clf::DiagnosticList& list) override { Q_UNUSED(list) }
    double solveMatrix() override
    {
        ++solves;
        if (onSolve)
            onSolve(solves);
        if (loadFactorOf) {
            strengths.push_back(zone->strength);
            // The programme is solved all the same, so that the cuts measure.
            ult::Project::solveMatrix();
            const auto forced = statusOf.find(solves);
            ult::Matrix::instance()->matrixProblem()->setStatus(forced == statusOf.end() ? 1 : forced->second);
            return loadFactorOf(zone->strength);
        }
        if (script.empty())
            return ult::Project::solveMatrix();
        const Outcome outcome = script[std::min(solves, static_cast<int>(script.size())) - 1];
        ult::Matrix::instance()->matrixProblem()->setStatus(outcome.status);
        return outcome.objective;
    }
    bool refine(int attempt) override
    {
        refines.push_back(attempt);
        refineCalls.emplace_back(attempt, solves);
        return alwaysRefine ? true : ult::Project::refine(attempt);
    }

    // As the layout project: unlocked between evolving passes.
    void clearBetweenPasses() override { setLocked(false); }
    bool evolveGeometry() override { return onEvolve ? onEvolve() : false; }
    void buildProblem() override
    {
        ++builds;
        ult::Project::buildProblem();
    }

    CutZone* zone = nullptr;
    // The evolution step between evolving passes; true: the geometry moved.
    std::function<bool()> onEvolve;
    int builds = 0;
    std::vector<Outcome> script;
    std::function<void(int)> onSolve;
    // When set, each solve answers status 1 and this load factor of the
    // zone's factor on strength, which is recorded.
    std::function<double(double)> loadFactorOf;
    // With loadFactorOf: the status of the numbered solves that are not 1.
    std::map<int, int> statusOf;
    std::vector<double> strengths;
    std::vector<int> refines;
    // Each attempt with the number of solves before it.
    std::vector<std::pair<int, int>> refineCalls;
    bool alwaysRefine = false;
    int solves = 0;
};

} // namespace ulttest
