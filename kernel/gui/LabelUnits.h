#pragma once

class QLabel;

namespace clf {

// Replaces the unit placeholders ("#L", "#F", ...) in the label's text by the
// current units, in place; the widget side of UnitTable::replacePlaceholders.
void substituteLabelPlaceholders(QLabel* label);

} // namespace clf
