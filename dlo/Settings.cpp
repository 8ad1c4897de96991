/*
 * Registers the settings object under "dlo", unless a deriving constructor passes false.
 */
#include "dlo/Settings.h"

namespace dlo {

Settings::Settings()
    : Settings(true)
{
}

Settings::Settings(bool registerAsDlo)
    : lo::Settings(false)
{
    if (registerAsDlo)
        registerLevel("dlo", this);
}

Settings::~Settings() = default;

} // namespace dlo
