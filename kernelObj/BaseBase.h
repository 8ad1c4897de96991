#pragma once

namespace clf {

// Root of everything that can be told to refresh itself: model objects and
// their scene objects.
class BaseBase {
public:
    virtual ~BaseBase() = default;
    virtual void update() {}
    // An owned member asks its owner to refresh; true when handled.
    virtual bool updateFrom(BaseBase* /*member*/) { return false; }
};

} // namespace clf
