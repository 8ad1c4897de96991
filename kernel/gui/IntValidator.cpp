/*
 * Turns typed text into an integer inside the range, reading it through DoubleValidator so that
 * text with decimals or an exponent counts too.
 */
#include "kernel/gui/IntValidator.h"

#include "kernel/gui/DoubleValidator.h"

#include <QLineEdit>
#include <QLocale>

#include <algorithm>
#include <cmath>

IntValidator::IntValidator(int bottom, int top, QObject* parent)
    : QIntValidator(bottom, top, parent)
{
}

void IntValidator::fixup(QString& input) const
{
    // Clamped before rounding, so that "1e12" cannot overflow an int.
    const double value = std::clamp(DoubleValidator::readNumber(input), double(bottom()), double(top()));
    // Adding 0.5 before floor sends halves upward for negative numbers too: -2.5 becomes -2.
    const double rounded = std::clamp(std::floor(value + 0.5), double(bottom()), double(top()));
    input = QLocale().toString(static_cast<int>(rounded));
}

void IntValidator::check()
{
    auto* edit = qobject_cast<QLineEdit*>(parent());
    if (!edit || edit->hasAcceptableInput())
        return;
    QString text = edit->text();
    fixup(text);
    edit->setText(text);
}
