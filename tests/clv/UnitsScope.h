/*
 * Changes process-wide settings and the unit table's source for one block and restores them in the
 * destructor, so scopes may nest but must end in reverse order.
 */
#pragma once

// Imperial or SI units and the rounding preference while it lives; the
// user's choice comes back afterwards.
#include "kernel/Settings.h"
#include "kernelObj/UnitTable.h"

class UnitsScope {
public:
    UnitsScope(bool imperial, bool rounded)
        : settings_(clf::Settings::instance())
        , imperial_(settings_->isImperialUnits())
        , rounded_(settings_->isRoundedUnitValues())
    {
        settings_->setIsImperialUnits(imperial);
        settings_->setIsRoundedUnitValues(rounded);
        clf::UnitTable::setImperialSource([imperial] { return imperial; });
    }
    ~UnitsScope()
    {
        settings_->setIsImperialUnits(imperial_);
        settings_->setIsRoundedUnitValues(rounded_);
        clf::UnitTable::setImperialSource([] { return clf::Settings::instance()->isImperialUnits(); });
    }
    UnitsScope(const UnitsScope&) = delete;
    UnitsScope& operator=(const UnitsScope&) = delete;

private:
    // Must stay the first member: the initialisers of the two saved values read through it.
    clf::Settings* settings_;
    bool imperial_;
    bool rounded_;
};
