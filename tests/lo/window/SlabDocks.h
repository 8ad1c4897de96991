#pragma once

// The layout-optimisation form on a project of one 5 m square slab, drawn
// through the layer's geometry manager: four corner vertices, four edges
// and the slab, each in its zone, listed by the boundary docks.
#include "GuiFixture.h"

#include "clv/explorer/Tree.h"
#include "clv/explorer/TreeModel.h"
#include "clv/explorer/TreeView.h"
#include "eng/Zone.h"
#include "kernel/ActionsStack.h"
#include "kernel/Selection.h"
#include "lo/GeometryManager.h"
#include "lo/Project.h"
#include "lo/gui/BoundaryExplorer.h"
#include "lo/gui/Form.h"
#include "shape/Line.h"
#include "shape/Point.h"
#include "shape/Polygon.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>

#include <functional>

// The entries of the menu a right click on the widget opens ("|" for a
// separator, a submenu by its title); none when no menu opens. The menu is
// closed, or the entry of the given text chosen.
inline QStringList contextMenuOf(QWidget* widget, const QString& choose = QString())
{
    QStringList entries;
    bool opened = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll.stop();
        opened = true;
        for (QAction* action : menu->actions()) {
            entries << (action->isSeparator() ? QStringLiteral("|") : action->text());
            if (!choose.isEmpty() && action->text() == choose) {
                menu->close();
                action->trigger();
                return;
            }
        }
        menu->close();
    });
    poll.start(10);
    const QPoint inside = widget->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, widget->mapToGlobal(inside));
    QApplication::sendEvent(widget, &event);
    QApplication::processEvents();
    return opened ? entries : QStringList();
}

// The explorer's protected parts, for driving its tree and actions: named
// through a class derived from it, as the access rules allow, and called on
// the explorer as it is, never cast to a class it is not.
struct ExplorerAccess : lo::BoundaryExplorer {
    static clv::TreeView* treeOf(const clv::ProjectExplorer* dock) { return (dock->*&ExplorerAccess::treeView)(); }
    static QAction* selectAllOf(const clv::ProjectExplorer* dock)
    {
        return (dock->*&ExplorerAccess::selectAllAction)();
    }
    static void updateActionsOf(clv::ProjectExplorer* dock) { (dock->*&ExplorerAccess::updateActions)(); }
};

inline lo::BoundaryExplorer* access(clv::ProjectExplorer* explorer)
{
    return static_cast<lo::BoundaryExplorer*>(explorer);
}

class SlabDocks : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        clf::Selection::instance()->clearFilters();
        startApplication();
        lo = new lo::Form;
        start(lo);
        project = new lo::Project(4);
        application->setProject(project);
        manager = lo::GeometryManager::instance();
        ASSERT_NE(manager, nullptr);
        manager->logChanges = false;
        slab = manager->createPolygon({corner(0, 0), corner(5, 0), corner(5, 5), corner(0, 5)});
        bool changed = false;
        manager->checkPolygon(slab, changed);
        lo->window()->resize(1200, 800);
        lo->window()->show();
        lo->solidExplorer->show();
        lo->boundaryExplorer->show();
        lo->updateMainExplorers();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        QApplication::clipboard()->clear();
        clf::Selection::instance()->clear();
        if (manager) {
            manager->deletePending();
            manager->forgetProjectObjects();
            manager->logChanges = true;
        }
        eng::Zone::clearCache();
        GuiTest::TearDown();
    }

    clf::Point* corner(double x, double y) { return manager->findOrCreatePoint(x, y, 0.0); }
    static eng::Zone* zoneOf(const clf::Object* shape) { return lo::GeometryManager::zoneOf(shape); }

    lo::BoundaryExplorer* boundaries() const { return access(lo->boundaryExplorer); }
    lo::BoundaryExplorer* solids() const { return access(lo->solidExplorer); }
    lo::BoundaryExplorer* vertices() const { return access(lo->vertexExplorer); }
    static clv::TreeModel* model(lo::BoundaryExplorer* dock) { return ExplorerAccess::treeOf(dock)->treeModel(); }

    // The objects of the dock's rows below the project row, depth first.
    static QList<clf::Object*> listed(lo::BoundaryExplorer* dock)
    {
        QList<clf::Object*> found;
        clv::TreeModel* tree = model(dock);
        std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
            for (int row = 0; row < tree->rowCount(parent); ++row) {
                const QModelIndex index = tree->index(row, 0, parent);
                if (clv::Tree* node = clv::TreeModel::nodeOf(index); node && node->object() && parent.isValid())
                    found << node->object();
                walk(index);
            }
        };
        walk(QModelIndex());
        return found;
    }
    // The column-0 index of the zone's row.
    static QModelIndex rowOf(lo::BoundaryExplorer* dock, const clf::Object* object)
    {
        const QModelIndexList found = model(dock)->indexesOfObject(object);
        return found.isEmpty() ? QModelIndex() : found.first();
    }
    static int columnNamed(lo::BoundaryExplorer* dock, const QString& label)
    {
        clv::TreeModel* tree = model(dock);
        for (int section = 0; section < tree->columnCount(); ++section)
            if (tree->headerData(section, Qt::Horizontal).toString() == label)
                return section;
        return -1;
    }

    lo::Form* lo = nullptr;
    lo::Project* project = nullptr;
    lo::GeometryManager* manager = nullptr;
    clf::Polygon* slab = nullptr;
};
