#pragma once

#include <QString>

namespace dxf {

// The name of a $INSUNITS code: 0 "unitless", 4 "millimeters", 18
// "astronomical"; any code outside 0 to 20 "unknown".
QString unitName(int code);

} // namespace dxf
