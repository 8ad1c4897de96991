#pragma once

#include <QTabWidget>

namespace clv {

// A tab widget whose tab bar a wizard page can reach.
class TabWidget : public QTabWidget {
    Q_OBJECT

public:
    explicit TabWidget(QWidget* parent = nullptr);

    QTabBar* tabBar() const { return QTabWidget::tabBar(); }
};

} // namespace clv
