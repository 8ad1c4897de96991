/*
 * Names the scene root after the model's class, given a model.
 */
#include "so/Part.h"

#include "shape/Part.h"

namespace so {

Part::Part(clf::Part* part) : Rooted<Base>(part)
{
    if (part)
        setName(part->shortClassName());
}

clf::Part* Part::part() const
{
    return static_cast<clf::Part*>(object());
}

} // namespace so
