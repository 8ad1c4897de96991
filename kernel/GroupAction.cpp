#include "kernel/GroupAction.h"

namespace clf {

GroupAction::GroupAction(const String& name) : Action(nullptr), name_(name) {}

GroupAction::~GroupAction()
{
    for (Action* child : children_)
        delete child;
}

String GroupAction::tipText() const
{
    return name_;
}

bool GroupAction::toggle()
{
    if (children_.empty())
        return true;
    // Undo walks the children backwards, redo forwards; a child that fails
    // sends the ones already toggled back, so the group stays all or nothing.
    const int count = static_cast<int>(children_.size());
    auto child = [this, count](int step) {
        return children_.at(static_cast<size_t>(done_ ? count - 1 - step : step));
    };
    auto sendBack = [&child](int steps) {
        for (int back = steps - 1; back >= 0; --back) {
            try {
                child(back)->toggle();
            } catch (...) {
            }
        }
    };
    for (int step = 0; step < count; ++step) {
        bool toggled = false;
        try {
            toggled = child(step)->toggle();
        } catch (...) {
            sendBack(step);
            throw;
        }
        if (!toggled) {
            sendBack(step);
            return false;
        }
    }
    done_ = !done_;
    return true;
}

} // namespace clf
