#pragma once

#include "lo/Form.h"

namespace zelk {

// The product's main window: the one form the program makes when it runs
// with a user.
class Form : public lo::Form {
    Q_OBJECT

public:
    Form();
    ~Form() override;
};

} // namespace zelk
