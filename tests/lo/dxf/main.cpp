// The DXF import tests make their own application objects inside one core
// application named "zelk", with the "ult" settings level in use and
// settings and data folders in a temporary folder.
#include "ult/app/LayerTestMain.h"

#include "lo/LayoutClasses.h"
#include "ult/LimitAnalysisClasses.h"

int main(int argc, char** argv)
{
    return ulttest::runLayerTests(argc, argv, [] {
        ult::registerLimitAnalysisClasses();
        lo::registerLayoutClasses();
    });
}
