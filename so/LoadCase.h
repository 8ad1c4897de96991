#pragma once

#include "so/Base.h"

#include <QString>

class SoGroup;

namespace clf {
class LoadCase;
}

namespace so {

// The scene object of a load case: a group, named after the load case's
// short class name, that holds what is drawn for it.
class LoadCase : public Base {
public:
    explicit LoadCase(clf::LoadCase* loadCase);
    LoadCase(const LoadCase&) = delete;
    LoadCase& operator=(const LoadCase&) = delete;
    ~LoadCase() override;

    SoGroup* root() const { return root_; }
    QString name() const;

private:
    SoGroup* root_;
};

} // namespace so
