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
    if (done_) {
        for (auto child = children_.rbegin(); child != children_.rend(); ++child)
            if (!(*child)->toggle())
                return false;
    } else {
        for (Action* child : children_)
            if (!child->toggle())
                return false;
    }
    done_ = !done_;
    return true;
}

} // namespace clf
