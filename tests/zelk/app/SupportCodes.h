#pragma once

namespace zelktest {

// The edge support codes of the product's zones, as a project stores them.
constexpr int freeCode = 0;
constexpr int symmetryCode = 1;
constexpr int simpleCode = 3;
constexpr int fixedCode = 4;
constexpr int partiallyFixedCode = 7;
constexpr int knifeEdgeCode = 8;

} // namespace zelktest
