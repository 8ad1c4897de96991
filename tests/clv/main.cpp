// Runs the window tests in the program's widget application (offscreen
// unless a display is given), with settings, data, documents and home in a
// temporary folder, so that no test reads or writes the user's own.
#include "WindowTestMain.h"

int main(int argc, char** argv)
{
    return runWindowTests(argc, argv);
}
