#pragma once

#include "clvimage/ImageGenerator.h"

#include <QString>

#include <functional>

namespace clv {

// The generator for a software renderer that cannot draw off screen: the
// scene is drawn in a short-lived popup dialog whose picture is grabbed.
class OnScreenImageGenerator : public ImageGenerator {
public:
    using RendererQuery = std::function<QString()>;

    // Nothing to set: the popup draws on white.
    void setBackgroundColor(const SbColor&) override {}
    void imageBounds(QPointF& topLeft, QPointF& bottomRight) override;
    // With skip a null image at once; withAlpha is ignored.
    QImage render(bool withAlpha = false, bool skip = false) override;
    bool isOffScreen() const override { return false; }

    // Makes the generator factory choose by the OpenGL renderer string: one
    // naming "Gallium" gets the on-screen generator, any other the
    // off-screen one. A query replaces the driver's (tests); null restores it.
    static void installChoice(RendererQuery query = RendererQuery());
    // GL_RENDERER of the current context, or of a context made for the
    // question; empty without OpenGL.
    static QString openGLRenderer();

private:
    QPointF topLeft_;
    QPointF bottomRight_;
};

} // namespace clv
