// libFuzzer target: fuzz::readOutline (FuzzTargets.h).
#include "FuzzTargets.h"

// libFuzzer calls this once, before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUp();
    return 0;
}

// Zero is the normal answer; broken rules abort instead.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::readOutline(data, size);
    return 0;
}
