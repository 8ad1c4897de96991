#pragma once

#include <QString>

#include <string>

namespace clf {

// Writes the one-line internal-error report to standard output:
// "clf::Error: <message> in function <function> in line <line> of file <file>".
// A compiler signature (return type and parameters) given as function is
// reduced to its qualified name.
void internalError(const QString& message, const char* function, int line, const char* file);

// "clf::Part::show" from "virtual void clf::Part::show(int) const".
std::string qualifiedFunctionName(const char* signature);

} // namespace clf

// Reports an internal error with the enclosing function, line and file.
#define CLF_INTERNAL_ERROR(message) \
    ::clf::internalError((message), __PRETTY_FUNCTION__, __LINE__, __FILE__)
