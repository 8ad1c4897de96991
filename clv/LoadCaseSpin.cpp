/*
 * Starts with the range 1 to 1, so the value stays 1 until the maximum is raised.
 */
#include "clv/LoadCaseSpin.h"

namespace clv {

LoadCaseSpin::LoadCaseSpin(QWidget* parent)
    : QSpinBox(parent)
{
    setMinimum(1);
    setMaximum(1);
}

} // namespace clv
