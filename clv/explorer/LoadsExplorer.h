#pragma once

#include <QDockWidget>

class QTableWidget;

namespace clv {

// The read-only table of the current project's load definitions, docked at
// the bottom of the window.
class LoadsExplorer : public QDockWidget {
    Q_OBJECT

public:
    LoadsExplorer();

    QTableWidget* tableWidget() const { return table; }

public slots:
    // Rebuilt from scratch; a hidden dock or no project only clears it.
    void readProject();

private:
    QTableWidget* table;
};

} // namespace clv
