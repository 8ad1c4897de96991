/*
 * Makes runs of report text, taking the position as given or from a subscript flag.
 */
#include "obj/ReportTextRun.h"

namespace clf {

ReportTextRun::ReportTextRun(const QString& text, int font, int position)
    : text_(text), position_(position), font_(font)
{
}

ReportTextRun::ReportTextRun(const QString& text, int font, bool subscript)
    : text_(text), position_(subscript ? Subscript : Normal), font_(font)
{
}

} // namespace clf
