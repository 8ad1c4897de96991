/*
 * Renders a scene by running a popup dialog modally and taking its picture and image bounds before
 * the dialog is destroyed. It also installs the factory that picks this generator or the
 * off-screen one from the renderer string.
 */
#include "clv/viewer/OnScreenImageGenerator.h"

#include "clv/viewer/PopupViewerDialog.h"
#include "clv/viewer/PopupViewerWidget.h"
#include "clvimage/OffScreenImageGenerator.h"

#include <Inventor/nodes/SoSeparator.h>

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTimer>

#include <memory>

namespace clv {

void OnScreenImageGenerator::imageBounds(QPointF& topLeft, QPointF& bottomRight)
{
    topLeft = topLeft_;
    bottomRight = bottomRight_;
}

QImage OnScreenImageGenerator::render(bool, bool skip)
{
    if (skip)
        return QImage();
    const SbViewportRegion viewport = viewportRegion();
    prepareCamera(viewport);
    const SbVec2s size = viewport.getWindowSize();
    auto dialog = std::make_unique<PopupViewerDialog>();
    dialog->resize(size[0], size[1]);
    // The widget takes a copy of the scene, so the camera has to be prepared before this call.
    dialog->widget()->setSceneGraph(root());
    dialog->show();
    // A popup that is never painted (no screen to show it) must not hold the caller.
    PopupViewerDialog* popup = dialog.get();
    // With the popup as context object the timer is dropped when the dialog dies, so the lambda
    // cannot run on a dead pointer. Rejecting ends exec() with a null image.
    QTimer::singleShot(5000, popup, [popup] {
        if (popup->image().isNull())
            popup->reject();
    });
    dialog->exec();
    QImage picture = dialog->image().copy();
    // Read before the reset, because the bounds come from the widget's own scene copy and
    // viewport.
    dialog->widget()->imageBounds(topLeft_, bottomRight_);
    dialog.reset();
    makeOpaque(picture);
    return picture;
}

QString OnScreenImageGenerator::openGLRenderer()
{
    const auto query = [](QOpenGLContext* context) {
        const auto* text = reinterpret_cast<const char*>(context->functions()->glGetString(GL_RENDERER));
        return text ? QString::fromLatin1(text) : QString();
    };
    if (QOpenGLContext* current = QOpenGLContext::currentContext())
        return query(current);
    // Creating the surface and context below requires a QGuiApplication.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QString();
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!surface.isValid() || !context.create() || !context.makeCurrent(&surface))
        return QString();
    const QString renderer = query(&context);
    context.doneCurrent();
    return renderer;
}

void OnScreenImageGenerator::installChoice(RendererQuery query)
{
    // The query runs when the factory is called, not at installation, and the lambda keeps its own
    // copy of it.
    ImageGenerator::setFactory([query]() -> ImageGenerator* {
        const QString renderer = query ? query() : openGLRenderer();
        if (renderer.contains(QLatin1String("Gallium")))
            return new OnScreenImageGenerator;
        return new OffScreenImageGenerator;
    });
}

} // namespace clv
