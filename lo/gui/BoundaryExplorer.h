#pragma once

#include "clv/explorer/ProjectExplorer.h"

namespace lo {

// A dock listing the zones of one kind (0 vertices, 1 boundaries, 2 solids)
// as a tree, in the columns of the zones it lists; its menu holds only the
// copy, paste and selection commands.
class BoundaryExplorer : public clv::ProjectExplorer {
    Q_OBJECT

public:
    BoundaryExplorer(QWidget* parent, int viewType, const QString& title, int dockArea, int viewerMode);

    // Binds the dock to the zone type and kind; the filter picks the kind's
    // zones and is taken by the dock.
    void setUp(const QList<clf::Type>& types, const clf::Type& type, int kind, clf::InterfaceAttrib* filter);
    int kind() const { return kind_; }
    void refresh() override;

protected:
    // Run before every load with the set-up's arguments.
    virtual void prepareView(const QList<clf::Type>& types, const clf::Type& type, int kind);
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int kind_ = 0;
};

} // namespace lo
