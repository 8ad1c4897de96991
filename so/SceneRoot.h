#pragma once

#include "clfbase/String.h"

class SoDrawStyle;
class SoGroup;
class SoNode;
class SoPackedColor;
class SoPickStyle;

namespace clf {
class Settings;
}

namespace so {

class Base;

// The Coin side of a scene object: the root group it holds one reference to,
// with the draw style as its first child, and the parent root it hangs under.
// Every scene class takes it beside its Coin-free interface (Rooted, Drawn).
class SceneRoot {
public:
    explicit SceneRoot(Base* owner);
    SceneRoot(const SceneRoot&) = delete;
    SceneRoot& operator=(const SceneRoot&) = delete;
    virtual ~SceneRoot();

    SoGroup* root() const { return root_; }
    SoDrawStyle* drawStyle() const { return drawStyle_; }
    // The root this one hangs under; null when not attached.
    SoGroup* parentRoot() const { return parentRoot_; }

    // Look first: nothing is added twice, nothing removed that is not a child.
    void addNode(SoNode* node);
    void removeNode(SoNode* node);
    void insertNode(SoNode* node, int index);

    // The root of a scene object drawn with Coin; null for any other.
    static SoGroup* rootOf(Base* scene);
    // The scene object a picked node carries, or null.
    static Base* sceneObjectOf(const SoNode* node);
    // Marks a pickable node so that a pick leads back to its scene object.
    void markPickable(SoNode* node) const;

    // Replaced by the 3-D viewer with its OpenGL limits; every draw style
    // made afterwards is clamped into them.
    static float lineWidthLimits[2];
    static float pointSizeLimits[2];
    // Clamps into the limits; a value that is not a number takes the lower.
    static float clampedLineWidth(double width);
    static float clampedPointSize(double size);

protected:
    // 0 filled, 1 lines, 2 points, anything negative invisible.
    void setStyleNode(int style);
    clf::String rootName() const;
    void nameRoot(const clf::String& name);
    void attach();
    void detach();
    void addChildRoot(Base* other);
    void removeChildRoot(Base* other);

private:
    Base* owner_;
    SoGroup* root_;
    SoDrawStyle* drawStyle_;
    SoGroup* parentRoot_ = nullptr;
};

// The settings of the running layer, or one of our own with the defaults
// when none is registered (tests of the scene alone).
clf::Settings& settings();

} // namespace so
