#pragma once

#include "so/Drawn.h"

namespace clf {
class Part;
}

namespace so {

// The scene object of a part or zone: a root named after the model class,
// under which the scene objects of its members hang.
class Part : public Rooted<Base> {
public:
    explicit Part(clf::Part* part);
    virtual clf::Part* part() const;
};

} // namespace so
