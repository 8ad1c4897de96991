#pragma once

#include "kernel/OutputInterface.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace clf {

// The output of a run without a window: text lines and tables kept as text,
// so that the regression report and the log read what a dock would show.
class TextOutput : public OutputInterface {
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

} // namespace clf
