#pragma once

namespace clf {

// While a solve works in the slab's own frame, the model's points lie by
// this much from where the user drew them (0 at any other time). Whatever
// shows or keeps a position for the user (files, messages, the view) adds it,
// and so does a lookup of a value the user gave by position (a grid of
// stresses), which is never moved. Set by the solve's frame alone.
class DrawingOffset {
public:
    static double x() { return x_; }
    static double y() { return y_; }
    static bool isSet() { return x_ != 0.0 || y_ != 0.0; }

    static void set(double x, double y) noexcept;
    static void clear() noexcept { set(0.0, 0.0); }

private:
    static double x_;
    static double y_;
};

} // namespace clf
