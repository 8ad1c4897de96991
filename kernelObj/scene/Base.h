#pragma once

#include "clfbase/String.h"
#include "kernelObj/BaseBase.h"

class SoGroup;
class SoNode;

namespace clf {
class Object;
}

namespace so {

// The scene object of one model object, owned and deleted by it. The model
// layers reach scene objects only through this interface; it holds what needs
// no Coin (the visibility states and the style that showing restores) and
// leaves the nodes to the scene-object library (so/Nodes.h), which overrides
// the node steps.
class Base : public clf::BaseBase {
public:
    enum State { Shown = 0, Hidden = 1, ShownTemporarily = 2, HiddenTemporarily = 3, HiddenPermanently = 4 };
    // The draw-style value of hidden objects.
    static constexpr int invisibleStyle = -1;

    Base() = default;
    explicit Base(clf::Object* object) : object_(object) {}
    ~Base() override = default;

    // update() (from clf::BaseBase) re-reads the model object into the nodes.
    virtual clf::Object* object() const { return object_; }

    // Hidden objects keep their nodes but draw invisibly and leave their
    // parent's root; a plain show does not bring back objects hidden
    // temporarily or for good.
    virtual void hide()
    {
        hideInPlace();
        detachFromParent();
    }
    virtual void hideInPlace()
    {
        if (state_ != HiddenPermanently)
            state_ = Hidden;
        applyDrawStyle(invisibleStyle);
    }
    virtual void show()
    {
        if (state_ != Hidden)
            return;
        showInPlace();
        attachToParent();
    }
    virtual void showInPlace()
    {
        if (state_ != Hidden)
            return;
        state_ = Shown;
        applyDrawStyle(savedStyle_);
    }
    virtual bool isHidden() const { return state_ == Hidden || isKeptHidden(); }
    virtual bool isShown() const { return state_ == Shown || state_ == ShownTemporarily; }
    virtual void hideTemporarily()
    {
        state_ = Shown;
        hide();
        state_ = HiddenTemporarily;
    }
    virtual void hidePermanently()
    {
        state_ = Shown;
        hide();
        state_ = HiddenPermanently;
    }
    virtual void showTemporarily()
    {
        state_ = Hidden;
        show();
        state_ = ShownTemporarily;
    }
    virtual bool isKeptHidden() const { return state_ == HiddenTemporarily || state_ == HiddenPermanently; }
    virtual bool isShownTemporarily() const { return state_ == ShownTemporarily; }
    // Leaves the hidden state a load case's display put the object in and
    // redraws it in its saved style; any other state stays.
    virtual void resetDrawState()
    {
        if (state_ != Hidden)
            return;
        state_ = Shown;
        applyDrawStyle(savedStyle_);
        update();
    }

    // Makes the nodes, once.
    virtual void build() {}
    virtual void refreshVisibility() {}
    virtual void highlight() {}
    virtual void unhighlight() {}
    virtual bool isSelected() const { return false; }
    // 0 selected, 2 nothing to select, 3 no object, 4 refused.
    virtual int selectObject() { return 3; }
    virtual bool deselectObject() { return false; }
    virtual void showEdges() {}
    virtual void hideEdges() {}

    // The root's name.
    virtual clf::String name() const { return clf::String(); }
    virtual void setName(const clf::String& /*name*/) {}
    // Hangs the other scene object's root under this one (once), or takes it out.
    virtual void addChild(Base* /*other*/) {}
    virtual void removeChild(Base* /*other*/) {}
    virtual void attachToParent() {}
    virtual void detachFromParent() {}

    // The root group of a scene object drawn with Coin, else null; the
    // picture makers take it from here without knowing the scene classes.
    virtual SoGroup* rootNode() const { return nullptr; }
    // The node the viewer's selection selects for this object; null for none.
    virtual SoNode* selectionNode() const { return nullptr; }

    int state() const { return state_; }
    int savedStyle() const { return savedStyle_; }
    // 0 filled, 1 lines, 2 points; kept as the style showing restores.
    void setDrawStyle(int value)
    {
        savedStyle_ = value;
        applyDrawStyle(value);
    }

protected:
    // The node step of a style change: 0 filled, 1 lines, 2 points,
    // invisibleStyle hidden.
    virtual void applyDrawStyle(int /*style*/) {}
    void setState(int state) { state_ = state; }
    // For a scene object that outlives its model object.
    void forgetObject() { object_ = nullptr; }
    void setSavedStyle(int style) { savedStyle_ = style; }

private:
    clf::Object* object_ = nullptr;
    int state_ = Shown;
    // Filled until told otherwise, whatever the drawStyle setting drew first.
    int savedStyle_ = 0;
};

} // namespace so
