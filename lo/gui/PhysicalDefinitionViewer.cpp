/*
 * Puts a definitions model behind the generic objects viewer and switches on copy drops before the
 * base class loads it.
 */
#include "lo/gui/PhysicalDefinitionViewer.h"

#include "clv/explorer/ObjectsDetailsViewer.h"
#include "clv/explorer/ObjectsIconsViewer.h"
#include "clv/explorer/ObjectsThumbnailsViewer.h"
#include "lo/gui/PhysicalDefinitionModel.h"

namespace lo {

PhysicalDefinitionViewer::PhysicalDefinitionViewer(QWidget* parent, int viewType)
    : clv::ObjectsViewer(parent, viewType)
{
}

void PhysicalDefinitionViewer::loadModel(clf::Project* project, const QList<clf::Type>& types, const clf::Type& type,
                                         clv::ObjectsModel* model, clf::InterfaceAttrib* filter)
{
    // The fallback starts with a null root. A model passed in is used as it is and only gains the
    // copy-drop flag here.
    clv::ObjectsModel* definitions = model ? model : new PhysicalDefinitionModel(nullptr);
    // A plain objects model takes move drops only: definitions are copied in.
    definitions->setCopyDropEnabled(true);
    clv::ObjectsViewer::loadModel(project, types, type, definitions, filter);
}

} // namespace lo
