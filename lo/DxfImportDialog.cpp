#include "lo/DxfImportDialog.h"

#include "lo/DxfImportStandIn.h"

namespace lo {

namespace {

DxfImportDialog::Factory& installed()
{
    // Built on first use, so setFactory may run during start-up.
    static DxfImportDialog::Factory factory;
    return factory;
}

} // namespace

DxfImportDialog::~DxfImportDialog() = default;

void DxfImportDialog::setFactory(Factory factory)
{
    installed() = std::move(factory);
}

std::unique_ptr<DxfImportDialog> DxfImportDialog::create()
{
    if (installed()) {
        if (std::unique_ptr<DxfImportDialog> dialog = installed()())
            return dialog;
    }
    return std::make_unique<DxfImportStandIn>();
}

} // namespace lo
