#pragma once

namespace clf {

// The interface every function of position derives from.
class SpatialFunctionBase {
public:
    virtual ~SpatialFunctionBase() = default;
};

} // namespace clf
