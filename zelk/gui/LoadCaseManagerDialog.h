#pragma once

#include <QDialog>

class QAction;

namespace zelk {

class LoadCaseManager;

// The scenario manager in its own modal window, opened from the main
// window. "Show Loads" is off while it is open and back as it was after.
class LoadCaseManagerDialog : public QDialog {
public:
    explicit LoadCaseManagerDialog(QAction* action);
    ~LoadCaseManagerDialog() override;

    LoadCaseManager* manager() const { return manager_; }

private:
    QAction* action_ = nullptr;
    bool actionWasOn_ = false;
    LoadCaseManager* manager_ = nullptr;
};

} // namespace zelk
