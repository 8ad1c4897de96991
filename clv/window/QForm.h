#pragma once

#include <QMainWindow>

class QAction;
class QLabel;
class QToolBar;

namespace clv {

class BaseForm;

// The application's main window: the status bar with its drawing-aid
// indicators and cursor coordinates. Gives every event to its form first and
// stores its geometry and layout when it closes.
class QForm : public QMainWindow {
    Q_OBJECT

public:
    // The one main window: the parent of message boxes and dialogs.
    static QForm* mainWindow;

    explicit QForm(BaseForm* owner);
    ~QForm() override;

    BaseForm* owner() const { return owner_; }
    QToolBar* dragLockToolBar() const { return dragLockToolBar_; }
    QAction* dragAction() const { return dragAction_; }
    QAction* trackAction() const { return trackAction_; }
    QAction* orthoAction() const { return orthoAction_; }
    QAction* snapAction() const { return snapAction_; }
    QLabel* xLabel() const { return xLabel_; }
    QLabel* yLabel() const { return yLabel_; }
    QLabel* statusLabel() const { return statusLabel_; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QToolBar* dragLockToolBar_;
    QAction* dragAction_;
    QAction* trackAction_;
    QAction* orthoAction_;
    QAction* snapAction_;
    BaseForm* owner_;
    QLabel* xLabel_;
    QLabel* yLabel_;
    QLabel* statusLabel_;
};

} // namespace clv
