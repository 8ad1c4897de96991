#pragma once

#include "obj/GridValues.h"

namespace zelktest {

// A 2 x 2 grid of stresses over x 0..4, y 0..2, origin top left (dy < 0):
// the top row's value, then the bottom row's. Made with new for the caller.
inline clf::GridValues* stressGrid(double top, double bottom)
{
    auto* grid = new clf::GridValues(false, 0.0);
    grid->setYOrigin(2.0);
    grid->setDx(4.0);
    grid->setDy(-2.0);
    for (int column = 0; column < 2; ++column) {
        grid->gridValues()->add(new clf::GridValue(0, column, top));
        grid->gridValues()->add(new clf::GridValue(1, column, bottom));
    }
    return grid;
}

} // namespace zelktest
