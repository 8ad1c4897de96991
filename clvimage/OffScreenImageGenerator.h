#pragma once

#include "clvimage/ImageGenerator.h"

#include <memory>

class QOffscreenSurface;
class QOpenGLContext;

namespace clv {

// Renders through Coin's GL render action into a framebuffer object of an
// OpenGL context of its own on an off-screen surface. Without a GUI
// application or an OpenGL context it answers null images.
class OffScreenImageGenerator : public ImageGenerator {
public:
    OffScreenImageGenerator();
    ~OffScreenImageGenerator() override;

    void setBackgroundColor(const SbColor& color) override { background_ = color; }
    void imageBounds(QPointF& topLeft, QPointF& bottomRight) override;
    QImage render(bool withAlpha = false, bool skip = false) override;
    bool isOffScreen() const override { return true; }

    // Whether an OpenGL context can be made here (made on first call).
    bool hasContext();

private:
    SbColor background_{0.0f, 0.0f, 0.0f};
    std::unique_ptr<QOffscreenSurface> surface_;
    std::unique_ptr<QOpenGLContext> context_;
    bool contextTried_ = false;
    unsigned cacheContext_ = 0;
};

} // namespace clv
