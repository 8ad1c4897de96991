/*
 * Lets the base constructor run, then sets the static settings level to "eng", overwriting any
 * earlier value.
 */
#include "eng/Application.h"

#include "kernel/Settings.h"

namespace eng {

Application::Application(int& argc, char** argv, bool noCommandLine, const QString& splashImage)
    : clf::Application(argc, argv, noCommandLine, splashImage)
{
    clf::Settings::level = "eng";
}

Application::~Application() = default;

} // namespace eng
