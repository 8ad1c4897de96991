#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace clf {

// A language the user may choose in the preferences.
struct TranslationLanguage {
    // Translated in this struct's context; "%1" takes the status suffix.
    QString name;
    // Stored under "language".
    QString code;
    // Row in the preferences' language box, given when the box is filled.
    int index = -1;
    QImage flag;
    // 2 beta (listed as "(beta)"), 3 released; others are not listed.
    int status = 0;
};

// The languages offered, in order; this system ships no translations.
inline QList<TranslationLanguage>& translationLanguages()
{
    static QList<TranslationLanguage> languages;
    return languages;
}

} // namespace clf
