#pragma once

#include "so/Facet.h"
#include "so/SceneNodes.h"

namespace clf {
class Facet;
}

namespace so {

// A facet's scene object drawn with Coin: its closed loop of vertices in the
// facet's colour. update() takes the colour and, unless a file is being
// read, the loop. The Polygon and Triangle scene objects are this drawing.
class DrawnFacet : public Facet {
public:
    explicit DrawnFacet(clf::Facet* facet);

    const SceneNodes& nodes() const { return nodes_; }
    clf::Facet* facet() const { return facet_; }

    void update() override;
    void show() override { shown_ = true; }
    void showSilently() override { shown_ = true; }
    void hide() override { shown_ = false; }
    void hideSilently() override { shown_ = false; }
    bool isShown() const override { return shown_; }
    void highlight() override;
    void unhighlight() override;
    bool isHighlighted() const override { return highlighted_; }

private:
    clf::Facet* facet_;
    SceneNodes nodes_;
    bool shown_ = true;
    bool highlighted_ = false;
};

// The scene object of a polygon.
class Polygon : public DrawnFacet {
public:
    using DrawnFacet::DrawnFacet;
};

// The scene object of a model triangle, built on the scene facet.
class Triangle : public DrawnFacet {
public:
    using DrawnFacet::DrawnFacet;
};

} // namespace so
