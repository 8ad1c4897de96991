#pragma once

#include <QString>

#include <vector>

namespace dlo {

// One value the zone adds to the actions on a stretch of a solid's face: a
// number in base units and the unit-table dimension it is shown in.
struct EdgeActionValue {
    double value = 0.0;
    int dimension = 0;
};

// The report column of one such value, in the order of the values.
struct EdgeActionColumn {
    QString name;
    QString unit;
    bool inCsv = false;
    bool inToolTip = false;
};

// What the zone's hooks receive and hand back: the caller's integer, passed
// through unchanged, and the list the hook appends to.
struct EdgeActions {
    int tag = 0;
    std::vector<EdgeActionValue> values;
};

struct EdgeActionColumns {
    int tag = 0;
    std::vector<EdgeActionColumn> columns;
};

} // namespace dlo
