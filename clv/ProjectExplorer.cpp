#include "clv/ProjectExplorer.h"

namespace clv {

ProjectExplorer::ProjectExplorer(QWidget* parent)
    : QDockWidget(parent)
{
}

} // namespace clv
