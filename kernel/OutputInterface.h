#pragma once

#include <QString>
#include <QStringList>

namespace clf {

// The output dock of the main window, as the application writes to it.
class OutputInterface {
public:
    virtual ~OutputInterface() = default;

    // Closes any open table and appends the HTML.
    virtual void addText(const QString& html) = 0;
    // Opens a table whose first row the next added row fills.
    virtual void beginTable(int columns) = 0;
    virtual void addTableRow(const QStringList& cells) = 0;
    virtual void updateLastRow(const QStringList& cells, int firstColumn) = 0;
    virtual QString plainText() const = 0;
    virtual void clear() = 0;
};

} // namespace clf
