/*
 * Helpers for the geometry tests: a scope that changes the shared comparison tolerance,
 * comparisons that allow for rounding, and wrappers that turn an exception or printed output into
 * a value to compare. The comparisons of points and vectors return an assertion result, so a
 * failing test prints both sets of coordinates. The vector comparison goes through the one for
 * points, which keeps the rule and the message in one place.
 */
#pragma once

#include "clfbase/Exception.h"
#include "clfbase/Numeric.h"
#include "geometry/Point.h"
#include "geometry/Vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace geometryTest {

// Sets the process-wide tolerance for one test and restores it afterwards.
class ToleranceScope
{
public:
    // The old value is saved in the initialiser list, before the body overwrites it; the other way
    // round it would be lost.
    explicit ToleranceScope(double tolerance) : saved_(clf::comparisonTolerance)
    {
        clf::comparisonTolerance = tolerance;
    }
    // Runs also when a failed ASSERT or an exception leaves the test early, so later tests do not
    // inherit the tolerance. Nested scopes unwind in reverse order.
    ~ToleranceScope() { clf::comparisonTolerance = saved_; }

private:
    double saved_;
};

// The allowance is absolute for expected values up to 1 and grows with larger ones: by default
// 1e-9 for 0.5, but 2e-6 for 2000. A NaN compares false and so is not near.
inline bool near(double actual, double expected, double relative = 1e-9)
{
    return std::fabs(actual - expected) <= relative * std::max(1.0, std::fabs(expected));
}

// Each coordinate gets its own allowance from the relative comparison above, unlike the overloads
// below, which use one absolute tolerance for all three.
inline ::testing::AssertionResult pointNear(const geometry::Point& p, double x, double y, double z)
{
    if (near(p.x(), x) && near(p.y(), y) && near(p.z(), z))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << p.x() << ", " << p.y() << ", " << p.z() << ") != (" << x << ", "
                                         << y << ", " << z << ")";
}

// Points and vectors equal within an absolute tolerance, coordinate by coordinate.
inline ::testing::AssertionResult near(const geometry::Point& actual, const geometry::Point& expected,
                                       double tolerance = 1e-9)
{
    if (std::fabs(actual.x() - expected.x()) <= tolerance && std::fabs(actual.y() - expected.y()) <= tolerance
        && std::fabs(actual.z() - expected.z()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x() << ", " << actual.y() << ", " << actual.z()
                                         << ") != (" << expected.x() << ", " << expected.y() << ", "
                                         << expected.z() << ")";
}

inline ::testing::AssertionResult near(const geometry::Vector& actual, const geometry::Vector& expected,
                                       double tolerance = 1e-9)
{
    return near(geometry::Point(actual.x(), actual.y(), actual.z()),
                geometry::Point(expected.x(), expected.y(), expected.z()), tolerance);
}

// The message of the clf::Exception thrown by the call, or "" when none is thrown.
inline std::string thrownMessage(const std::function<void()>& call)
{
    // Exceptions of other types pass through to the test. An exception with an empty message gives
    // the same result as none.
    try {
        call();
    } catch (const clf::Exception& e) {
        return e.message();
    }
    return "";
}

// Returns the code of the clf::Exception thrown by the call, or -2 when none is thrown.
inline int thrownCode(const std::function<void()>& call)
{
    try {
        call();
    } catch (const clf::Exception& e) {
        return e.code();
    }
    return -2;
}

// The internal-error output of the call (the one-line report on standard output).
inline std::string errorLineOf(const std::function<void()>& call)
{
    ::testing::internal::CaptureStdout();
    call();
    return ::testing::internal::GetCapturedStdout();
}

} // namespace geometryTest
