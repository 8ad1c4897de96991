/*
 * Repairs typed numbers so that they fit a range and a number of decimals. setRangeRounded settles
 * the decimals and the limits first; fixup relies on limits that are already rounded and clamps to
 * them without rounding again. check applies fixup to the line edit that owns the validator.
 * Numbers are read and written in the default locale.
 */
#include "kernel/gui/DoubleValidator.h"

#include "clfbase/Numeric.h"

#include <QLineEdit>
#include <QLocale>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace {

// Brings v to the given places where v x 10^places fits an integer: beyond
// (a top of 1e30 with 13 places) v stays as it is, never wrapped to a
// negative number. The integer step
// rounds the magnitude, so that -0.29 stays -0.29.
double roundToPlaces(double value, int places)
{
    const double scale = std::pow(10.0, places);
    // 2^63 is about 9.22e18, so a magnitude below 9.2e18 fits a signed 64-bit integer. The negated
    // test also returns NaN unchanged.
    if (!(std::fabs(value) * scale < 9.2e18))
        return value;
    value = clf::roundToDecimals(value, places);
    const double scaled = std::fabs(value) * scale;
    const double rounded = static_cast<double>(clf::roundToInteger(scaled)) / scale;
    return value < 0.0 ? -rounded : rounded;
}

bool isSeparator(QChar c, QChar point)
{
    return c == point || c == QLatin1Char('.') || c == QLatin1Char(',');
}

} // namespace

DoubleValidator::DoubleValidator(double bottom, double top, int decimals, QObject* parent)
    : QDoubleValidator(bottom, top, decimals, parent)
{
    DoubleValidator::setRangeRounded(bottom, top, decimals);
}

DoubleValidator::DoubleValidator(double bottom, double top, QObject* parent)
    : DoubleValidator(bottom, top, -1, parent)
{
}

void DoubleValidator::setRangeRounded(double bottom, double top, double decimals)
{
    const int topLength = QVariant(top).toString().length();
    // The length of the top's text counts against 18: 100 takes 3 characters and leaves 15
    // decimals, 1e+30 takes 5 and leaves 13.
    if (decimals < 0.0 || topLength + decimals > 18.0)
        decimals = 18 - topLength;
    const int places = std::max(0, static_cast<int>(decimals));
    setDecimals(places);
    setRange(roundToPlaces(bottom, places), roundToPlaces(top, places), places);
}

double DoubleValidator::readNumber(const QString& text, bool* ok)
{
    bool read = false;
    const double value = QLocale().toDouble(text, &read);
    read = read && std::isfinite(value);
    if (ok)
        *ok = read;
    return read ? value : 0.0;
}

void DoubleValidator::fixup(QString& input) const
{
    QString text;
    for (const QChar c : input)
        if (!c.isSpace())
            text.append(c);

    const QChar point = QLocale().decimalPoint();
    int places = 0;
    if (text.contains(point) || text.contains(QLatin1Char('.')) || text.contains(QLatin1Char(','))) {
        int end = text.size();
        // Trailing zeros do not count as typed decimals: "3.10" gives 1 place, "3.00" none.
        while (end > 0 && text.at(end - 1) == QLatin1Char('0'))
            --end;
        int start = end;
        while (start > 0 && !isSeparator(text.at(start - 1), point))
            --start;
        places = std::min(end - start, decimals());
    }
    bool ok = false;
    double value = readNumber(text, &ok);
    // Unreadable or zero text sets no precision of its own. With a range from 5 and 2 decimals,
    // "abc" reads as 0, is clamped to 5 and comes out as "5.00".
    if (!ok || value == 0.0)
        places = decimals();

    if (text == QLatin1String("Varies")) {
        input = text;
        return;
    }
    if (value > top())
        value = top();
    else if (value < bottom())
        value = bottom();
    else
        value = roundToPlaces(value, places);
    if (value == 0.0) {
        value = 0.0; // no "-0.0"
        places = 1;
    }
    input = QLocale().toString(value, 'f', places);
}

void DoubleValidator::check()
{
    auto* edit = qobject_cast<QLineEdit*>(parent());
    if (!edit || edit->text().isEmpty())
        return;
    QString text = edit->text();
    // For "1000.123456" with a top of 100 and 2 decimals, the first pass writes "100.00" and the
    // second "100".
    fixup(text);
    fixup(text);
    edit->setText(text);
    edit->setCursorPosition(0);
}
