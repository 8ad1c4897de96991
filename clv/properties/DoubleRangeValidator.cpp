/*
 * Lets the base class judge the text first and only sharpens an Intermediate verdict to Invalid.
 */
#include "clv/properties/DoubleRangeValidator.h"

namespace clv {

DoubleRangeValidator::DoubleRangeValidator(double bottom, double top, int decimals, QObject* parent)
    : QDoubleValidator(bottom, top, decimals, parent)
{
    setNotation(QDoubleValidator::StandardNotation);
}

QValidator::State DoubleRangeValidator::validate(QString& input, int& position) const
{
    const State state = QDoubleValidator::validate(input, position);
    if (state != Intermediate)
        return state;
    // Text that is not yet a number stays Intermediate, and so does one below the range: with 10
    // to 100, "5" can still become "50".
    bool ok = false;
    const double value = locale().toDouble(input, &ok);
    // Typing more digits only makes a non-negative number larger.
    if (ok && bottom() >= 0.0 && value > top())
        return Invalid;
    return state;
}

} // namespace clv
