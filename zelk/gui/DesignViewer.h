#pragma once

#include "lo/gui/DesignViewer.h"

namespace zelk {

// The product's drawing viewer: a line drawn across a slab splits it and
// ends there (no next line chained from its end), and transparent solids
// are blended sorted by object.
class DesignViewer : public lo::DesignViewer {
    Q_OBJECT

public:
    DesignViewer(QWidget* container, int viewCount, clv::Form* mainWindow);
};

} // namespace zelk
