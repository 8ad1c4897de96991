#pragma once

#include "clv/explorer/ObjectsListView.h"

namespace clv {

// The details presentation: one line per object, the model's explorer
// columns. Where the product shows single object details, one line at a
// time and a drag source; otherwise extended selection and no dragging (the drag flag is only recorded).
class ObjectsDetailsViewer : public ObjectsListView {
    Q_OBJECT

public:
    explicit ObjectsDetailsViewer(QWidget* parent);
};

} // namespace clv
