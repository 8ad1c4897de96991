#pragma once

#include <QSpinBox>

namespace clv {

// The 1-based number of the current scenario.
class LoadCaseSpin : public QSpinBox {
    Q_OBJECT

public:
    explicit LoadCaseSpin(QWidget* parent);
};

} // namespace clv
