#pragma once

// One limit-analysis application per test with a layout-optimisation
// project current, and the helpers of the layer's file tests.
#include "ult/app/UltApplication.h"

#include "lo/Project.h"

namespace lotest {

using LoAppTest = ulttest::LayerAppTest<lo::Project>;

} // namespace lotest
