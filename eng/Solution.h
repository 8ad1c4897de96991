#pragma once

#include "eng/Iteration.h"
#include "eng/Stage.h"

#include <QObject>

#include <memory>
#include <vector>

namespace eng {

// The history of one solve: its iterations in creation order, which it
// owns, and the iteration table it writes to the application's output.
// Its stopwatch measures the whole solve.
class Solution : public QObject, public Stage {
    Q_OBJECT
    Q_INTERFACES(eng::Stage)

public:
    Solution();
    ~Solution() override;

    // A new iteration under the number, made current and appended.
    Iteration* appendIteration(int number);
    // The iteration filed last under the number, or none (also for 0 and
    // below).
    Iteration* iteration(int number) const;
    // The iteration made last; none before the first.
    Iteration* currentIteration() const { return current_; }
    int numberOfIterations() const { return static_cast<int>(iterations_.size()); }
    // The table's header line.
    void outputHeader();

    // The solve's result; -1e30 (unknown) until the solve stores one.
    double resultValue() const { return resultValue_; }
    void setResultValue(double value) { resultValue_ = value; }

public slots:
    // Ends the current iteration and writes its row, after the header when
    // it is the first; the answer goes to the status bar. Leaves the number
    // texts at four significant digits. Nothing without an iteration.
    void updateOutput() override;

private:
    std::vector<std::unique_ptr<Iteration>> iterations_;
    Iteration* current_ = nullptr;
    double resultValue_ = -1e30;
};

} // namespace eng
