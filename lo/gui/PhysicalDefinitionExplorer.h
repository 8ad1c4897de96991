#pragma once

#include "clv/explorer/ProjectExplorer.h"

#include <memory>

class QAction;

namespace clv {
class FileDialog;
}

namespace eng {
class PhysicalDefinition;
}

namespace lo {

// The dock of the project's structural definitions, shown as pictures in
// its objects viewer (the tree stays hidden in viewer mode 1). Its menu
// makes new definitions (the product supplies how), deletes user-defined
// ones, duplicates, and exports and imports them as a CSV file. Every
// change it makes is one undo step, after which it reloads.
class PhysicalDefinitionExplorer : public clv::ProjectExplorer {
    Q_OBJECT

public:
    PhysicalDefinitionExplorer(QWidget* parent, int viewType, const QString& title, int dockArea, int viewerMode);
    ~PhysicalDefinitionExplorer() override;

    // Loads the project's definitions (types: the project's and the part's;
    // type: the engine's definition).
    void setContentTypes(const QList<clf::Type>& types, const clf::Type& type, clf::InterfaceAttrib* filter);

    QSize sizeHint() const override;
    void retranslate() override;
    void update() override;

    // The singular and plural words of the listed objects in menus and
    // messages.
    virtual QString objectWord() const { return objectWord_; }
    QString objectsWord() const { return objectsWord_; }

    // The definitions of the viewer's selected rows.
    QList<eng::PhysicalDefinition*> selectedDefinitions() const;

public slots:
    virtual void newPhysicalDefinition() = 0;
    virtual void removePhysicalDefinition();
    virtual void duplicatePhysicalDefinition();
    virtual void importObjects();
    virtual void exportObjects();

protected:
    void createActions() override;
    clv::ObjectsViewer* createViewer(QWidget* parent, int viewType) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Keys do nothing here: no expanding, copying or selecting by key.
    void keyPressEvent(QKeyEvent* event) override;

    QString objectWord_;
    QString objectsWord_;

private:
    // The viewer's list from the current project again.
    void reloadViewer();

    QAction* newAction_ = nullptr;
    QAction* removeAction_ = nullptr;
    QAction* duplicateAction_ = nullptr;
    QAction* importAction_ = nullptr;
    QAction* exportAction_ = nullptr;
    std::unique_ptr<clv::FileDialog> exportDialog_;
    std::unique_ptr<clv::FileDialog> importDialog_;
};

} // namespace lo
