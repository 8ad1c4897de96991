#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace dlo {

// The description of one extra value of the solid face segments, in the
// order of the values.
struct EdgeActionColumn {
    QString name;
    QString unit;
    bool inCsv = false;
    bool inToolTip = false;
};

// The columns with the integer the solid passes back to the zone's hook.
using EdgeActionColumns = std::pair<int, std::vector<EdgeActionColumn>>;

} // namespace dlo
