/*
 * Turns a stored settings entry into a value of the default's type. A missing entry gives the
 * default at once; otherwise the row's policy deals with text that does not convert, and the range
 * is checked last, on the converted value.
 */
#include "kernel/Preference.h"

#include <cmath>

namespace clf {

namespace {

// The stored entry as exactly a value of the default's type, or the default.
QVariant strictValue(const QVariant& stored, const QVariant& defaultValue)
{
    bool ok = false;
    switch (defaultValue.type()) {
    case QVariant::Double: {
        // Qt reads "nan" and "inf" as numbers, so ok alone does not keep them out.
        const double value = stored.toDouble(&ok);
        return ok && std::isfinite(value) ? QVariant(value) : defaultValue;
    }
    case QVariant::Int: {
        const int value = stored.toInt(&ok);
        return ok ? QVariant(value) : defaultValue;
    }
    case QVariant::UInt: {
        const uint value = stored.toUInt(&ok);
        return ok ? QVariant(value) : defaultValue;
    }
    case QVariant::Bool: {
        if (stored.type() == QVariant::Bool)
            return stored;
        // Qt's own conversion would take a text such as "yes" as true; here it gives the default.
        const QString text = stored.toString().trimmed().toLower();
        if (text == QLatin1String("true") || text == QLatin1String("1"))
            return QVariant(true);
        if (text == QLatin1String("false") || text == QLatin1String("0"))
            return QVariant(false);
        return defaultValue;
    }
    default:
        return defaultValue;
    }
}

} // namespace

QVariant Preference::fromStored(const QVariant& stored) const
{
    if (!stored.isValid())
        return defaultValue;
    QVariant value = stored;
    switch (unreadable) {
    case Unreadable::Strict:
        value = strictValue(stored, defaultValue);
        break;
    case Unreadable::Default:
        if (!value.convert(static_cast<int>(defaultValue.type())))
            value = defaultValue;
        break;
    case Unreadable::Zero:
        if (!value.convert(static_cast<int>(defaultValue.type())))
            value = QVariant(defaultValue.type());
        break;
    }
    // A zero from a failed conversion is checked too: with a range of 1 to 10 it reads as the
    // default.
    if (minimum.isValid() && (value.toDouble() < minimum.toDouble() || value.toDouble() > maximum.toDouble()))
        return defaultValue;
    return value;
}

} // namespace clf
