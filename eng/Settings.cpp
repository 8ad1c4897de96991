/*
 * Passes false to the base constructor and adds nothing else.
 */
#include "eng/Settings.h"

namespace eng {

Settings::Settings()
    : clf::Settings(false)
{
}

Settings::~Settings() = default;

} // namespace eng
