#pragma once

#include "eng/LoadInfoKind.h"

namespace eng {

// The point kind of load definition: "Point Load", shape code 1, values in
// the unit of dimension 6. The "default" instance names the kind.
class PointLoadInfo : public LoadInfoKind<PointLoadInfo, 1>
{
    CLF_OBJECT_CLASS_WITH_LEVEL(PointLoadInfo)

public:
    using LoadInfoKind::LoadInfoKind;

    // The SI value of 100 lb.
    static constexpr double roundedImperialValue = 0.444822;

    QString loadTypeName() const override;
    QString shapeName() const override;
    int shapeType() const override { return 6; }
};

} // namespace eng
