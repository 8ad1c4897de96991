#pragma once

#include "clv/explorer/ObjectsListView.h"

namespace clv {

// The icons presentation: the objects' pictures on a snapping grid with
// their names below; a drag source and drop target as its flags say.
class ObjectsIconsViewer : public ObjectsListView {
    Q_OBJECT

public:
    explicit ObjectsIconsViewer(QWidget* parent);


protected:
    QString beyondListText() const override { return tr("can't select multi select"); }
    bool isPictureView() const override { return true; }
};

} // namespace clv
