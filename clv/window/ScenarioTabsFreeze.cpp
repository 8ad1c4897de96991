/*
 * Takes over the main form's tab bar and number box for the lifetime of one object. The
 * constructor saves the names and the current index, then cuts the signals, disables both widgets
 * and empties the bar; the destructor reconnects and enables them. In between, tabs and number are
 * changed without the form's handlers running. Putting the saved tabs back takes a call of restore
 * before destruction, since the destructor does not do it.
 */
#include "clv/window/ScenarioTabsFreeze.h"

#include "clv/window/Form.h"
#include "clv/window/LoadCaseSpin.h"
#include "clv/window/ScenarioTabs.h"

#include "eng/Project.h"
#include "kernel/Application.h"

namespace clv {

ScenarioTabsFreeze::ScenarioTabsFreeze()
{
    if (clf::Application::exists())
        form_ = dynamic_cast<Form*>(clf::Application::instance()->form());
    if (form_) {
        numberBox_ = form_->loadCaseSpin();
        tabBar_ = qobject_cast<ScenarioTabs*>(form_->loadCaseTabBar());
    }
    if (tabBar_) {
        savedIndex_ = tabBar_->currentIndex();
        for (int i = 0; i < tabBar_->count(); ++i)
            savedNames_ << tabBar_->tabText(i);
    }
    // ScenarioTabs shows no tabs for a single scenario, so its name comes from the project; the
    // list then always has at least one entry.
    if (savedNames_.isEmpty()) {
        auto* project = clf::Application::exists()
                            ? dynamic_cast<eng::Project*>(clf::Application::instance()->currentProject())
                            : nullptr;
        savedNames_ << (project ? project->firstLoadCaseName() : QString());
    }
    // Tab indices count from 0 and the box from 1; with no current tab the index is -1 and the
    // number 0.
    currentNumber_ = savedIndex_ + 1;
    if (numberBox_) {
        QObject::disconnect(numberBox_, QOverload<int>::of(&QSpinBox::valueChanged), form_,
                            &Form::updateCurrentLoadCase);
        QObject::disconnect(numberBox_, QOverload<int>::of(&QSpinBox::valueChanged), form_, &Form::spinChanged);
        numberBox_->setEnabled(false);
    }
    if (tabBar_) {
        // Must precede removeAllTabs, whose removals would otherwise be reported as tab changes.
        tabBar_->disconnectTabChanges();
        tabBar_->setEnabled(false);
        removeAllTabs();
    }
}

ScenarioTabsFreeze::~ScenarioTabsFreeze()
{
    if (numberBox_) {
        QObject::connect(numberBox_, QOverload<int>::of(&QSpinBox::valueChanged), form_,
                         &Form::updateCurrentLoadCase, Qt::UniqueConnection);
        QObject::connect(numberBox_, QOverload<int>::of(&QSpinBox::valueChanged), form_, &Form::spinChanged,
                         Qt::UniqueConnection);
        numberBox_->setEnabled(true);
    }
    if (tabBar_) {
        tabBar_->connectTabChanges();
        tabBar_->setEnabled(true);
    }
}

void ScenarioTabsFreeze::insertTab(int index, const QString& name)
{
    if (tabBar_)
        tabBar_->insertTab(index, name);
    if (numberBox_ && tabBar_)
        numberBox_->setMaximum(tabBar_->count());
}

void ScenarioTabsFreeze::removeTab(int index)
{
    if (tabBar_)
        tabBar_->removeTab(index);
    if (numberBox_ && tabBar_) {
        numberBox_->setMaximum(tabBar_->count());
        // Lowering the maximum may have clamped the value, so the remembered number is set again;
        // it is clamped too if it exceeds the new tab count.
        numberBox_->setValue(currentNumber_);
    }
}

void ScenarioTabsFreeze::setCurrent(int index)
{
    if (tabBar_)
        tabBar_->setCurrentIndex(index);
    currentNumber_ = index + 1;
    if (numberBox_)
        numberBox_->setValue(currentNumber_);
}

void ScenarioTabsFreeze::restore()
{
    if (numberBox_) {
        // The maximum goes first because the box clamps its value to it: with three saved names
        // and index 1, the maximum becomes 3 and the value 2.
        numberBox_->setMaximum(static_cast<int>(savedNames_.size()));
        numberBox_->setValue(savedIndex_ + 1);
    }
    if (!tabBar_)
        return;
    removeAllTabs();
    if (savedNames_.size() > 1)
        for (const QString& name : savedNames_)
            tabBar_->addTab(name);
    tabBar_->setCurrentIndex(savedIndex_);
}

void ScenarioTabsFreeze::removeAllTabs()
{
    // Counts down so that a removal does not shift the indices still to be visited.
    for (int i = tabBar_->count() - 1; i >= 0; --i)
        tabBar_->removeTab(i);
}

} // namespace clv
