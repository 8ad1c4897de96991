#pragma once

#include "clfbase/BoundingBox.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace lo {

// What the DXF import asks of its dialog: the drawing's unit, layers and
// extent go in; the user's answer comes out. The window's widget library
// installs its dialog with setFactory at start-up; without one (batch runs,
// -x, model tests) the stand-in answers at once, so an import never waits
// for a window.
class DxfImportDialog
{
public:
    using Factory = std::function<std::unique_ptr<DxfImportDialog>()>;

    virtual ~DxfImportDialog();

    // The drawing's $INSUNITS code.
    virtual void setDxfUnits(int unitsCode) = 0;
    // Each layer once, as read, in the order first met.
    virtual void setLayers(const QStringList& layers) = 0;
    virtual void setBoundingBox(const clf::BoundingBox& box) = 0;
    // True when the user accepts.
    virtual bool exec() = 0;

    // "Edit geometry": translate by (translateX, translateY), then scale
    // about the origin.
    virtual bool editGeometry() const = 0;
    virtual double translateX() const = 0;
    virtual double translateY() const = 0;
    virtual double scaleFactor() const = 0;
    // The checked layers, named as setLayers gave them.
    virtual QStringList selectedLayers() const = 0;
    virtual bool importLoopsAsSolids() const = 0;
    virtual bool importLoopsAsConstructionLines() const = 0;

    // An empty factory puts the stand-in back.
    static void setFactory(Factory factory);
    static std::unique_ptr<DxfImportDialog> create();
};

} // namespace lo
