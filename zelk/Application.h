#pragma once

#include "kernel/Application.h"

namespace zelk {

// The product's application object: the framework's start-up with the
// product's names, defaults, display names and colours.
class Application : public clf::Application {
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
