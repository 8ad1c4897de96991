/*
 * Draws a private copy of a scene through Coin's scene manager inside a Qt OpenGL widget.
 * setSceneGraph supplies the copy, Qt's initialise, resize and paint callbacks drive the manager,
 * and imageBounds uses the same copy and viewport.
 */
#include "clv/viewer/PopupViewerWidget.h"

#include "clvimage/ImageGenerator.h"

#include <Inventor/SoDB.h>
#include <Inventor/SoSceneManager.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/elements/SoGLCacheContextElement.h>
#include <Inventor/nodes/SoCamera.h>
#include <Inventor/nodes/SoNode.h>

#include <QSurfaceFormat>

namespace clv {

PopupViewerWidget::PopupViewerWidget(QWidget* parent) : QOpenGLWidget(parent)
{
    SoDB::init();
    QSurfaceFormat surface = format();
    surface.setSamples(4);
    // The sample count must be requested before the widget's context is created.
    setFormat(surface);
    sceneManager_ = new SoSceneManager;
}

PopupViewerWidget::~PopupViewerWidget()
{
    delete sceneManager_;
    if (copy_)
        copy_->unref();
}

void PopupViewerWidget::setSceneGraph(SoNode* root)
{
    SoNode* copy = root ? root->copy(false) : nullptr;
    // A fresh copy has a reference count of zero; this reference keeps it alive for as long as
    // copy_ points to it.
    if (copy)
        copy->ref();
    sceneManager_->setSceneGraph(copy);
    // The old copy is released only after the manager has switched to the new one.
    if (copy_)
        copy_->unref();
    copy_ = copy;
    sceneManager_->setBackgroundColor(SbColor(1.0f, 1.0f, 1.0f));
}

SoNode* PopupViewerWidget::sceneGraph() const
{
    return copy_;
}

void PopupViewerWidget::imageBounds(QPointF& topLeft, QPointF& bottomRight) const
{
    SoCamera* camera = nullptr;
    if (copy_) {
        SoSearchAction search;
        search.setType(SoCamera::getClassTypeId());
        search.setInterest(SoSearchAction::FIRST);
        search.apply(copy_);
        // The path belongs to the search action, but the camera belongs to copy_ and so outlives
        // this block. Without a scene or a camera, null is passed on.
        if (SoPath* path = search.getPath())
            camera = static_cast<SoCamera*>(path->getTail());
    }
    ImageGenerator::computeImageBounds(topLeft, bottomRight, camera, sceneManager_->getViewportRegion(), copy_);
}

void PopupViewerWidget::initializeGL()
{
    initializeOpenGLFunctions();
    glEnable(GL_DEPTH_TEST);
    // A cache context of its own keeps Coin from reusing display lists or textures made for
    // another OpenGL context.
    cacheContext_ = SoGLCacheContextElement::getUniqueCacheContext();
    sceneManager_->getGLRenderAction()->setCacheContext(cacheContext_);
}

void PopupViewerWidget::resizeGL(int width, int height)
{
    // Qt passes logical sizes while Coin needs device pixels: a width of 300 at ratio 1.5 becomes
    // 450.
    const qreal ratio = devicePixelRatioF();
    sceneManager_->setWindowSize(SbVec2s(short(width * ratio), short(height * ratio)));
    sceneManager_->setSize(SbVec2s(short(width * ratio), short(height * ratio)));
}

void PopupViewerWidget::paintGL()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glClear(GL_DEPTH_BUFFER_BIT);
    sceneManager_->getGLRenderAction()->setTransparencyType(SoGLRenderAction::SCREEN_DOOR);
    sceneManager_->render(true, true);
}

} // namespace clv
