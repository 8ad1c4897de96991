/*
 * Holds the one hook table, built on the first call.
 */
#include "kernel/GuiHooks.h"

namespace clf {

GuiHooks& guiHooks()
{
    static GuiHooks hooks;
    return hooks;
}

} // namespace clf
