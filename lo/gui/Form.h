#pragma once

#include "clv/FullForm.h"

namespace lo {

class Project;

// The layout-optimisation main form: Solve runs the adaptive solver and
// shows its result; the slider's deformed view. The product form derives it.
class Form : public clv::FullForm {
    Q_OBJECT

public:
    Form();
    ~Form() override;

    // Whether a solved project of this target number of nodes is animated
    // straight after its solve (the preferences animateAfterSolve and
    // animateAfterSolveThreshold; a threshold of 0 never animates).
    static bool animatesAfterSolve(const Project* project);

    // The project's lock hooks: editing off while a result is shown, and on
    // again with drawing and solving after the unlock.
    void lock() override;
    void unlock() override;

public slots:
    void solve() override;
    void scaleDeformation() override;
    void scaleDeformationNonZero() override;
};

} // namespace lo
