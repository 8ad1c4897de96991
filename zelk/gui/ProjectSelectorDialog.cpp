/*
 * Fills the inherited selection dialog with three pictured rows, the first drawn in code and the
 * other two loaded from resources. Callers identify a choice by its row, so the rows must be added
 * in the order of the Row enum.
 */
#include "zelk/gui/ProjectSelectorDialog.h"

#include <QCheckBox>
#include <QIcon>
#include <QListWidget>
#include <QPainter>
#include <QPen>
#include <QPixmap>

namespace zelk {

namespace {

// The empty project's picture, in the slab pictures' size and colours: the
// outline of a plan with nothing drawn in it yet.
QPixmap emptyProjectPicture()
{
    QPixmap picture(200, 150);
    picture.fill(QColor(245, 245, 242));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen outline(QColor(40, 55, 100), 3, Qt::DashLine);
    painter.setPen(outline);
    painter.setBrush(Qt::white);
    // A margin of 20 on each side of the 200 by 150 picture leaves 160 by 110 for the outline.
    painter.drawRect(QRectF(20, 20, 160, 110));
    return picture;
}

QIcon pictureIcon(const QPixmap& picture)
{
    QIcon icon;
    icon.addPixmap(picture, QIcon::Normal, QIcon::Off);
    return icon;
}

} // namespace

ProjectSelectorDialog::ProjectSelectorDialog(QWidget* parent)
    : lo::ProjectSelectorDialog(parent)
{
    QListWidget* list = form().listWidget;
    // Each item appends itself to the list given as its parent, which then owns it. The third one
    // created is therefore row 2, RectangularSlabWithHoleRow.
    new QListWidgetItem(pictureIcon(emptyProjectPicture()), tr("Empty"), list);
    new QListWidgetItem(pictureIcon(QPixmap(QStringLiteral(":/images/resources/RectangularSlabWizard.png"))),
                        tr("Rectangular Slab"), list);
    new QListWidgetItem(pictureIcon(QPixmap(QStringLiteral(":/images/resources/RectangularSlabWizardWithHole.png"))),
                        tr("Rectangular Slab With Hole"), list);
    form().usePreviousValuesCheckBox->hide();
}

} // namespace zelk
