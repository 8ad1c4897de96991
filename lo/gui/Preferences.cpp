/*
 * Adds two pages to the shell's preferences dialog and passes loading and applying on to them as
 * well as to the base class. The camera travels apart from the other solve settings: it is loaded
 * after both pages and applied last, once the form has taken the draw settings.
 */
#include "lo/gui/Preferences.h"

#include "clv/window/Form.h"
#include "kernel/Application.h"
#include "lo/gui/PreferencesAnimationTab.h"
#include "lo/gui/PreferencesSolveTab.h"

#include <QCheckBox>
#include <QPushButton>

namespace lo {

Preferences::Preferences(QWidget* parent)
    : clv::Preferences(parent)
{
    solveTab_ = new PreferencesSolveTab;
    addTab(solveTab_, tr("Solve"));
    showNewProjectCheckBox()->hide();
    exportTab_ = new PreferencesAnimationTab;
    addTab(exportTab_, tr("Export"));
    resetButton()->hide();
}

void Preferences::loadAndShow()
{
    solveTab_->loadSettings();
    exportTab_->loadSettings();
    solveTab_->loadCamera();
    clv::Preferences::loadAndShow();
}

void Preferences::applySettings()
{
    clv::Preferences::applySettings();
    solveTab_->applySettings();
    exportTab_->applySettings();
    clf::Application* application = clf::Application::existing();
    if (auto* form = application ? dynamic_cast<clv::Form*>(application->form()) : nullptr)
        form->applyDrawSettings();
    solveTab_->applyCamera();
}

void Preferences::resetSettings()
{
    // Only the solve page takes part: the export page keeps its controls.
    solveTab_->resetSettings();
    clv::Preferences::resetSettings();
}

} // namespace lo
