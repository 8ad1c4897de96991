/*
 * Turns a drag of structural definitions over the 3D view into assignments to the zone under the
 * cursor. Entering resets the drag state, and each move looks up the shape below the cursor and
 * keeps it, highlighted, in dropTarget_. The drop works on that remembered shape and does no
 * lookup of its own, so it depends on the moves before it. It reads the definitions from the
 * payload and, one by one, has the zone check them, asks the user where needed and assigns them.
 */
#include "lo/gui/MainWidget.h"

#include "clv/explorer/BaseObjectsViewer.h"
#include "clv/explorer/ObjectsModel.h"
#include "clv/viewer/BaseDesignViewer.h"
#include "eng/PhysicalDefinition.h"
#include "kernel/Application.h"
#include "kernel/DefaultAction.h"
#include "kernel/Project.h"
#include "kernel/Selection.h"
#include "kernelObj/scene/Base.h"
#include "lo/Zone.h"
#include "shape/Shape.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>

namespace lo {

namespace {

// Tests only that the format is present and takes null as no payload; the records themselves are
// read in dropEvent.
bool carriesPayload(const QMimeData* data)
{
    return data && data->hasFormat(QLatin1String(clv::MainWidget::explorerImageType));
}

void clearSelection()
{
    if (clf::Selection* selection = clf::Selection::instance())
        selection->clear();
}

// What the zone's refusal or question leaves: 0 assign, 2 stop. Replace,
// once chosen, holds for the rest of the drop.
int askAbout(QWidget* parent, int code, const QString& message, bool& replace)
{
    QMessageBox box(parent);
    box.setWindowTitle(clf::Application::exists() ? clf::Application::instance()->displayName() : QString());
    box.setText(message);
    // Codes 1 and 2 are refusals with nothing to choose. The code goes back as it came, and the
    // caller ends the drop on either.
    if (code == 1 || code == 2) {
        box.setIcon(QMessageBox::Critical);
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return code;
    }
    box.setIcon(QMessageBox::Question);
    // Only code 4 offers Add beside Replace; any other question leaves just Replace or Cancel.
    if (code == 4)
        box.addButton(QMessageBox::tr("Add"), QMessageBox::ActionRole);
    QPushButton* replacing = box.addButton(QMessageBox::tr("Replace"), QMessageBox::ActionRole);
    QPushButton* cancel = box.addButton(QMessageBox::tr("Cancel"), QMessageBox::ActionRole);
    box.setDefaultButton(replacing);
    box.exec();
    if (box.clickedButton() == replacing) {
        replace = true;
        return 0;
    }
    // Add comes out here as 0 with replace left as it was.
    return box.clickedButton() == cancel ? 2 : 0;
}

} // namespace

MainWidget::MainWidget(QMainWindow* window)
    : clv::MainWidget(window)
{
}

clf::Shape* MainWidget::shapeAt(const QPoint& position) const
{
    clv::BaseDesignViewer* design = clv::BaseDesignViewer::instance();
    QWidget* area = design ? design->getGLWidget() : nullptr;
    // mapFrom needs this widget to be an ancestor of the GL area, so an area placed elsewhere
    // counts as no shape.
    if (!area || !isAncestorOf(area))
        return nullptr;
    // objectAt takes the GL area's own coordinates: with the area at (80, 20) in this widget,
    // position (100, 60) becomes (20, 40).
    return design->objectAt(area->mapFrom(this, position));
}

// Leaves dropTarget_ set, so the callers reset or replace it themselves, and only after this call.
void MainWidget::unhighlightTarget()
{
    if (dropTarget_ && dropTarget_->sceneObject())
        dropTarget_->sceneObject()->unhighlight();
}

void MainWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // With the enter event ignored, Qt sends this widget no moves and no drop for the drag, so a
    // locked project is turned away here.
    clf::Project* project = clf::Project::current();
    if (project && project->isLocked()) {
        event->ignore();
        return;
    }
    clearSelection();
    // dragMoveEvent skips a shape equal to dropTarget_, so a value left from an earlier drag would
    // keep the first shape from being highlighted.
    dropTarget_ = nullptr;
    clv::MainWidget::dragEnterEvent(event);
}

void MainWidget::dragMoveEvent(QDragMoveEvent* event)
{
    clv::MainWidget::dragMoveEvent(event);
    if (!carriesPayload(event->mimeData()))
        return;
    clf::Shape* shape = shapeAt(event->pos());
    // Empty space and point shapes are no targets; moving onto one also gives up the previous
    // target.
    if (!shape || shape->isPoint()) {
        unhighlightTarget();
        dropTarget_ = nullptr;
        return;
    }
    // Moves arrive continually; staying on one shape must not highlight it again each time.
    if (shape == dropTarget_)
        return;
    unhighlightTarget();
    if (shape->sceneObject())
        shape->sceneObject()->highlight();
    dropTarget_ = shape;
}

void MainWidget::dragLeaveEvent(QDragLeaveEvent* event)
{
    unhighlightTarget();
    dropTarget_ = nullptr;
    event->accept();
}

void MainWidget::dropEvent(QDropEvent* event)
{
    clf::Project* project = clf::Project::current();
    if (project && project->askToUnlock()) {
        event->ignore();
        return;
    }
    unhighlightTarget();
    // Kept locally so that the member is already null on every way out below.
    clf::Shape* target = dropTarget_;
    dropTarget_ = nullptr;
    if (!carriesPayload(event->mimeData())) {
        event->ignore();
        return;
    }
    // The source is null when the drag began in another application.
    auto* source = dynamic_cast<clv::BaseObjectsViewer*>(event->source());
    if (!source)
        return;
    event->setDropAction(Qt::CopyAction);
    if (!source->isDragEnabled() || !target || target->isPoint())
        return;
    // Only records naming live structural definitions of this run count;
    // anything else in the payload is passed over.
    QList<eng::PhysicalDefinition*> definitions;
    const QByteArray payload = event->mimeData()->data(QLatin1String(explorerImageType));
    for (const clv::ObjectsModel::Record& record :
         clv::ObjectsModel::readPayload(payload, eng::PhysicalDefinition::buildId()))
        definitions << static_cast<eng::PhysicalDefinition*>(record.object);
    // A shape whose parent is no zone gets nothing assigned, yet the drop is still accepted at the
    // end.
    if (auto* zone = dynamic_cast<Zone*>(target->parent())) {
        bool replace = false;
        // Check, question and assignment run per definition. If the second of two is refused, the
        // first stays assigned, as its action has already ended.
        for (eng::PhysicalDefinition* definition : definitions) {
            QString message;
            int code = zone->assignMaterial(definition, message, 0);
            if (code != 0)
                code = askAbout(this, code, message, replace);
            if (code == 1 || code == 2) {
                event->ignore();
                if (target->sceneObject())
                    target->sceneObject()->unhighlight();
                return;
            }
            // Each pass assigns the definition it checked: the others of the
            // drop have not passed the zone's check yet.
            clf::DefaultAction* step = nullptr;
            clf::startDefaultAction(step, clf::String(tr("Change Object Properties")));
            // Clearing lies inside the same action as the adding, so the two belong to one change.
            if (replace)
                zone->clearPhysicalDefinitions();
            zone->addPhysicalDefinition(definition);
            clf::endDefaultAction(step);
        }
        zone->updateColor();
        clearSelection();
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

} // namespace lo
