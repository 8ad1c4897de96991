#pragma once

#include "eng/LoadInfoKind.h"

namespace eng {

// The line kind of load definition: "Line Load", shape code 2, values in
// the unit of dimension 7. The "default" instance names the kind.
class LineLoadInfo : public LoadInfoKind<LineLoadInfo, 2>
{
    CLF_OBJECT_CLASS_WITH_LEVEL(LineLoadInfo)

public:
    using LoadInfoKind::LoadInfoKind;

    // The SI value of 100 lb/ft.
    static constexpr double roundedImperialValue = 1.45939;

    QString loadTypeName() const override;
    QString shapeName() const override;
    int shapeType() const override { return 7; }
};

} // namespace eng
