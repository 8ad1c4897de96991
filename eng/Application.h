#pragma once

#include "kernel/Application.h"

namespace eng {

// The engine level of the application object. It adds no behaviour; its
// constructor names the engine's settings level, which each layer above
// replaces with its own in turn, so the most derived layer's level holds
// once the application exists.
class Application : public clf::Application {
    Q_OBJECT

public:
    Application(int& argc, char** argv, bool noCommandLine = false, const QString& splashImage = QString());
    ~Application() override;
};

} // namespace eng
