/*
 * Builds the dock and stores what it is to list; setUp replaces the whole description at once.
 */
#include "clv/ProjectExplorer.h"

#include "att/InterfaceAttrib.h"

namespace clv {

ProjectExplorer::ProjectExplorer(QWidget* parent)
    : QDockWidget(parent)
{
}

ProjectExplorer::ProjectExplorer(QWidget* parent, const QString& title, int viewType, Qt::DockWidgetArea area,
                                 int viewerMode)
    : QDockWidget(title, parent)
    , viewType_(viewType)
    , viewerMode_(viewerMode)
    , area_(area)
{
    setAllowedAreas(Qt::AllDockWidgetAreas);
}

// Defined here, where InterfaceAttrib is a complete type, because destroying the dock deletes the
// filter.
ProjectExplorer::~ProjectExplorer() = default;

void ProjectExplorer::setUp(const QList<clf::Type>& parentTypes, const clf::Type& objectType, int kind,
                            clf::InterfaceAttrib* filter)
{
    parentTypes_ = parentTypes;
    objectType_ = objectType;
    kind_ = kind;
    // Deletes the filter held before, so the caller must not pass that same pointer again.
    filter_.reset(filter);
}

} // namespace clv
