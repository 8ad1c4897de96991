/*
 * Keeps the thrown message and code unchanged and assembles the translated, user-facing text only
 * when what() is called.
 */
#include "clfbase/Exception.h"

#include <QObject>
#include <QString>

namespace clf {

Exception::Exception(const char* message)
    : Exception(message, -1, 0)
{
}

// std::runtime_error cannot be built from a null pointer, so null becomes an empty string and
// hasMessage_ remembers the difference.
Exception::Exception(const char* message, int code, int detailCode)
    : std::runtime_error(message ? message : "")
    , hasMessage_(message != nullptr)
    , code_(code)
    , detailCode_(detailCode)
{
}

Exception::~Exception() = default;

const char* Exception::what() const noexcept
{
    QString text = QObject::tr("Error: ");
    // Code 26 appears as " 00026: ".
    if (code_ != -1)
        text += QStringLiteral(" %1: ").arg(code_, 5, 10, QLatin1Char('0'));
    text += hasMessage_ ? QObject::tr(message()) : QObject::tr("Unknown exception");
    const QString support = QObject::tr("Please contact Quellmarch support for assistance.");
    if (!text.contains(support, Qt::CaseSensitive))
        text += QStringLiteral("\n\n %1").arg(support);
    // The member owns the bytes, so the returned pointer outlives this call.
    whatText_ = text.toLatin1();
    return whatText_.constData();
}

} // namespace clf
