#pragma once

namespace zelk {

// The variables a vover line can carry, by their bit in a variable mask:
// what materials ask for and zones combine.
enum VoverLineVariable {
    ShearDisplacement = 4,
    Rotation = 8,
    TorsionalRotation = 16,
};

// All three: the mask of free zones and of the discontinuities' second set.
constexpr int allVoverLineVariables = ShearDisplacement | Rotation | TorsionalRotation;

} // namespace zelk
