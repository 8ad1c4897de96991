/*
 * Converts the value texts of a drawing to scaled metres. The constructor picks the starting unit
 * and the application's scale; setUnits swaps the unit but leaves the scale, so only texts
 * converted afterwards use the new unit. With a scale of 1000 and code 4, "12" becomes 12 * 1000 *
 * 0.001 = 12.
 */
#include "dxf/UnitScale.h"

#include "kernel/Application.h"
#include "kernel/Settings.h"
#include "kernelObj/Product.h"

#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace dxf {

namespace {

constexpr double surveyFoot = 0.3048006096012;

bool imperial()
{
    clf::Settings* settings = clf::Settings::instance();
    return settings && settings->isImperialUnits();
}

// The C locale's number (a full stop as decimal point) whatever the user's
// locale: the longest leading part that reads as one; end is left at the
// text when there is none.
double leadingNumber(const char* text, char** end)
{
    // Created on the first call and kept for the process; strtod_l takes it as an argument, so the
    // program's own locale stays untouched.
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(text, end, c);
}

} // namespace

UnitScale::UnitScale()
{
    scale_ = clf::product().millimetreDrawings ? 1000.0 : 1.0;
    if (imperial()) {
        // Code 2 is feet, so code() agrees with the factor set below.
        code_ = 2;
        metresPerUnit_ = surveyFoot;
    }
}

double UnitScale::toMetres(const char* text) const
{
    return number(text) * scale_ * metresPerUnit_;
}

double UnitScale::number(const char* text)
{
    return text ? leadingNumber(text, nullptr) : 0.0;
}

bool UnitScale::beginsWithNumber(const char* text)
{
    if (!text)
        return false;
    char* end = nullptr;
    leadingNumber(text, &end);
    return end != text;
}

double UnitScale::metresOf(int code)
{
    static const double metres[] = {1.0,     0.0254,  surveyFoot, 1609.344, 0.001,    0.01,       1.0,
                                    1000.0,  2.54e-8, 2.54e-5,    0.9144,   1e-10,    1e-9,       1e-6,
                                    0.1,     10.0,    100.0,      1e9,      1.49598e11, 9.4605284e15, 3.08568025e16};
    if (code == 0)
        return imperial() ? surveyFoot : 1.0;
    // An unlisted code counts as metres, though setUnits still records the code itself.
    if (code < 0 || code >= static_cast<int>(sizeof metres / sizeof metres[0]))
        return 1.0;
    return metres[code];
}

void UnitScale::setUnits(int code)
{
    code_ = code;
    metresPerUnit_ = metresOf(code);
}

} // namespace dxf
