#pragma once

#include <QLocale>

// Sets the process's default locale as the application does (no group
// separators) for one test and restores the previous one afterwards.
class LocaleScope {
public:
    explicit LocaleScope(QLocale::Language language = QLocale::English, QLocale::Country country = QLocale::UnitedStates)
        : saved_(QLocale())
    {
        QLocale locale(language, country);
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        QLocale::setDefault(locale);
    }
    ~LocaleScope() { QLocale::setDefault(saved_); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

private:
    QLocale saved_;
};
