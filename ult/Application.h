#pragma once

#include "eng/Application.h"

namespace ult {

// The limit-analysis level of the application: it names the "ult" settings
// level and runs the command-line solve.
class Application : public eng::Application {
    Q_OBJECT

public:
    Application(int& argc, char** argv, bool noCommandLine = false, const QString& splashImage = QString());
    ~Application() override;

    // Runs the adaptive solve of the current project here and answers its
    // negated minimum result; NaN when the solve gave no usable result
    // (no critical scenario), so that no stale or zero answer is written.
    // The message, when given, receives the solver's model-check summary.
    double runSolver(QString* message) override;
};

} // namespace ult
