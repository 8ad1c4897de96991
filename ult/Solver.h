#pragma once

#include "eng/Solver.h"

#include <QString>

namespace ult {

// The process's one adaptive solver. Made on first use and kept until the
// limit-analysis project that used it is destroyed; a test may install a
// solver of its own in its place.
class Solver : public eng::Solver {
    Q_OBJECT

public:
    ~Solver() override;

    // The solver, made when there is none.
    static Solver* instance();
    // The solver, or null; never makes one.
    static Solver* existing();
    // Deletes the solver; the next instance() makes a new one.
    static void deleteInstance();
    // Takes the solver as the one of the process, deleting the previous one.
    static void setInstance(Solver* solver);

    // The summary of the model check before the last solve.
    QString messageText() const { return messageText_; }
    void setMessageText(const QString& text) { messageText_ = text; }
    // True in the "zelk" application (taken at construction).
    bool isZelk() const { return isZelk_; }
    // Whether connections are found through the zones' connectivity lists.
    bool useConnectivityList() const { return useConnectivityList_; }
    void setUseConnectivityList(bool use) { useConnectivityList_ = use; }
    // Back to the state of a new solver: initial status, an empty solution.
    void clearResults();

protected:
    Solver();

private:
    QString messageText_;
    bool isZelk_ = false;
    bool useConnectivityList_ = true;
};

} // namespace ult
