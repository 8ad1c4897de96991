#pragma once

#include "lo/gui/PhysicalDefinitionExplorer.h"

namespace zelk {

// The product's dock "Structural Definitions": the layer's explorer in the
// product's words, at least 180 pixels wide; New runs the window's command
// for creating a structural definition and then lists the project again.
class MaterialExplorer : public lo::PhysicalDefinitionExplorer {
    Q_OBJECT

public:
    MaterialExplorer(QWidget* parent, int viewType, const QString& title, int dockArea, int viewerMode);

public slots:
    void newPhysicalDefinition() override;
};

} // namespace zelk
