#pragma once

#include "so/Annotation.h"
#include "so/SceneNodes.h"

namespace so {

// A marker symbol at its point (a load's arrow): the annotation that shapes
// place along themselves by cloning a template.
class Arrow : public Annotation {
public:
    Arrow();
    Arrow(const Arrow& other);
    Arrow& operator=(const Arrow&) = delete;

    Annotation* clone() const override { return new Arrow(*this); }
    void update() override;
    bool isShown() const override { return true; }
    const SceneNodes& nodes() const { return nodes_; }

private:
    SceneNodes nodes_;
};

} // namespace so
