#pragma once

#include "clv/explorer/ObjectsListView.h"

namespace clv {

// The thumbnails presentation: larger pictures with names in a small font.
// Its drags carry the model's payload and never take rows out of the model.
class ObjectsThumbnailsViewer : public ObjectsListView {
    Q_OBJECT

public:
    explicit ObjectsThumbnailsViewer(QWidget* parent);

    QSize sizeHint() const override { return QSize(50, 50); }

protected:
    QString beyondListText() const override { return tr("Cannot select 'multi select"); }
    bool isPictureView() const override { return true; }
    void startDrag(Qt::DropActions supportedActions) override;
};

} // namespace clv
