#pragma once

#include "clv/dialogs/Preferences.h"

namespace lo {

class PreferencesAnimationTab;
class PreferencesSolveTab;

// The layout-optimisation layer's preferences: the shell's tabs without
// Reset and the "New Project" box; the layer's own tabs ("Solve",
// "Export") are added through addTab.
class Preferences : public clv::Preferences {
    Q_OBJECT

public:
    explicit Preferences(QWidget* parent);

    void loadAndShow() override;

    PreferencesSolveTab* solveTab() const { return solveTab_; }
    PreferencesAnimationTab* exportTab() const { return exportTab_; }

public slots:
    void applySettings() override;
    void resetSettings() override;

private:
    PreferencesSolveTab* solveTab_ = nullptr;
    PreferencesAnimationTab* exportTab_ = nullptr;
};

} // namespace lo
