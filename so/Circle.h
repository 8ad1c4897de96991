#pragma once

#include "so/Facet.h"
#include "so/SceneNodes.h"

namespace clf {
class Circle;
}

namespace so {

// The scene object of a circle: its rim, read from the circle's centre and
// radius each time it is drawn (nothing without centre), with the facet's
// thickness values.
class Circle : public Facet {
public:
    explicit Circle(clf::Circle* circle);

    const SceneNodes& nodes() const { return nodes_; }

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
    std::vector<geometry::Point> rim() const;

    clf::Circle* circle_;
    SceneNodes nodes_;
    bool shown_ = true;
    bool highlighted_ = false;
};

} // namespace so
