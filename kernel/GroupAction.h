#pragma once

#include "kernel/Action.h"

#include <vector>

namespace clf {

// Several records undone and redone as one step.
class GroupAction : public Action {
public:
    explicit GroupAction(const String& name);
    ~GroupAction() override;

    // The name, whatever the done flag.
    String tipText() const override;
    bool toggle() override;

    void addChild(Action* action) { children_.push_back(action); }
    const std::vector<Action*>& children() const { return children_; }
    String name() const { return name_; }
    void setName(const String& name) { name_ = name; }

private:
    std::vector<Action*> children_;
    String name_;
};

} // namespace clf
