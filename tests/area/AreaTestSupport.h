#pragma once

#include "clfbase/Exception.h"
#include "geometry/Point.h"
#include "kernelObj/KernelHooks.h"
#include "shape/Node.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace areatest {

using Outline = std::vector<geometry::Point>;

// Nodes made through the kernel hook are plain clf::Nodes while it lives.
class PlainNodes {
public:
    PlainNodes()
    {
        clf::kernelHooks().createNode = [](clf::Object*, bool flag) {
            auto* node = new clf::Node;
            node->setFlag(flag);
            return node;
        };
    }
    ~PlainNodes() { clf::KernelHooks::reset(); }
    PlainNodes(const PlainNodes&) = delete;
    PlainNodes& operator=(const PlainNodes&) = delete;
};

// The exception's code and message, or a note that none was thrown.
inline ::testing::AssertionResult throwsClf(const std::function<void()>& action, int code, const std::string& message)
{
    try {
        action();
    } catch (const clf::Exception& e) {
        if (e.code() == code && message == e.message())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "threw " << e.code() << " \"" << e.message() << "\"";
    }
    return ::testing::AssertionFailure() << "nothing thrown";
}

inline clf::Node nodeAt(double x, double y)
{
    clf::Node node;
    node.setX(x);
    node.setY(y);
    return node;
}

} // namespace areatest
