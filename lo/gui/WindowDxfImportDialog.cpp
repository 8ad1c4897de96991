/*
 * Stands between the DXF import and the window's dialog: install() registers a factory, and each
 * object it makes owns one DxfImportDlg and forwards every question to it. The forwarding calls
 * need that dialog to be alive still.
 */
#include "lo/gui/WindowDxfImportDialog.h"

#include "clv/window/Form.h"
#include "clv/window/QForm.h"
#include "lo/gui/DxfImportDlg.h"

namespace lo {

// The parent is fixed here, from the form current at construction; without one the dialog has no
// parent.
WindowDxfImportDialog::WindowDxfImportDialog()
    : dialog_(new DxfImportDlg(clv::Form::currentForm ? clv::Form::currentForm->window() : nullptr))
{
}

// If the parent already deleted the dialog, the QPointer is null and the delete does nothing.
WindowDxfImportDialog::~WindowDxfImportDialog()
{
    delete dialog_.data();
}

DxfImportDlg* WindowDxfImportDialog::dialog() const
{
    return dialog_;
}

void WindowDxfImportDialog::install()
{
    DxfImportDialog::setFactory([] { return std::make_unique<WindowDxfImportDialog>(); });
}

void WindowDxfImportDialog::setDxfUnits(int unitsCode)
{
    dialog_->setDxfUnits(unitsCode);
}

void WindowDxfImportDialog::setLayers(const QStringList& layers)
{
    dialog_->setLayers(layers);
}

void WindowDxfImportDialog::setBoundingBox(const clf::BoundingBox& box)
{
    dialog_->setBoundingBox(box);
}

// Blocks until the dialog closes; only acceptance gives true.
bool WindowDxfImportDialog::exec()
{
    return dialog_->exec() == QDialog::Accepted;
}

bool WindowDxfImportDialog::editGeometry() const
{
    return dialog_->editGeometry();
}

double WindowDxfImportDialog::translateX() const
{
    return dialog_->translateX();
}

double WindowDxfImportDialog::translateY() const
{
    return dialog_->translateY();
}

double WindowDxfImportDialog::scaleFactor() const
{
    return dialog_->scaleFactor();
}

QStringList WindowDxfImportDialog::selectedLayers() const
{
    return dialog_->selectedLayers();
}

bool WindowDxfImportDialog::importLoopsAsSolids() const
{
    return dialog_->importLoopsAsSolids();
}

bool WindowDxfImportDialog::importLoopsAsConstructionLines() const
{
    return dialog_->importLoopsAsConstructionLines();
}

} // namespace lo
