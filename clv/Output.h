#pragma once

#include "kernel/OutputInterface.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace clv {

// The output dock: text lines and tables of the run. Keeps its content as
// text until the dock's widget is built around it.
class Output : public clf::OutputInterface {
public:
    void addText(const QString& html) override;
    void beginTable(int columns) override;
    void addTableRow(const QStringList& cells) override;
    void updateLastRow(const QStringList& cells, int firstColumn) override;
    QString plainText() const override;
    void clear() override;

private:
    struct Block {
        QString html;
        QList<QStringList> rows;
        int columns = 0;
        bool isTable = false;
        bool firstRowFree = false;
    };

    QList<Block> blocks_;
    bool tableOpen_ = false;
};

} // namespace clv
