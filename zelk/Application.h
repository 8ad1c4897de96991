#pragma once

#include "kernel/Application.h"

namespace zelk {

// The product's application object.
class Application : public clf::Application {
    Q_OBJECT

public:
    // Makes the Qt application and the application object on the first call.
    // Null, with an internal-error line, when the application object is of
    // another class.
    static Application* instance(int* argc, char** argv, bool noCommandLine);

    clf::Project* createProject() override;
    void openCommandLineFile() override;

protected:
    Application(int& argc, char** argv, bool noCommandLine);
};

} // namespace zelk
