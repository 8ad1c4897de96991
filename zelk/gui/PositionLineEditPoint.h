#pragma once

#include "zelk/gui/PositionLineEdit.h"

namespace zelk {

// A point load's position, "(x,y)" in the current length unit, typed or
// clicked in the drawing viewer.
class PositionLineEditPoint : public PositionLineEdit {
public:
    PositionLineEditPoint(QWidget* window, const QString& text);

protected:
    void setPickMode(bool pick) override;
};

} // namespace zelk
