#pragma once

#include <QThread>

#include <memory>

namespace eng {

class Solution;

// The object the solve command starts and stops. A thread class in form
// only: start runs the solve loop (run, which the limit-analysis solver
// overrides) in the caller's thread, and the loop keeps the window alive by
// processing pending events; the stop command sets a flag the loop reads
// between iterations. Nothing thrown by the loop leaves start.
class Solver : public QThread {
    Q_OBJECT

public:
    // The status at construction.
    static constexpr int initialStatus = 1;
    // The status once a start caught an exception.
    static constexpr int failedStatus = 64;

    // Clears the application's cancel request, makes an empty solution and
    // becomes the current solver.
    Solver();
    ~Solver() override;

    // The solver made last while it lives; none otherwise.
    static Solver* current();

    // Runs the solve loop here: the stop flag cleared, one deformation view
    // for every load case meanwhile. A loop that throws sets the failed
    // status (never reset here), is reported through the application and
    // leaves the current project unlocked.
    virtual void start();
    virtual void stop();
    // A step of the solve's preparation that a derived solver may add;
    // nothing at this level.
    virtual void onPrepare() {}
    bool isStopped() const { return stopped_; }

    int status() const { return status_; }
    void setStatus(int status) { status_ = status; }

    // Raised by the solve loop while it reads back a solution no further
    // pass will refine.
    void setFinalSolution(bool final) { finalSolution_ = final; }
    bool isFinalSolution() const { return finalSolution_; }

    // Replaces the current solution with a new empty one and answers it.
    Solution* newSolution();
    Solution* solution() const { return solution_.get(); }

signals:
    // A solve begins; the solve loop emits it.
    void started();

protected:
    // The solve loop; nothing at this level.
    void run() override;

private:
    std::unique_ptr<Solution> solution_;
    int status_ = initialStatus;
    bool finalSolution_ = false;
    bool stopped_ = false;
};

} // namespace eng
