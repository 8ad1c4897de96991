// Runs the 3D-view tests in the program's widget application on the display
// given (offscreen without one, where they skip), with settings, data, documents and home in a
// temporary folder, so that no test reads or writes the user's own.
#include "clv/WindowTestMain.h"

int main(int argc, char** argv)
{
    return runWindowTests(argc, argv);
}
