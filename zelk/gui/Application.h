#pragma once

#include "ult/Application.h"

namespace zelk {

// The product's application object: the framework's start-up with the
// product's names, defaults, display names and colours; its projects are
// product projects and a batch run solves them.
class Application : public ult::Application {
    Q_OBJECT

public:
    // Makes the Qt application and the application object on the first call;
    // later calls ignore their arguments. Null, with an internal-error line,
    // when the application object is of another class.
    static Application* instance(int* argc, char** argv, bool noCommandLine);

    clf::Project* createProject() override;
    void initialize() override;
    void openCommandLineFile() override;

    // The product's defaults, run once by the constructor.
    void setProductDefaults();
    // The colour dialog's 48 standard colours, when the running program is "zelk".
    static void setStandardColors();

protected:
    Application(int& argc, char** argv, bool noCommandLine);
};

} // namespace zelk
