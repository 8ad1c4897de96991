#include "lo/gui/Preferences.h"

#include <QCheckBox>
#include <QPushButton>

namespace lo {

Preferences::Preferences(QWidget* parent)
    : clv::Preferences(parent)
{
    showNewProjectCheckBox()->hide();
    resetButton()->hide();
}

void Preferences::loadAndShow()
{
    clv::Preferences::loadAndShow();
}

void Preferences::applySettings()
{
    clv::Preferences::applySettings();
}

void Preferences::resetSettings()
{
    clv::Preferences::resetSettings();
}

} // namespace lo
