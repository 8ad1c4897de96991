/*
 * Fills a docked table with one row per load definition of the current project. Nothing is kept
 * between calls: readProject empties the table and reads everything again, so it has to be called
 * after the loads change and also once the dock becomes visible, as a hidden dock stays empty.
 */
#include "clv/explorer/LoadsExplorer.h"

#include "clv/window/QForm.h"
#include "eng/LoadInfo.h"
#include "eng/Project.h"
#include "kernel/Application.h"
#include "kernelObj/Container.h"

#include <QHeaderView>
#include <QTableWidget>

namespace clv {

namespace {

// A category outside 0 to 2 gives an empty cell.
QString categoryText(int category)
{
    switch (category) {
    case 0:
        return LoadsExplorer::tr("Permanent");
    case 1:
        return LoadsExplorer::tr("Variable");
    case 2:
        return LoadsExplorer::tr("Accidental");
    default:
        return QString();
    }
}

} // namespace

LoadsExplorer::LoadsExplorer()
    : QDockWidget(QForm::mainWindow)
    , table(new QTableWidget(1, 6, this))
{
    // The window's saved layout finds the dock by its name.
    setObjectName(QStringLiteral("LoadsExplorer"));
    setWindowTitle(tr("Loads"));
    // Rows are 21 pixels high, below the style's usual minimum.
    table->verticalHeader()->setMinimumSectionSize(21);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    setWidget(table);
}

void LoadsExplorer::readProject()
{
    // clear also removes the header labels but keeps the row and column counts, so the labels are
    // set again below.
    table->clear();
    auto* project = clf::Application::exists()
                        ? dynamic_cast<eng::Project*>(clf::Application::instance()->currentProject())
                        : nullptr;
    if (!project || !isVisible())
        return;
    table->setHorizontalHeaderLabels({tr("Name"), tr("Pattern"), tr("Value"), tr("Units"), tr("Load Type"), QString()});
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    Container<eng::LoadInfo>* infos = project->loadInfos();
    // A project without a container is shown as zero rows.
    const int count = infos ? infos->count() : 0;
    table->setRowCount(count);
    table->setAlternatingRowColors(true);
    for (int row = 0; row < count; ++row) {
        const eng::LoadInfo* info = infos->at(row);
        table->setRowHeight(row, 21);
        // The order must match the header labels above; the sixth column is an empty one that
        // takes the remaining width.
        const QString texts[6] = {info->name().toQString(), info->shapeName(), info->valueText(),
                                  QStringLiteral(" %1 ").arg(info->unitText()), categoryText(info->category()),
                                  QString()};
        for (int column = 0; column < 6; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            // Leaving out the editable flag makes the cells read-only.
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            table->setItem(row, column, item);
        }
    }
}

} // namespace clv
