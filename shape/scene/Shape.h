#pragma once

#include "clfbase/Color.h"
#include "clfbase/InternalError.h"
#include "geometry/Vector.h"
#include "kernelObj/Object.h"
#include "kernelObj/scene/Base.h"

#include <QString>

#include <vector>

namespace clf {
class Point;
}

namespace so {

// The scene object of a drawable shape, as the model sees it: three colours
// by kind (a bit mask: 1 the colour, 2 the select colour, 4 the edge colour),
// the highlight and the dependents that follow it, and the model object that
// picking selects. Coin-free; the scene-object library shows the colour
// through showColor and loads the colour settings (loadColors).
class Shape : public Base {
public:
    Shape() { showColor(color_); }
    explicit Shape(clf::Object* object) : Base(object) {}
    ~Shape() override = default;

    // Colours from the settings, then the root named after the model class.
    virtual void init()
    {
        loadColors();
        if (!object()) {
            CLF_INTERNAL_ERROR(QStringLiteral("This so shape %1 does not have object")
                                   .arg(QString::asprintf("%p", static_cast<const void*>(this))));
            return;
        }
        setName(object()->shortClassName());
    }
    virtual void loadColors() {}

    void refreshVisibility() override
    {
        if (isHidden())
            hide();
        else if (isShown())
            show();
    }

    virtual void setColor(int& red, int& green, int& blue, int& alpha, unsigned kinds)
    {
        setColor(clf::Color(red, green, blue, alpha), kinds);
    }
    virtual void setColor(const clf::Color& color, unsigned kinds) { setColor(color.toUInt(), kinds); }
    virtual void setColor(const unsigned& packed, unsigned kinds)
    {
        if (kinds & 1u)
            color_ = packed;
        if (kinds & 2u)
            selectColor_ = packed;
        if (kinds & 4u) {
            edgeColor_ = packed;
            showEdgeColor(packed);
        }
        applyColor();
    }
    // The first kind set of 1, 2, 4; opaque black for none.
    virtual clf::Color color(unsigned kinds) const
    {
        if (kinds & 1u)
            return clf::Color(color_);
        if (kinds & 2u)
            return clf::Color(selectColor_);
        if (kinds & 4u)
            return clf::Color(edgeColor_);
        return clf::Color();
    }
    virtual void applyColor() { showColor(highlighted_ ? selectColor_ : color_); }
    // A ground-structure node's look: a cylinder of the radius, 1.2 times
    // the points' default height. Nothing for other shapes.
    virtual void showAsNodeCylinder(double radius) { (void)radius; }
    void highlight() override
    {
        showColor(selectColor_);
        highlighted_ = true;
        for (Shape* dependent : dependents_)
            dependent->ownerHighlighted();
    }
    void unhighlight() override
    {
        showColor(color_);
        highlighted_ = false;
        for (Shape* dependent : dependents_)
            dependent->ownerUnhighlighted();
    }
    bool isSelected() const override { return highlighted_; }

    // Selects the selection target through the model, which highlights.
    int selectObject() override
    {
        clf::Object* target = selectionTarget();
        if (!target)
            return 3;
        if (highlighted_)
            return 0;
        const int code = target->select();
        if (code != 0)
            return code;
        highlighted_ = true;
        return 0;
    }
    bool deselectObject() override
    {
        clf::Object* target = selectionTarget();
        if (!target || !highlighted_ || !target->deselect())
            return false;
        highlighted_ = false;
        return true;
    }

    virtual unsigned colorValue() const { return color_; }
    virtual unsigned selectColorValue() const { return selectColor_; }
    virtual void setHue(double value)
    {
        clf::Color hue(color_);
        hue.setHue(value);
        color_ = hue.toUInt();
        applyColor();
    }
    virtual void setSelectionTarget(clf::Object* target) { selectionTarget_ = target; }
    // The object picking selects: the target when set, else the model object.
    virtual clf::Object* selectionTarget() const { return selectionTarget_ ? selectionTarget_ : object(); }
    // Only a scene point draws a support marker.
    virtual void hatch(clf::Object* /*support*/)
    {
        CLF_INTERNAL_ERROR(QStringLiteral("This shape does not view support hatches, nothing will be shown"));
    }
    // Redraws the colour stripes from the model shape's colour lists.
    virtual void updateTexture() {}
    // The support symbol and flow-boundary marking of an edge (scene lines
    // only): the support object, flow kind 0 none, 1 dashed line, 2 strokes,
    // the edge's ends, the side a one-sided symbol goes to.
    virtual void setSupportDecoration(clf::Object* /*support*/, int /*flowKind*/, clf::Point* /*first*/,
                                      clf::Point* /*last*/, const geometry::Vector& /*side*/,
                                      const bool& /*oneSided*/)
    {
    }
    // Told when the shape this one depends on changes its highlight.
    virtual void ownerHighlighted() {}
    virtual void ownerUnhighlighted() {}

    // Draws the shape filled or invisibly, for a display that swaps one
    // picture of the model for another. The visibility state and the style
    // that showing restores stay as they are.
    void setVisible(bool visible) { applyDrawStyle(visible ? 0 : invisibleStyle); }

    void setPickable(const bool& pickable)
    {
        pickable_ = pickable;
        showPickable(pickable);
    }
    bool isPickable() const { return pickable_; }
    void addDependent(Shape* shape)
    {
        if (shape)
            dependents_.push_back(shape);
    }
    void clearDependents() { dependents_.clear(); }
    bool isBuilt() const { return built_; }

protected:
    // The node steps: the colour shown, the edge colour, the pick style.
    virtual void showColor(unsigned /*packed*/) {}
    virtual void showEdgeColor(unsigned /*packed*/) {}
    virtual void showPickable(bool /*pickable*/) {}
    void setBuilt() { built_ = true; }
    // A copy builds nodes of its own.
    void clearBuilt() { built_ = false; }
    unsigned edgeColorValue() const { return edgeColor_; }

private:
    bool built_ = false;
    clf::Object* selectionTarget_ = nullptr;
    bool highlighted_ = false;
    bool pickable_ = true;
    unsigned color_ = 0xCC0000FFu;
    unsigned selectColor_ = 0x00CC00FFu;
    unsigned edgeColor_ = 0xFF0000FFu;
    std::vector<Shape*> dependents_;
};

} // namespace so
