#pragma once

#include <QDialog>
#include <QImage>

namespace clv {

class PopupViewerWidget;

// A modal dialog that paints its scene once, grabs the picture and closes:
// how the on-screen generator draws where off-screen rendering fails.
class PopupViewerDialog : public QDialog {
    Q_OBJECT

public:
    explicit PopupViewerDialog(QWidget* parent = nullptr);
    ~PopupViewerDialog() override;

    PopupViewerWidget* widget() const { return widget_; }
    // Null until grabbed, or when the frame buffer could not be read.
    const QImage& image() const { return image_; }

protected:
    bool event(QEvent* e) override;

private slots:
    void onTimout();

private:
    PopupViewerWidget* widget_;
    QImage image_;
    bool firstPaint_ = true;
};

} // namespace clv
