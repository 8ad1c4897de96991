#pragma once

#include <QTabBar>

namespace clv {

// The bar of the project's scenarios below the 3D view.
class ScenarioTabs : public QTabBar {
    Q_OBJECT

public:
    explicit ScenarioTabs(QWidget* parent = nullptr);
};

} // namespace clv
