#include "clv/viewer/BaseSelection.h"

#include "kernelObj/KernelHooks.h"

#include <Inventor/actions/SoHandleEventAction.h>
#include <Inventor/events/SoEvent.h>

namespace clv {

SO_NODE_SOURCE(BaseSelection);

void BaseSelection::initClass()
{
    if (getClassTypeId() == SoType::badType())
        SO_NODE_INIT_CLASS(BaseSelection, SoExtSelection, "ExtSelection");
}

BaseSelection::BaseSelection()
{
    SO_NODE_CONSTRUCTOR(BaseSelection);
    lassoPolicy = SoExtSelection::FULL;
    animateOverlayLasso(false);
    setPartLasso(false);
}

void BaseSelection::setPartLasso(bool part)
{
    lassoPolicy = part ? SoExtSelection::PART : SoExtSelection::FULL;
    lassoColour_ = part ? SbColor(0.0f, 0.8f, 0.3f) : SbColor(1.0f, 0.0f, 0.0f);
    lassoPattern_ = part ? 0xF0F0 : 0xE7E8;
    setLassoColor(lassoColour_);
    setOverlayLassoPattern(lassoPattern_);
}

void BaseSelection::handleEvent(SoHandleEventAction* action)
{
    // Ctrl adds and toggles as the shift policy's Shift would; Shift itself does nothing.
    auto* event = const_cast<SoEvent*>(action->getEvent());
    if (event) {
        const bool ctrl = event->wasCtrlDown();
        event->setShiftDown(ctrl);
        event->setCtrlDown(false);
    }
    // The question on identifying solids is asked at most once per event.
    clf::kernelHooks().clearSolidIdentificationRefusal();
    SoExtSelection::handleEvent(action);
    clf::kernelHooks().clearSolidIdentificationRefusal();
}

} // namespace clv
