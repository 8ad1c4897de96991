#pragma once

#include <QTimer>
#include <QWidget>

class QMainWindow;

namespace clv {

// The central widget of the main window, where the 3D view sits, and a drop
// target for pictures dragged out of the explorers. After its construction
// and after every resize it is masked to one pixel until the next tick of a
// 500 ms timer, so that a half-made view is never drawn.
class MainWidget : public QWidget {
    Q_OBJECT

public:
    // The MIME type of the explorers' pictures.
    static const char* const explorerImageType;

    explicit MainWidget(QMainWindow* window);

    bool isRenderEnabled() const { return renderEnabled_; }

public slots:
    void forceRender();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void maskToOnePixel();

    void repaintChildren();

    bool renderEnabled_ = true;
    // Ticks left that repaint the view after its mask went: the display may
    // show the 3D view's native window only after the first repaint.
    int repaintsAfterUnmask_ = 0;
    QTimer timer_;
};

} // namespace clv
