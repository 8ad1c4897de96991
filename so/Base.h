#pragma once

#include "kernelObj/BaseBase.h"

namespace so {

// The scene object of one model object, owned and deleted by it. The model
// layers reach scene objects only through this interface; the scene-object
// layer derives the classes that build the scene graph.
class Base : public clf::BaseBase {
public:
    ~Base() override = default;

    // update() (from clf::BaseBase) rebuilds the nodes from the model object.
    virtual void show() {}
    virtual void showSilently() {}
    virtual void hide() {}
    virtual void hideSilently() {}
    virtual bool isShown() const { return false; }
    virtual void showTemporarily() {}
    virtual void hideTemporarily() {}
    virtual void refreshVisibility() {}
    virtual void highlight() {}
    virtual void unhighlight() {}
    virtual bool isHighlighted() const { return false; }
    virtual void addChild(Base* /*other*/) {}
    virtual void detachFromParent() {}
    // Leaves a temporary display state and redraws in the stored style;
    // nothing to do until scene objects have draw states.
    virtual void resetDrawState() {}
};

} // namespace so
