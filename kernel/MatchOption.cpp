/*
 * Tests one argument against one option's two names and runs the handler on a match.
 */
#include "kernel/MatchOption.h"

#include <cstdio>
#include <cstdlib>

namespace clf {

QString optionName(const QString& argument)
{
    const int colon = argument.indexOf(QLatin1Char(':'));
    return (colon < 0 ? argument : argument.left(colon)).toLower();
}

void matchOption(const QString& argument, const QString& longName, const QString& shortName,
                 OptionHandler handler, CommandLineOptions& options, const bool* exitAfter, bool* matched)
{
    const QString name = optionName(argument);
    if (name != longName.toLower() && name != shortName.toLower())
        return;
    // Only the first colon splits, so "file:a:b" passes "a:b" as the value.
    const int colon = argument.indexOf(QLatin1Char(':'));
    const QString value = colon < 0 ? QString() : argument.mid(colon + 1);
    handler(options, value);
    if (matched)
        *matched = true;
    // Read after the handler has run, so a flag the handler changes decides here whether the
    // process ends.
    if (exitAfter && *exitAfter) {
        std::fflush(stdout);
        std::exit(0);
    }
}

} // namespace clf
