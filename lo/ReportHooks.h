#pragma once

#include <functional>

namespace lo {

class ReportOptionsData;

// What the layer's report builder asks of the layer's GUI: the report
// options dialog (lo::ReportOptionsDialog, set by the GUI's install
// function). Without the GUI (batch runs, tests) the options stay as they
// are and the report goes on. Tests set the entry and restore it with reset().
struct ReportHooks {
    // The modal options dialog on the options: true when accepted (the
    // dialog then stored its choices), false when cancelled (nothing
    // changed). Default: true.
    std::function<bool(ReportOptionsData& options)> showOptionsDialog;

    static ReportHooks& instance();
    // Back to the defaults above.
    static void reset();
};

inline ReportHooks& reportHooks()
{
    return ReportHooks::instance();
}

} // namespace lo
