#pragma once

#include "so/Base.h"

#include <array>

class SoCone;
class SoSeparator;
class SoSwitch;
class SoTranslation;

namespace clf {
class BaseSupport;
}

namespace so {

// The scene object of a support: one cone along each of x, y and z at the
// support's shape, of height and radius 0 while that translation is free.
class Support : public Base {
public:
    static constexpr float coneHeight = 0.5f;
    static constexpr float coneRadius = 0.15f;

    explicit Support(clf::BaseSupport* support);
    Support(const Support&) = delete;
    Support& operator=(const Support&) = delete;
    ~Support() override;

    SoSeparator* root() const { return root_; }
    // The drawn cone of an axis (0 x, 1 y, 2 z).
    float height(int axis) const;
    float radius(int axis) const;

    void update() override;
    void show() override;
    void showInPlace() override { show(); }
    void hide() override;
    void hideInPlace() override { hide(); }
    void showTemporarily() override { show(); }
    void hideTemporarily() override { hide(); }
    bool isShown() const override { return shown_; }

private:
    clf::BaseSupport* support_;
    SoSeparator* root_;
    SoSwitch* switch_;
    SoTranslation* position_;
    std::array<SoCone*, 3> cones_{};
    bool shown_ = true;
};

} // namespace so
