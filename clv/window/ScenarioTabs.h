#pragma once

#include "kernel/FormInterface.h"

#include <QStringList>
#include <QTabBar>

#include <functional>

class QLineEdit;

namespace clv {

// The bar of the project's scenarios below the 3D view: a tab makes its
// scenario current, a double click renames it in place.
class ScenarioTabs : public QTabBar {
    Q_OBJECT

public:
    // Bit 0: shown from construction on and while unlocked; bit 1: shown while
    // locked. One switch with the model's, which shows the bar for a further
    // load case.
    static inline int& scenarioTabFlags = clf::FormInterface::scenarioTabFlags;
    // The current project's scenario names, in order; the main window
    // installs the engine project's (without one the bar stays empty).
    using NameSource = std::function<QStringList()>;
    static void setNameSource(NameSource source);

    explicit ScenarioTabs(QWidget* parent = nullptr);
    ~ScenarioTabs() override;

    // One tab per scenario when there are more than one; emits no currentTabChanged.
    void rebuildTabs();
    void disconnectTabChanges();
    void connectTabChanges();
    virtual void showTabs() { show(); }
    virtual void hideTabs() { hide(); }
    QLineEdit* renameEditor() const { return renameEdit_; }

signals:
    void currentTabChanged(int index);
    void createNewTab();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private slots:
    void renameScenario(int index);
    void editingFinished();
    void changeCurrentTab(int index);

private:
    QLineEdit* renameEdit_ = nullptr;
    int editIndex_ = 0;
};

} // namespace clv
