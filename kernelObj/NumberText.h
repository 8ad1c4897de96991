#pragma once

#include "clfbase/Variant.h"

#include <QLocale>

namespace clf {

// Whether a value read from a file stands for a number as the kernel reads
// numbers: a number, an empty text, or a text with a full stop, else in the
// user's locale. A text that fails this is named to the user, never read as 0.
inline bool readsAsNumber(const Variant& value)
{
    if (value.isNumber())
        return true;
    const QString text = value.toQString().trimmed();
    bool ok = text.isEmpty();
    if (!ok)
        QLocale::c().toDouble(text, &ok);
    if (!ok)
        QLocale().toDouble(text, &ok);
    return ok;
}

} // namespace clf
