#pragma once

#include "lo/gui/Form.h"

namespace zelk {

// The product's main window: the one form the program makes when it runs
// with a user.
class Form : public lo::Form {
    Q_OBJECT

public:
    Form();
    ~Form() override;

public slots:
    // The deformed mechanism is looked at from the side, under the
    // spotlight, so that its solids' slopes show; at zero the plan returns.
    void scaleDeformationNonZero() override;
    void scaleDeformationZero() override;
};

} // namespace zelk
