/*
 * Hosts the viewer widget and turns the dialog's first paint event into one deferred grab, which
 * stores the picture and ends exec() as accepted.
 */
#include "clv/viewer/PopupViewerDialog.h"

#include "clv/viewer/PopupViewerWidget.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace clv {

PopupViewerDialog::PopupViewerDialog(QWidget* parent) : QDialog(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    widget_ = new PopupViewerWidget(this);
    layout->addWidget(widget_);
}

PopupViewerDialog::~PopupViewerDialog() = default;

bool PopupViewerDialog::event(QEvent* e)
{
    const bool handled = QDialog::event(e);
    if (firstPaint_ && e->type() == QEvent::Paint) {
        firstPaint_ = false;
        // The zero delay lets the current paint event finish first; firstPaint_ keeps later paints
        // from queuing another grab.
        QTimer::singleShot(0, this, &PopupViewerDialog::onTimout);
    }
    return handled;
}

void PopupViewerDialog::onTimout()
{
    image_ = widget_->grabFramebuffer();
    accept();
}

} // namespace clv
