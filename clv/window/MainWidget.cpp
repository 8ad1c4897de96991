#include "clv/window/MainWidget.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMainWindow>
#include <QMimeData>
#include <QResizeEvent>

namespace clv {

const char* const MainWidget::explorerImageType = "image/x-explorer-image";

MainWidget::MainWidget(QMainWindow* window)
    : QWidget(window)
{
    setAcceptDrops(true);
    if (window)
        window->setCentralWidget(this);
    connect(&timer_, &QTimer::timeout, this, &MainWidget::forceRender);
    timer_.start(500);
    maskToOnePixel();
}

void MainWidget::maskToOnePixel()
{
    if (!renderEnabled_)
        return;
    setMask(QRegion(0, 0, 1, 1));
    renderEnabled_ = false;
}

void MainWidget::forceRender()
{
    if (renderEnabled_) {
        if (repaintsAfterUnmask_ > 0) {
            --repaintsAfterUnmask_;
            repaintChildren();
        }
        return;
    }
    clearMask();
    renderEnabled_ = true;
    repaintsAfterUnmask_ = 1;
    repaintChildren();
}

void MainWidget::repaintChildren()
{
    // The 3D view draws on its own native window: without a paint of its
    // own it keeps whatever covered it while the mask was on. A paint made
    // before the display shows that window again is lost; the next tick paints again.
    for (QWidget* child : findChildren<QWidget*>())
        if (child->isVisible())
            child->update();
}

void MainWidget::resizeEvent(QResizeEvent* event)
{
    maskToOnePixel();
    QWidget::resizeEvent(event);
}

void MainWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(QLatin1String(explorerImageType)))
        event->accept();
    else
        event->ignore();
}

void MainWidget::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasFormat(QLatin1String(explorerImageType))) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void MainWidget::dropEvent(QDropEvent* event)
{
    // The layers above act on the drop.
    QWidget::dropEvent(event);
}

} // namespace clv
