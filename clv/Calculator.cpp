/*
 * Sets up a dialog whose title is translated again on request.
 */
#include "clv/Calculator.h"

namespace clv {

Calculator::Calculator(QWidget* parent)
    : QDialog(parent)
{
    retranslate();
}

void Calculator::retranslate()
{
    setWindowTitle(tr("Calculator"));
}

} // namespace clv
