#pragma once

#include "eng/Stage.h"
#include "eng/StrengthStatus.h"

namespace eng {

// One record of a solve's history: an adaptive iteration or a step of the
// search for the factor on strength. The solve loop fills it; its stopwatch
// runs from its creation until the solution writes its row. Values the loop
// does not set keep the initial ones (0, strength factor 1.0).
class Iteration : public Stage {
public:
    Iteration();
    ~Iteration() override;

    // An iteration writes nothing itself: the solution writes its row.
    void updateOutput() override {}

    // The number the record is filed under (the solve loop gives the scenario's).
    virtual int scenarioNumber() const { return scenarioNumber_; }
    virtual double totalVolume() const { return totalVolume_; }
    // The load factor of the iteration: the answer.
    virtual double upperBound() const { return upperBound_; }
    virtual double extraValueA() const { return extraValueA_; }
    virtual double extraValueB() const { return extraValueB_; }
    virtual double addedConnections() const { return addedConnections_; }
    virtual double constraints() const { return constraints_; }
    virtual double variables() const { return variables_; }
    virtual double beta() const { return beta_; }
    virtual double strengthFactor() const { return strengthFactor_; }
    // A copy of the search's result.
    virtual StrengthStatus statusRecord() const { return statusRecord_; }
    // The solve status code of the iteration.
    virtual int solveStatus() const { return solveStatus_; }
    // Milliseconds.
    virtual int sortTime() const { return sortTime_; }
    virtual int solveTime() const { return solveTime_; }
    virtual int displayTime() const { return displayTime_; }

    void setScenarioNumber(int number) { scenarioNumber_ = number; }
    void setTotalVolume(double value) { totalVolume_ = value; }
    void setUpperBound(double value) { upperBound_ = value; }
    void setExtraValueA(double value) { extraValueA_ = value; }
    void setExtraValueB(double value) { extraValueB_ = value; }
    void setAddedConnections(double value) { addedConnections_ = value; }
    void setConstraints(double value) { constraints_ = value; }
    void setVariables(double value) { variables_ = value; }
    void setBeta(double value) { beta_ = value; }
    void setStrengthFactor(double value) { strengthFactor_ = value; }
    void setStatusRecord(const StrengthStatus& record) { statusRecord_ = record; }
    void setSolveStatus(int status) { solveStatus_ = status; }
    void setSortTime(int milliseconds) { sortTime_ = milliseconds; }
    void setSolveTime(int milliseconds) { solveTime_ = milliseconds; }
    void setDisplayTime(int milliseconds) { displayTime_ = milliseconds; }

private:
    int scenarioNumber_ = 0;
    double totalVolume_ = 0.0;
    double upperBound_ = 0.0;
    double extraValueA_ = 0.0;
    double extraValueB_ = 0.0;
    double addedConnections_ = 0.0;
    double constraints_ = 0.0;
    double variables_ = 0.0;
    double beta_ = 0.0;
    double strengthFactor_ = 1.0;
    StrengthStatus statusRecord_;
    int sortTime_ = 0;
    int solveTime_ = 0;
    int displayTime_ = 0;
    int solveStatus_ = 0;
};

} // namespace eng
