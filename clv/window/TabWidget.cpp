/*
 * A QTabWidget whose constructor only passes the parent on.
 */
#include "clv/window/TabWidget.h"

namespace clv {

TabWidget::TabWidget(QWidget* parent)
    : QTabWidget(parent)
{
}

} // namespace clv
