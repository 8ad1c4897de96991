/*
 * Uses the code as an index, so the order of the names is the mapping: 6 gives "meters".
 */
#include "dxf/UnitName.h"

namespace dxf {

QString unitName(int code)
{
    static const char* const names[] = {
        "unitless",    "inches",     "feet",       "miles",      "millimeters", "centimeters", "meters",
        "kilometers",  "microinches", "mils",      "yards",      "angstroms",   "nanometers",  "microns",
        "decimeters",  "decameters", "hectometers", "gigameters", "astronomical", "light years", "parsecs"};
    // The bound follows the table's length, 21 names: 20 gives "parsecs", 21 gives "unknown".
    if (code < 0 || code >= static_cast<int>(sizeof names / sizeof names[0]))
        return QStringLiteral("unknown");
    return QString::fromLatin1(names[code]);
}

} // namespace dxf
