#pragma once

#include "lo/gui/ProjectSelectorDialog.h"

namespace zelk {

// "New Project" of the product: an empty project or one of the two
// rectangular-slab wizards. The window acts on the row chosen; the reuse
// check box stays hidden, so a wizard chosen again starts from defaults.
class ProjectSelectorDialog : public lo::ProjectSelectorDialog {
    Q_OBJECT

public:
    // The rows, in list order.
    enum Row { EmptyRow = 0, RectangularSlabRow = 1, RectangularSlabWithHoleRow = 2 };

    explicit ProjectSelectorDialog(QWidget* parent = nullptr);
};

} // namespace zelk
