#pragma once

#include <Inventor/SbColor.h>
#include <Inventor/nodes/SoExtSelection.h>

namespace clv {

// The selection node of a viewer: Coin's click, rectangle and lasso picking,
// with Ctrl as the additive key (Shift does nothing) and the dlo layer's
// solid-identification refusal forgotten around every event it handles.
class BaseSelection : public SoExtSelection {
    SO_NODE_HEADER(BaseSelection);

public:
    static void initClass();
    BaseSelection();

    void handleEvent(SoHandleEventAction* action) override;

    // Part (green, crossing) or full (red, inside) picking by the lasso.
    void setPartLasso(bool part);
    const SbColor& lassoColour() const { return lassoColour_; }
    unsigned short lassoPattern() const { return lassoPattern_; }

protected:
    ~BaseSelection() override = default;

private:
    SbColor lassoColour_{1.0f, 0.0f, 0.0f};
    unsigned short lassoPattern_ = 0xE7E8;
};

} // namespace clv
