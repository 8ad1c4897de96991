#pragma once

// One limit-analysis application per test with a DLO project current, and
// the helpers of the product's file tests.
#include "ult/app/UltApplication.h"

#include "dlo/Project.h"

#include <QString>

#include <functional>

namespace zelktest {

class ZelkAppTest : public ulttest::LayerAppTest<dlo::Project> {
protected:
    static QString captured(const std::function<void()>& action)
    {
        testing::internal::CaptureStdout();
        action();
        return QString::fromStdString(testing::internal::GetCapturedStdout());
    }
};

} // namespace zelktest
