#pragma once

#include <QList>

namespace eng {
class Load;
}

namespace zelk {

// The scenario manager's working copy of one scenario: the position of its
// partial-safety-factor set and its loads. A null load stands for a
// pressure or self-weight row that names no solid.
struct LoadCaseRecord {
    int psfIndex = 0;
    QList<eng::Load*> loads;
};

} // namespace zelk
