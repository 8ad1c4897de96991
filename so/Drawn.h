#pragma once

#include "kernel/Settings.h"
#include "shape/scene/Facet.h"
#include "so/SceneRoot.h"

#include <Inventor/nodes/SoPackedColor.h>
#include <Inventor/nodes/SoPickStyle.h>

#include <type_traits>

namespace so {

// A scene object of the Coin-free interface I (Base or a class derived from
// it) drawn with its own root group: the interface's node steps go to the root.
template <class I>
class Rooted : public I, public SceneRoot {
public:
    explicit Rooted(clf::Object* object) : I(object), SceneRoot(this) {}
    // A copy of the interface part (colours, object) with a root of its own.
    struct CopyTag {};
    Rooted(const I& other, CopyTag) : I(other), SceneRoot(this) {}

    clf::String name() const override { return rootName(); }
    void setName(const clf::String& name) override { nameRoot(name); }
    void addChild(Base* other) override { addChildRoot(other); }
    void removeChild(Base* other) override { removeChildRoot(other); }
    SoGroup* rootNode() const override { return root(); }
    void attachToParent() override { attach(); }
    void detachFromParent() override { detach(); }

protected:
    void applyDrawStyle(int style) override { setStyleNode(style); }
};

// A scene shape (I is Shape or derived from it): after the draw style the
// root holds the pick style and the colour node; the edge colour node is
// kept for the classes that draw edges.
template <class I>
class Drawn : public Rooted<I> {
    static_assert(std::is_base_of_v<Shape, I>, "Drawn is for scene shapes");

public:
    explicit Drawn(clf::Object* object) : Rooted<I>(object) { makeNodes(); }
    Drawn(const I& other, typename Rooted<I>::CopyTag tag) : Rooted<I>(other, tag) { makeNodes(); }
    ~Drawn() override
    {
        this->removeNode(colorNode_);
        this->removeNode(edgeColorNode_);
        this->removeNode(pickStyle_);
        colorNode_->unref();
        edgeColorNode_->unref();
    }

private:
    void makeNodes()
    {
        pickStyle_ = new SoPickStyle;
        pickStyle_->style = SoPickStyle::SHAPE;
        this->addNode(pickStyle_);
        colorNode_ = new SoPackedColor;
        colorNode_->ref();
        this->addNode(colorNode_);
        edgeColorNode_ = new SoPackedColor;
        edgeColorNode_->ref();
        edgeColorNode_->orderedRGBA.setValue(I::color(4u).toUInt());
        colorNode_->orderedRGBA.setValue(I::colorValue());
    }

public:

    // The facet colours for facets, the shape colours for any other shape.
    void loadColors() override
    {
        clf::Settings& values = settings();
        if constexpr (std::is_base_of_v<Facet, I>) {
            I::setColor(values.facetDefaultColor(), 1u);
            I::setColor(values.facetSelectColor(), 2u);
        } else {
            I::setColor(values.defaultColor(), 1u);
            I::setColor(values.selectColor(), 2u);
            I::setColor(values.edgeColor(), 4u);
        }
    }

    SoPackedColor* colorNode() const { return colorNode_; }
    SoPackedColor* edgeColorNode() const { return edgeColorNode_; }
    SoPickStyle* pickStyle() const { return pickStyle_; }

protected:
    void showColor(unsigned packed) override { colorNode_->orderedRGBA.setValue(packed); }
    void showEdgeColor(unsigned packed) override { edgeColorNode_->orderedRGBA.setValue(packed); }
    void showPickable(bool pickable) override
    {
        pickStyle_->style = pickable ? SoPickStyle::SHAPE : SoPickStyle::UNPICKABLE;
    }

private:
    SoPickStyle* pickStyle_;
    SoPackedColor* colorNode_;
    SoPackedColor* edgeColorNode_;
};

} // namespace so
