#pragma once

#include "so/Drawn.h"

namespace clf {
class LoadCase;
}

namespace so {

// The scene object of a load case or scenario: a root named after the
// model class, holding what is drawn for it.
class LoadCase : public Rooted<Base> {
public:
    explicit LoadCase(clf::LoadCase* loadCase);
    virtual clf::LoadCase* loadCase() const;
};

} // namespace so
