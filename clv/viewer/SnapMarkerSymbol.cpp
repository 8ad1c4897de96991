/*
 * Builds the line figure for a snap kind, which SnapMarker copies into its coordinate and line
 * nodes. A kind without a case returns empty lists, so its marker draws nothing.
 */
#include "clv/viewer/SnapMarkerSymbol.h"

namespace clv {

SnapMarkerSymbol SnapMarkerSymbol::ofKind(int kind)
{
    const double e = halfSize;
    const double h = 0.004;
    SnapMarkerSymbol symbol;
    switch (kind) {
    case 2: // square
        symbol.vertices = {{-e, e}, {e, e}, {e, -e}, {-e, -e}};
        symbol.segments = {0, 1, 1, 2, 2, 3, 3, 0};
        break;
    case 4: // hourglass
        symbol.vertices = {{-e, e}, {e, e}, {e, -e}, {-e, -e}};
        // Top edge, diagonal 1 to 3, bottom edge, diagonal 2 to 0: the sides are left out and the
        // diagonals cross at the origin.
        symbol.segments = {0, 1, 1, 3, 2, 3, 2, 0};
        break;
    case 8: // right-angle sign
        symbol.vertices = {{0, 0}, {-e, 0}, {0, -e}, {-e, e}, {-e, -e}, {e, -e}};
        symbol.segments = {0, 1, 0, 2, 3, 4, 4, 5};
        break;
    case 16: // hash
        symbol.vertices = {{-e, h}, {e, h}, {-e, -h}, {e, -h}, {-h, -e}, {-h, e}, {h, -e}, {h, e}};
        symbol.segments = {0, 1, 2, 3, 4, 5, 6, 7};
        break;
    case 32: // cross
        symbol.vertices = {{e, e}, {-e, -e}, {-e, e}, {e, -e}};
        symbol.segments = {0, 1, 2, 3};
        break;
    default:
        break;
    }
    return symbol;
}

} // namespace clv
