#pragma once

#include "so/SceneNodes.h"
#include "so/Shape.h"

namespace so {

// A scene shape drawn from its model object: update() takes the colour and,
// unless a file is being read, the geometry. Display state: 0 shown, 1
// hidden, 2 shown temporarily.
class DrawnShape : public Shape {
public:
    explicit DrawnShape(SceneNodes::Kind kind) : nodes_(kind) {}

    const SceneNodes& nodes() const { return nodes_; }

    void update() override;
    void show() override { state_ = 0; }
    void showSilently() override { state_ = 0; }
    void hide() override { state_ = 1; }
    void hideSilently() override { state_ = 1; }
    void showTemporarily() override { state_ = 2; }
    void hideTemporarily() override { state_ = 1; }
    bool isShown() const override { return state_ == 0 || state_ == 2; }
    void highlight() override;
    void unhighlight() override;
    bool isHighlighted() const override { return highlighted_; }

protected:
    // The points to draw, read from the model object.
    virtual std::vector<geometry::Point> drawnPoints() const = 0;

private:
    SceneNodes nodes_;
    int state_ = 0;
    bool highlighted_ = false;
};

} // namespace so
