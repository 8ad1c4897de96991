#pragma once

#include <QCoreApplication>
#include <QLatin1String>

namespace clv {

// Whether the running program is the one named ("zelk", "wexo"): the shared
// forms show some widgets only in one program.
inline bool isApplication(const char* name) { return QCoreApplication::applicationName() == QLatin1String(name); }

} // namespace clv
