#pragma once

#include <QColor>

class QLabel;

namespace zelk {

// The colour choice of the structural-definition forms: the colour dialog
// (clf::GuiHooks::chooseColor) started from the colour, which takes the
// chosen one; false, the colour unchanged, when the dialog is cancelled or
// there is none (headless).
bool chooseSwatchColor(QColor& color);

// Fills the label's background with the colour.
void paintSwatch(QLabel* label, const QColor& color);

} // namespace zelk
