#pragma once

#include <QColor>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace zelk {

// The colour choice of the structural-definition forms: the colour dialog
// (clf::GuiHooks::chooseColor) started from the colour, which takes the
// chosen one; false, the colour unchanged, when the dialog is cancelled or
// there is none (headless).
bool chooseSwatchColor(QColor& color);

// Fills the label's background with the colour.
void paintSwatch(QLabel* label, const QColor& color);

// The "Color" button (its text set on translation) and the sunken 40 x 22
// swatch after it, added to the row.
void addColorButton(QWidget* parent, QHBoxLayout* row, QPushButton*& button, QLabel*& swatch);

// The colour dialog started from the colour; the swatch repainted when one
// is chosen.
void chooseSwatchColor(QColor& color, QLabel* swatch);

} // namespace zelk
