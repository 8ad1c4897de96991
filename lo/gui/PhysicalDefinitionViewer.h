#pragma once

#include "clv/explorer/ObjectsViewer.h"

namespace lo {

// The objects viewer of the structural-definition explorer: its model lists
// definitions with their pictures and takes definitions dropped onto it.
class PhysicalDefinitionViewer : public clv::ObjectsViewer {
public:
    PhysicalDefinitionViewer(QWidget* parent, int viewType);

    // Without a model given, a definitions model with no root yet; either
    // way it accepts copy drops.
    void loadModel(clf::Project* project, const QList<clf::Type>& types, const clf::Type& type,
                   clv::ObjectsModel* model, clf::InterfaceAttrib* filter) override;
};

} // namespace lo
