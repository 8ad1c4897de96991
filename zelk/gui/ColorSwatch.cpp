#include "zelk/gui/ColorSwatch.h"

#include "kernel/GuiHooks.h"

#include <QLabel>
#include <QPalette>

namespace zelk {

bool chooseSwatchColor(QColor& color)
{
    int red = color.red();
    int green = color.green();
    int blue = color.blue();
    int alpha = color.alpha();
    const auto choose = clf::guiHooks().chooseColor;
    if (!choose || !choose(red, green, blue, alpha))
        return false;
    const QColor chosen(red, green, blue, alpha);
    if (!chosen.isValid())
        return false;
    color = chosen;
    return true;
}

void paintSwatch(QLabel* label, const QColor& color)
{
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, color);
    label->setPalette(palette);
}

} // namespace zelk
