/*
 * Picks a colour through the application's dialog hook and keeps a form's swatch label in step
 * with it, repainting only when a colour was really taken.
 */
#include "zelk/gui/ColorSwatch.h"

#include "kernel/GuiHooks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace zelk {

bool chooseSwatchColor(QColor& color)
{
    // The hook works on these copies, so a cancelled dialog cannot leave the caller's colour half
    // changed.
    int red = color.red();
    int green = color.green();
    int blue = color.blue();
    int alpha = color.alpha();
    const auto choose = clf::guiHooks().chooseColor;
    if (!choose || !choose(red, green, blue, alpha))
        return false;
    // QColor is invalid when a component lies outside 0 to 255: a red of 256 is refused and the
    // old colour stays.
    const QColor chosen(red, green, blue, alpha);
    if (!chosen.isValid())
        return false;
    color = chosen;
    return true;
}

void paintSwatch(QLabel* label, const QColor& color)
{
    // A label does not fill its own background by default, so the palette colour would not show
    // without this.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, color);
    label->setPalette(palette);
}

void addColorButton(QWidget* parent, QHBoxLayout* row, QPushButton*& button, QLabel*& swatch)
{
    button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("PushButtonColor"));
    swatch = new QLabel(parent);
    swatch->setObjectName(QStringLiteral("colorLabel"));
    swatch->setFixedSize(40, 22);
    swatch->setFrameShape(QFrame::Panel);
    swatch->setFrameShadow(QFrame::Sunken);
    row->addWidget(button);
    row->addWidget(swatch);
}

void chooseSwatchColor(QColor& color, QLabel* swatch)
{
    if (chooseSwatchColor(color))
        paintSwatch(swatch, color);
}

} // namespace zelk
