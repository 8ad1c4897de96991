#pragma once

#include <QString>

namespace clf {

class CommandLineOptions;

using OptionHandler = void (*)(CommandLineOptions& options, const QString& value);

// Offers one command-line argument (without its leading "-" or "/") to one
// option. The text before the first ":" is the name, the rest the value (its
// case kept; empty without ":"). When the name equals the long or the short
// name in any letter case, the handler runs with the value, *matched is set,
// and the process ends with exit code 0 when *exitAfter is set.
void matchOption(const QString& argument, const QString& longName, const QString& shortName,
                 OptionHandler handler, CommandLineOptions& options, const bool* exitAfter,
                 bool* matched = nullptr);

// The name part of an option argument, lower-cased.
QString optionName(const QString& argument);

} // namespace clf
