#pragma once

#include "zelk/gui/PositionLineEdit.h"

namespace zelk {

// A line load's position, "(x1,y1) - (x2,y2)" in the current length unit,
// typed or drawn in the drawing viewer.
class PositionLineEditLine : public PositionLineEdit {
public:
    PositionLineEditLine(QWidget* window, const QString& text);

protected:
    void setPickMode(bool pick) override;
};

} // namespace zelk
