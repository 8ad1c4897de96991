#pragma once

#include "kernelObj/Color.h"
#include "so/Base.h"

namespace clf {
class Object;
}

namespace so {

// The scene object of a drawable shape, as the model shapes see it: three
// colours by kind (1 normal, 2 selection, 4 edge), the model object picking
// selects, and the colour stripes. Coin-free; the scene-object library draws
// from these values when it rebuilds its nodes (update).
class Shape : public Base {
public:
    // The colour of kind 1, 2 or 4; kind 2 gives the process-wide selection
    // override while one is set. Any other kind gives the normal colour.
    virtual clf::Color color(int kind) const
    {
        if (kind == 2)
            return hasSelectionOverride() ? selectionOverride() : selectColor_;
        if (kind == 4)
            return clf::Color(edgePacked_);
        return normalColor_;
    }
    // Sets the kinds named by the bits 1, 2 and 4 (the selection colour only
    // while no override is set), then refreshes.
    virtual void setColor(const clf::Color& color, int kinds)
    {
        if (kinds & 1)
            normalColor_ = color;
        if ((kinds & 2) && !hasSelectionOverride())
            selectColor_ = color;
        if (kinds & 4)
            edgePacked_ = color.toUInt();
        update();
    }
    virtual void setPackedColor(unsigned packed, int kinds) { setColor(clf::Color(packed), kinds); }
    virtual void setModelObject(clf::Object* object) { modelObject_ = object; }
    clf::Object* modelObject() const { return modelObject_; }
    // Redraws the colour stripes from the model shape's colour lists.
    virtual void updateTexture() {}

    // The process-wide selection colour that replaces every shape's own.
    static void setSelectionOverride(const clf::Color* color)
    {
        overrideSet() = color != nullptr;
        if (color)
            overrideColor() = *color;
    }
    static bool hasSelectionOverride() { return overrideSet(); }
    static clf::Color selectionOverride() { return overrideColor(); }

private:
    static bool& overrideSet()
    {
        static bool set = false;
        return set;
    }
    static clf::Color& overrideColor()
    {
        static clf::Color color;
        return color;
    }

    clf::Color normalColor_{0, 255, 0, 255};
    clf::Color selectColor_{250, 50, 250, 170};
    unsigned edgePacked_ = 0x0000FFFFu;
    clf::Object* modelObject_ = nullptr;
};

} // namespace so
