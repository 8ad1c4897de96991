#pragma once

#include "eng/LoadInfoKind.h"

namespace eng {

// The pressure kind of load definition: "Pressure Load", shape code 3, values in
// the unit of dimension 8. The "default" instance names the kind.
class PressureLoadInfo : public LoadInfoKind<PressureLoadInfo, 3>
{
    CLF_OBJECT_CLASS_WITH_LEVEL(PressureLoadInfo)

public:
    using LoadInfoKind::LoadInfoKind;

    // The SI value of 10 psf.
    static constexpr double roundedImperialValue = 0.478803;

    QString loadTypeName() const override;
    QString shapeName() const override;
    int shapeType() const override { return 8; }
};

} // namespace eng
