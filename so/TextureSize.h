#pragma once

namespace so {

// The side of the square texture a list of colours is laid into: 1 for one
// colour, else 4, 8 or 16, the least that holds them (16 for more).
inline int textureSize(int count)
{
    if (count == 1)
        return 1;
    if (count <= 4)
        return 4;
    if (count <= 8)
        return 8;
    return 16;
}

} // namespace so
