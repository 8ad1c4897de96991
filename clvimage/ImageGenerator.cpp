/*
 * Keeps a small Coin scene, made of a camera, a light and one exchangeable scene node, for
 * subclasses to render into images. instance() creates the single generator on demand, from the
 * installed factory or as an OffScreenImageGenerator. Callers set scene and size; a subclass can
 * then use viewportRegion(), prepareCamera() and computeImageBounds() to frame the scene and
 * measure where it lands in the picture.
 */
#include "clvimage/ImageGenerator.h"

#include "clvimage/OffScreenImageGenerator.h"
#include "kernelObj/scene/Base.h"

#include <Inventor/SbBox3f.h>
#include <Inventor/SbViewVolume.h>
#include <Inventor/SoDB.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/nodes/SoGroup.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoSeparator.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace clv {

namespace {

// A static inside a function is initialised on first use, whatever the order of start-up; the
// reference lets callers assign to it.
ImageGenerator*& theInstance()
{
    static ImageGenerator* generator = nullptr;
    return generator;
}

ImageGenerator::Factory& theFactory()
{
    static ImageGenerator::Factory factory;
    return factory;
}

// 0.5 gives 1 and 20000 gives 16384, which still fits the short that viewportRegion() casts to.
int pixels(double size)
{
    // Sizes that are not numbers or out of range draw nothing rather than overflow.
    if (!std::isfinite(size) || size < 1.0)
        return 1;
    return static_cast<int>(std::min(size, 16384.0));
}

} // namespace

ImageGenerator::ImageGenerator()
{
    // Coin must be initialised before any node is created.
    SoDB::init();
    root_ = new SoSeparator;
    // The generator's own reference keeps the root alive when others ref and unref it. Camera and
    // light are added first because Coin traverses children in order and they affect only what
    // follows.
    root_->ref();
    camera_ = new SoOrthographicCamera;
    light_ = new SoDirectionalLight;
    root_->addChild(camera_);
    root_->addChild(light_);
}

ImageGenerator::~ImageGenerator()
{
    root_->unref();
    if (theInstance() == this)
        theInstance() = nullptr;
}

ImageGenerator* ImageGenerator::instance()
{
    if (!theInstance()) {
        // A factory may return null, which leads to the off-screen generator. One installed after
        // this point has no effect until destroyInstance().
        ImageGenerator* made = theFactory() ? theFactory()() : nullptr;
        theInstance() = made ? made : new OffScreenImageGenerator;
    }
    return theInstance();
}

void ImageGenerator::setFactory(Factory factory)
{
    theFactory() = std::move(factory);
}

void ImageGenerator::destroyInstance()
{
    delete theInstance();
    theInstance() = nullptr;
}

void ImageGenerator::setSceneGraph(SoNode* scene)
{
    // Removing the old scene gives up the root's reference, so a caller who still needs that node
    // must hold its own.
    if (scene_)
        root_->removeChild(scene_);
    scene_ = scene;
    if (scene_)
        root_->addChild(scene_);
}

void ImageGenerator::setSceneObject(so::Base* scene)
{
    setSceneGraph(scene ? scene->rootNode() : nullptr);
}

void ImageGenerator::setSize(double width, double height)
{
    width_ = width;
    height_ = height;
}

SbViewportRegion ImageGenerator::viewportRegion() const
{
    return SbViewportRegion(static_cast<short>(pixels(width_)), static_cast<short>(pixels(height_)));
}

SbVec3f ImageGenerator::viewDirection() const
{
    SbVec3f direction;
    camera_->orientation.getValue().multVec(SbVec3f(0.0f, 0.0f, -1.0f), direction);
    return direction;
}

void ImageGenerator::prepareCamera(const SbViewportRegion& viewport)
{
    if (viewAll_ && scene_)
        camera_->viewAll(root_, viewport, 1.0f);
    // Pointing the light along the view makes it a headlight.
    light_->direction = viewDirection();
}

void ImageGenerator::makeOpaque(QImage& image)
{
    if (image.format() != QImage::Format_ARGB32)
        return;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // 0x40102030 becomes 0xFF102030, while 0x00102030 is left as it is.
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 0)
                line[x] |= 0xFF000000u;
    }
}

void ImageGenerator::computeImageBounds(QPointF& topLeft, QPointF& bottomRight, const SbViewportRegion& viewport) const
{
    computeImageBounds(topLeft, bottomRight, camera_, viewport, root_);
}

// Projects the eight corners of the bounding box and takes their extremes. With no node, no camera
// or an empty box, the result is an inverted rectangle, its left edge beyond its right.
void ImageGenerator::computeImageBounds(QPointF& topLeft, QPointF& bottomRight, SoCamera* camera,
                                        const SbViewportRegion& viewport, SoNode* node)
{
    const SbVec2s size = viewport.getWindowSize();
    const float w = size[0];
    const float h = size[1];
    float minX = FLT_MAX, minY = FLT_MAX, maxX = -FLT_MAX, maxY = -FLT_MAX;
    SbBox3f box;
    if (node) {
        SoGetBoundingBoxAction boxAction(viewport);
        boxAction.apply(node);
        box = boxAction.getBoundingBox();
    }
    if (camera && !box.isEmpty()) {
        const float aspect = viewport.getViewportAspectRatio();
        SbViewVolume volume = camera->getViewVolume(aspect);
        // Coin widens the view in the same way for an upright viewport: 100 x 200 has aspect 0.5,
        // so the volume doubles.
        if (aspect < 1.0f)
            volume.scale(1.0f / aspect);
        const SbVec3f& lo = box.getMin();
        const SbVec3f& hi = box.getMax();
        for (int corner = 0; corner < 8; ++corner) {
            // Each bit of the number picks low or high on one axis: corner 5 (binary 101) is high
            // x, low y, high z.
            const SbVec3f p((corner & 1) ? hi[0] : lo[0], (corner & 2) ? hi[1] : lo[1], (corner & 4) ? hi[2] : lo[2]);
            SbVec3f screen;
            volume.projectToScreen(p, screen);
            const float px = w * screen[0];
            // Screen y runs upwards from 0 to 1 but image rows run downwards: 0.25 at height 200
            // gives 150.
            const float py = (1.0f - screen[1]) * h;
            minX = std::min(minX, px);
            minY = std::min(minY, py);
            maxX = std::max(maxX, px);
            maxY = std::max(maxY, py);
        }
    }
    topLeft = QPointF(std::max(0.0f, minX), std::max(0.0f, minY));
    bottomRight = QPointF(std::min(w, maxX), std::min(h, maxY));
}

} // namespace clv
