#pragma once

#include <cstddef>
#include <cstdint>

namespace clf {

// A node's mask record of one concave part (shape/Node.h's MaskRecord)
// holds the part's edge count and three 32-bit masks over its edges: beyond
// (bit i: the node lies strictly on the outer side of edge i's line), next
// (beyond turned by one edge) and touching (boundary nodes). The records keep
// the masks in ints; all bit arithmetic is done unsigned, as bit 31 is in use.
enum PartMaskField : std::size_t { maskEdgeCount = 0, maskBeyond = 1, maskNext = 2, maskTouching = 3 };

// Parts are cut with at most this many edges, one bit each.
constexpr int maxPartEdges = 32;

std::uint32_t maskBits(int value);
int maskValue(std::uint32_t bits);
// The bit of an edge; none outside 0 .. 31.
std::uint32_t edgeBit(int edge);
// Bit i moved to bit i + 1 and bit edgeCount - 1 to bit 0; nothing for an
// edge count outside 1 .. 32.
std::uint32_t rotateByOneEdge(std::uint32_t bits, int edgeCount);

} // namespace clf
