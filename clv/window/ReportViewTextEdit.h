#pragma once

#include <QTextBrowser>

namespace clv {

// The view of the report window: a rich-text browser that finds the
// report's pictures, named by bare file name, in the report format folder.
class ReportViewTextEdit : public QTextBrowser {
    Q_OBJECT

public:
    explicit ReportViewTextEdit(QWidget* parent = nullptr);

    // The format folder and its sub-folders become the search paths; called
    // before each report is loaded.
    void setFormatSearchPaths();
};

} // namespace clv
