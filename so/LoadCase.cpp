/*
 * Names the scene root after the model's class; a null model sets no name.
 */
#include "so/LoadCase.h"

#include "obj/LoadCase.h"

namespace so {

LoadCase::LoadCase(clf::LoadCase* loadCase) : Rooted<Base>(loadCase)
{
    if (loadCase)
        setName(loadCase->shortClassName());
}

clf::LoadCase* LoadCase::loadCase() const
{
    return static_cast<clf::LoadCase*>(object());
}

} // namespace so
