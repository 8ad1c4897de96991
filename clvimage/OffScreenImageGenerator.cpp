/*
 * Draws the scene graph into a framebuffer object and hands the pixels back as a QImage.
 * hasContext makes the OpenGL context, its surface and a Coin cache id once, and later renders
 * share them, so Coin's GL caches stay tied to that one context. Each render makes the context
 * current, draws, reads back and lets go of it; the destructor makes it current once more to free
 * the caches.
 */
#include "clvimage/OffScreenImageGenerator.h"

#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/elements/SoGLCacheContextElement.h>
#include <Inventor/misc/SoContextHandler.h>
#include <Inventor/nodes/SoSeparator.h>

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>

namespace clv {

OffScreenImageGenerator::OffScreenImageGenerator() = default;

OffScreenImageGenerator::~OffScreenImageGenerator()
{
    // Coin's caches of this context go with it.
    if (context_ && surface_ && context_->makeCurrent(surface_.get())) {
        // GL resources are deleted in the current context, so this call depends on the makeCurrent
        // above having succeeded.
        SoContextHandler::destructingContext(cacheContext_);
        context_->doneCurrent();
    }
}

bool OffScreenImageGenerator::hasContext()
{
    // Only one try is made and a failure is remembered too: a first call before the
    // QGuiApplication exists leaves this object without a context for good.
    if (contextTried_)
        return context_ != nullptr;
    contextTried_ = true;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    auto context = std::make_unique<QOpenGLContext>();
    if (!context->create())
        return false;
    auto surface = std::make_unique<QOffscreenSurface>();
    surface->setFormat(context->format());
    surface->create();
    if (!surface->isValid() || !context->makeCurrent(surface.get()))
        return false;
    context->doneCurrent();
    cacheContext_ = SoGLCacheContextElement::getUniqueCacheContext();
    // The members are set only after every step worked, so a non-null context_ implies a valid
    // surface and a cache id.
    context_ = std::move(context);
    surface_ = std::move(surface);
    return true;
}

void OffScreenImageGenerator::imageBounds(QPointF& topLeft, QPointF& bottomRight)
{
    computeImageBounds(topLeft, bottomRight, viewportRegion());
}

QImage OffScreenImageGenerator::render(bool withAlpha, bool /*skip*/)
{
    const SbViewportRegion viewport = viewportRegion();
    prepareCamera(viewport);
    if (!hasContext() || !context_->makeCurrent(surface_.get()))
        return QImage();
    const SbVec2s size = viewport.getWindowSize();
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    QImage image;
    {
        // The inner scope destroys the buffer before doneCurrent, while the context that holds its
        // GL objects is still current.
        QOpenGLFramebufferObject buffer(size[0], size[1], format);
        if (buffer.isValid() && buffer.bind()) {
            QOpenGLFunctions* gl = context_->functions();
            gl->glViewport(0, 0, size[0], size[1]);
            gl->glClearColor(background_[0], background_[1], background_[2], withAlpha ? 0.0f : 1.0f);
            gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            gl->glEnable(GL_DEPTH_TEST);
            SoGLRenderAction action(viewport);
            action.setCacheContext(cacheContext_);
            action.setTransparencyType(SoGLRenderAction::SCREEN_DOOR);
            action.apply(root());
            gl->glFinish();
            // GL rows run bottom-up; the picture's run top-down.
            image = buffer.toImage(true).convertToFormat(withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
            buffer.release();
        }
    }
    context_->doneCurrent();
    makeOpaque(image);
    return image;
}

} // namespace clv
