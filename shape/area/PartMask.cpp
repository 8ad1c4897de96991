/*
 * Converts part masks between int and unsigned by copying their bytes, so bit 31 survives both
 * ways, and builds and turns edge bits.
 */
#include "shape/area/PartMask.h"

#include <cstring>

namespace clf {

std::uint32_t maskBits(int value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

int maskValue(std::uint32_t bits)
{
    int value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::uint32_t edgeBit(int edge)
{
    if (edge < 0 || edge >= maxPartEdges)
        return 0u;
    return std::uint32_t{1} << edge;
}

std::uint32_t rotateByOneEdge(std::uint32_t bits, int edgeCount)
{
    if (edgeCount < 1 || edgeCount > maxPartEdges)
        return 0u;
    // Shifting a 32-bit value by 32 is undefined, so the full mask is written out.
    const std::uint32_t all = edgeCount == maxPartEdges ? ~std::uint32_t{0} : (std::uint32_t{1} << edgeCount) - 1u;
    bits &= all;
    // With 4 edges, bits 0 and 3 (9) become bits 1 and 0 (3).
    return ((bits << 1) | (bits >> (edgeCount - 1))) & all;
}

} // namespace clf
