/*
 * Converts numbers between base units and the units shown to the user, and formats them as text.
 * The constructor fills one flat list that the lookups scan from the front. currentUnit picks the
 * entry by dimension and unit system, and it asks the imperial source afresh on each call, so a
 * switch of system takes effect without refilling the table. toBase multiplies by the factor found
 * this way, and fromBase and the formatting methods divide by it. The undefined number is never
 * converted by a factor.
 */
#include "kernelObj/UnitTable.h"

#include "clfbase/String.h"

#include <QLocale>

#include <cmath>

namespace clf {

namespace {

// Compared with ==, so only exactly this value counts as undefined; once scaled or rounded to
// something else it is treated as an ordinary number.
const double undefinedNumber = 1e30;

std::function<bool()>& imperialSource()
{
    static std::function<bool()> source;
    return source;
}

QString withSuperscript(const char* pattern, QChar power)
{
    return QString::fromUtf8(pattern).arg(power);
}

} // namespace

UnitTable& UnitTable::instance()
{
    static UnitTable table;
    return table;
}

void UnitTable::setImperialSource(std::function<bool()> source)
{
    imperialSource() = std::move(source);
}

bool UnitTable::isImperial()
{
    // An empty std::function would throw when called, so it is tested first.
    return imperialSource() && imperialSource()();
}

UnitTable::UnitTable()
{
    const QChar two(0x00B2);
    const QChar three(0x00B3);
    // The arguments are id, dimension, text, factor and system. Ids do not follow the table order:
    // id 24 sits at index 15, so an id must not be passed to unitAt.
    addUnit(0, 0, QStringLiteral("mm"), 0.001, -1);
    addUnit(1, 0, QStringLiteral("cm"), 0.01, -1);
    addUnit(2, 0, QStringLiteral("m"), 1, 0);
    addUnit(3, 0, QStringLiteral("ft"), 0.3048, 1);
    addUnit(4, 0, QStringLiteral("yd"), 0.9144, -1);
    addUnit(5, 1, withSuperscript("mm%1", two), 1e-6, -1);
    addUnit(6, 1, withSuperscript("cm%1", two), 0.0001, -1);
    addUnit(7, 1, withSuperscript("m%1", two), 1, 0);
    addUnit(8, 1, withSuperscript("ft%1", two), 0.09290304, 1);
    addUnit(9, 1, withSuperscript("yd%1", two), 0.83612736, -1);
    addUnit(10, 2, withSuperscript("mm%1", three), 1e-9, -1);
    addUnit(11, 2, withSuperscript("cm%1", three), 1e-6, -1);
    addUnit(12, 2, withSuperscript("m%1", three), 1, 0);
    addUnit(13, 2, withSuperscript("ft%1", three), 0.028316846592, 1);
    addUnit(14, 2, withSuperscript("yd%1", three), 0.764554857984, -1);
    addUnit(24, 6, QStringLiteral("N"), 0.001, -1);
    addUnit(26, 6, QStringLiteral("kN"), 1, 0);
    addUnit(35, 6, QStringLiteral("MN"), 1000, -1);
    addUnit(32, 6, QStringLiteral("lb"), 0.0044482216, 1);
    addUnit(25, 7, QStringLiteral("N/m"), 0.001, -1);
    addUnit(27, 7, QStringLiteral("kN/m"), 1, 0);
    addUnit(36, 7, QStringLiteral("MN/m"), 1000, -1);
    addUnit(38, 7, QStringLiteral("lb/ft"), 0.0145939, 1);
    addUnit(39, 7, QStringLiteral("lb/yd"), 0.00486463, -1);
    addUnit(28, 4, withSuperscript("N/m%1", three), 0.001, -1);
    addUnit(29, 4, withSuperscript("kN/m%1", three), 1, 0);
    addUnit(37, 4, withSuperscript("MN/m%1", three), 1000, -1);
    addUnit(33, 4, withSuperscript("pcf (lb/ft%1)", three), 0.157087463307, 1);
    addUnit(34, 4, withSuperscript("lb/yd%1", three), 0.005818054197, -1);
    addUnit(22, 5, withSuperscript("kg/m%1", three), 1, 0);
    // One pound per cubic inch in kilograms per cubic metre.
    addUnit(23, 5, withSuperscript("ln/in%1", three), 27679.9047, 1);
    // Dimensions 8 and 9 share the ids 40 to 45. Lookups by id alone stop at the first match, so
    // dimensionOf(42) is 8; findUnitById takes the dimension as well and can reach the entries of
    // 9.
    for (int dimension : {8, 9}) {
        if (dimension == 9) {
            addUnit(46, 12, QStringLiteral("Nm"), 0.001, -1);
            addUnit(47, 12, QStringLiteral("kNm"), 1, 0);
            // Pound times foot: 0.0044482216 * 0.3048 is about 0.00135582. In the entry per foot
            // below, the feet cancel and the pound's factor remains.
            addUnit(48, 12, QStringLiteral("pf (lb.ft)"), 0.001355817952, 1);
            addUnit(49, 13, QStringLiteral("Nm/m"), 0.001, -1);
            addUnit(50, 13, QStringLiteral("kNm/m"), 1, 0);
            addUnit(51, 13, QStringLiteral("pf/f (lb.ft/ft)"), 0.0044482216, 1);
        }
        addUnit(42, dimension, withSuperscript("N/m%1 (Pa)", two), 0.001, -1);
        addUnit(43, dimension, withSuperscript("kN/m%1 (kPa)", two), 1, 0);
        addUnit(44, dimension, withSuperscript("MN/m%1 (MPa)", two), 1000, -1);
        addUnit(45, dimension, withSuperscript("kg/cm%1", two), 98.0665, -1);
        addUnit(40, dimension, withSuperscript("psi (lb/in%1)", two), 6.89475728, -1);
        addUnit(41, dimension, withSuperscript("psf (lb/ft%1)", two), 0.04788026, 1);
        if (dimension == 8) {
            // Both angle units have system -1, so dimension 10 has no current unit: its values
            // convert with factor 1 and its unit text is empty.
            addUnit(30, 10, QStringLiteral("degrees"), 1, -1);
            addUnit(31, 10, QStringLiteral("radians"), 57.295779513082, -1);
        }
    }
    // These factors are the reciprocals of the pressure factors: 1 / 0.001 = 1000 for N, and 1 /
    // 0.04788026 is about 20.8854 for square feet per pound.
    addUnit(54, 14, withSuperscript("m%1/N", two), 1000, -1);
    addUnit(55, 14, withSuperscript("m%1/kN", two), 1, 0);
    addUnit(56, 14, withSuperscript("m%1/MN", two), 0.001, -1);
    addUnit(57, 14, withSuperscript("cm%1/kg", two), 0.010197162129779282, -1);
    addUnit(52, 14, withSuperscript("in%1/lb", two), 0.14503773800721814, -1);
    addUnit(53, 14, withSuperscript("ft%1/lb", two), 20.88543378837124, 1);
    addUnit(58, 15, QStringLiteral("W/m.K"), 1, 0);
    addUnit(59, 15, QStringLiteral("Btu/hr.F.ft"), 1.731, 1);
    addUnit(60, 16, QStringLiteral("J/kg.K"), 1, 0);
    addUnit(61, 16, QStringLiteral("Btu/lb.F"), 4184, 1);
    addUnit(62, 17, QStringLiteral("m/s"), 1, 0);
    addUnit(63, 17, QStringLiteral("ft/s"), 0.3048, 1);
    // Entered once per system under the same id, so that currentUnit finds seconds in both.
    addUnit(15, 3, QStringLiteral("s"), 1, 0);
    addUnit(15, 3, QStringLiteral("s"), 1, 1);
}

void UnitTable::addUnit(int id, int dimension, const QString& text, double factor, int system)
{
    entries_.append(Entry{id, dimension, text, factor, system});
}

UnitTable::Entry UnitTable::unitAt(int index) const
{
    if (index < 0 || index >= entries_.size())
        return Entry();
    return entries_.at(index);
}

double UnitTable::factor(int id) const
{
    // -1 is the id of an empty entry, and factor 1 leaves such values unchanged. An id that is not
    // in the table gives 0 instead, which must not be used as a divisor.
    if (id == -1)
        return 1.0;
    for (const Entry& entry : entries_)
        if (entry.id == id)
            return entry.factor;
    return 0.0;
}

int UnitTable::dimensionOf(int id) const
{
    if (id == -1)
        return -1;
    for (const Entry& entry : entries_)
        if (entry.id == id)
            return entry.dimension;
    return -1;
}

UnitTable::Entry UnitTable::currentUnit(int dimension) const
{
    if (dimension == -1)
        return Entry();
    const int system = isImperial() ? 1 : 0;
    // Entries with system -1 never match here: lengths are shown in m or ft, while mm, cm and yd
    // can only be found by id, by text or by listing the dimension.
    for (const Entry& entry : entries_)
        if (entry.dimension == dimension && entry.system == system)
            return entry;
    return Entry();
}

int UnitTable::currentUnitId(int dimension) const
{
    return currentUnit(dimension).id;
}

QString UnitTable::unitText(int dimension) const
{
    return currentUnit(dimension).text;
}

QString UnitTable::unitLabel(int dimension) const
{
    return QStringLiteral("(%1)").arg(unitText(dimension));
}

UnitTable::Entry UnitTable::findUnitByText(const QString& text, int dimension) const
{
    for (const Entry& entry : entries_)
        if (entry.text == text && entry.dimension == dimension)
            return entry;
    return Entry();
}

UnitTable::Entry UnitTable::findUnitById(int id, int dimension) const
{
    if (id == -1)
        return Entry();
    for (const Entry& entry : entries_)
        if (entry.id == id && entry.dimension == dimension)
            return entry;
    return Entry();
}

void UnitTable::unitsOfDimension(int dimension, QList<Entry>& list) const
{
    for (const Entry& entry : entries_)
        if (entry.dimension == dimension)
            list.append(entry);
}

double UnitTable::currentFactor(int dimension) const
{
    return factor(currentUnitId(dimension));
}

double UnitTable::toBase(double value, int dimension) const
{
    if (value == undefinedNumber)
        return undefinedNumber;
    // In the imperial system a length of 10 ft becomes 10 * 0.3048 = 3.048 m.
    return value * currentFactor(dimension);
}

double UnitTable::fromBase(double value, int dimension) const
{
    if (value == undefinedNumber)
        return undefinedNumber;
    return value / currentFactor(dimension);
}

double UnitTable::roundDisplayed(double value, int dimension, int digits) const
{
    // Rounds by printing and reading back with the same locale, where digits counts significant
    // digits. In imperial, 1 m shows as 3.28084 ft; three digits give 3.28, which returns as
    // 0.999744 m.
    double shown = fromBase(value, dimension);
    // Removes numerical noise around zero, which would otherwise print with an exponent. The limit
    // applies to the shown value, not to the base value.
    if (std::fabs(shown) < 1e-8)
        shown = 0.0;
    const QLocale locale;
    const QString text = locale.toString(shown, 'G', digits);
    return toBase(locale.toDouble(text), dimension);
}

QString UnitTable::formatValue(double value, int dimension, double scale, char format, int precision) const
{
    const QLocale locale;
    // Tested before scaling, since the scaled number would no longer compare equal. The caller's
    // format and precision are ignored here.
    if (value == undefinedNumber)
        return locale.toString(value * scale, 'g', 6);
    return locale.toString(value * scale / currentFactor(dimension), format, precision);
}

QString UnitTable::formatExact(double value, int dimension, const QLocale& locale) const
{
    if (value == undefinedNumber)
        return formatValue(value, dimension, 1.0, 'g', 6);
    return exactNumber(value, locale, currentFactor(dimension));
}

QString UnitTable::formatUnitValue(double value, int unitId, double scale, char format, int precision) const
{
    // The id only selects the dimension; the value still appears in that dimension's current unit.
    // Passing id 0 (mm) prints metres in SI.
    return formatValue(value, dimensionOf(unitId), scale, format, precision);
}

QString UnitTable::replacePlaceholders(QString& text)
{
    static const struct {
        const char* placeholder;
        int dimension;
    } placeholders[] = {{"#VEL", 17}, {"#L", 0},   {"#A", 1},   {"#V", 2},    {"#F_L", 7},
                        {"#F_V", 4},  {"#F", 6},   {"#P", 8},   {"#BM_L", 13}, {"#BM", 12},
                        {"#C", 14},   {"#TC", 15}, {"#SHC", 16}, {"#D", 5}};
    const UnitTable& table = instance();
    // Replacement runs in table order, so a longer placeholder must stand before its own prefix:
    // with "#V" ahead of "#VEL", the text "#VEL" would become the volume unit followed by "EL".
    for (const auto& entry : placeholders)
        text.replace(QLatin1String(entry.placeholder), table.unitText(entry.dimension));
    return text;
}

} // namespace clf
