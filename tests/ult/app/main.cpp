// The limit-analysis application tests make their own application objects
// inside one core application named "zelk", with the "ult" settings level in
// use and settings and data folders in a temporary folder.
#include "LayerTestMain.h"

#include "ult/LoadCase.h"

int main(int argc, char** argv)
{
    return ulttest::runLayerTests(argc, argv, [] { clf::registerPrototypeOf<ult::LoadCase>(); });
}
