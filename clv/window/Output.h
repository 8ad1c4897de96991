#pragma once

#include "kernel/OutputInterface.h"

#include <QDockWidget>
#include <QTextCursor>

class QAction;
class QMainWindow;
class QMenu;
class QTextFrame;
class QTextTable;

namespace clv {

class TextBrowser;

// The dock at the bottom of the main window where the application writes
// its progress and results: lines of HTML with links, and tables.
class Output : public QDockWidget, public clf::OutputInterface {
    Q_OBJECT

public:
    // The output dock of the process, or null.
    static Output* instance;

    explicit Output(QMainWindow* window);
    ~Output() override;

    void beginTable(int columns) override;
    void addTableRow(const QStringList& cells) override;
    void updateLastRow(const QStringList& cells, int firstColumn) override;
    QString plainText() const override;

    QSize sizeHint() const override { return QSize(200, 100); }
    TextBrowser* textBrowser() const { return view_; }
    QMenu* contextMenu() const { return menu_; }
    QAction* copyAction() const { return copyAction_; }
    QAction* selectAllAction() const { return selectAllAction_; }
    QAction* clearAllAction() const { return clearAllAction_; }

public slots:
    // Empties the view and the full messages its links point to.
    void clear() override;
    void selectAll();
    void copy();
    void addText(const QString& html) override;
    virtual void resetUi();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void scrollToBottom();

    QMenu* menu_;
    QAction* copyAction_;
    QAction* selectAllAction_;
    QAction* clearAllAction_;
    TextBrowser* view_;
    QTextTable* table_ = nullptr;
    QTextCursor cursor_;
    QTextFrame* rootFrame_ = nullptr;
    bool firstRowPending_ = true;
};

} // namespace clv
