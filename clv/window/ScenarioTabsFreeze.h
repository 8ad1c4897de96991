#pragma once

#include <QStringList>

namespace clv {

class Form;
class LoadCaseSpin;
class ScenarioTabs;

// While the scenario manager's dialog is open, the main window's scenario
// tabs and load-case number box show the manager's tabs but neither react
// nor can be used: cut off from the window's handlers, disabled, emptied
// for the manager to fill. restore puts the tabs back as they were (the
// manager's Cancel); the end of the freeze connects and enables them again.
class ScenarioTabsFreeze
{
public:
    ScenarioTabsFreeze();
    ~ScenarioTabsFreeze();
    ScenarioTabsFreeze(const ScenarioTabsFreeze&) = delete;
    ScenarioTabsFreeze& operator=(const ScenarioTabsFreeze&) = delete;

    // The number box's maximum follows the tab count.
    void insertTab(int index, const QString& name);
    // The number box's value becomes the number last made current.
    void removeTab(int index);
    void setCurrent(int index);
    void restore();

    int savedIndex() const { return savedIndex_; }
    const QStringList& savedNames() const { return savedNames_; }

private:
    void removeAllTabs();

    int savedIndex_ = -1;
    QStringList savedNames_;
    ScenarioTabs* tabBar_ = nullptr;
    LoadCaseSpin* numberBox_ = nullptr;
    Form* form_ = nullptr;
    int currentNumber_ = 0;
};

} // namespace clv
