#pragma once

#include "clfbase/Exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// Runs the call and checks that it throws clf::Exception with exactly this
// message (blanks and line feeds included) and no code.
inline ::testing::AssertionResult throwsMessage(const std::function<void()>& call,
                                                const std::string& message)
{
    try {
        call();
    } catch (const clf::Exception& e) {
        if (e.message() != message)
            return ::testing::AssertionFailure()
                << "message [" << e.message() << "], expected [" << message << "]";
        if (e.code() != -1)
            return ::testing::AssertionFailure() << "code " << e.code() << ", expected -1";
        return ::testing::AssertionSuccess();
    } catch (...) {
        return ::testing::AssertionFailure() << "threw something other than clf::Exception";
    }
    return ::testing::AssertionFailure() << "did not throw";
}
