// Runs the layout-optimisation form's tests in the program's widget
// application (offscreen unless a display is given), with settings, data,
// documents and home in a temporary folder.
#include "WindowTestMain.h"

#include "eng/EngineClasses.h"
#include "lo/LayoutClasses.h"
#include "obj/StructuralClasses.h"
#include "ult/LimitAnalysisClasses.h"

int main(int argc, char** argv)
{
    return runWindowTests(argc, argv, [] {
        clf::registerStructuralClasses();
        eng::registerEngineClasses();
        ult::registerLimitAnalysisClasses();
        lo::registerLayoutClasses();
    });
}
