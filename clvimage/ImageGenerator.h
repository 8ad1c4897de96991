#pragma once

#include <Inventor/SbColor.h>
#include <Inventor/SbLinear.h>
#include <Inventor/SbViewportRegion.h>

#include <QImage>
#include <QPointF>

#include <functional>

class SoCamera;
class SoDirectionalLight;
class SoGroup;
class SoNode;
class SoOrthographicCamera;
class SoSeparator;

namespace so {
class Base;
}

namespace clv {

// The process-wide maker of pictures of a scene drawn without the screen: a
// small scene of its own (camera, headlight, the scene to draw) rendered at a
// given size into a QImage. Every caller sets the scene, colour, size, camera
// and view-all flag it needs before render: they stay as the last caller left
// them.
class ImageGenerator {
public:
    using Factory = std::function<ImageGenerator*()>;

    ImageGenerator();
    ImageGenerator(const ImageGenerator&) = delete;
    ImageGenerator& operator=(const ImageGenerator&) = delete;
    virtual ~ImageGenerator();

    // The generator, made on first request: the installed factory's, else
    // the off-screen one.
    static ImageGenerator* instance();
    // The window installs the choice that looks at the OpenGL renderer.
    static void setFactory(Factory factory);
    // Deletes the generator; the next request makes a new one.
    static void destroyInstance();

    virtual void setBackgroundColor(const SbColor& color) = 0;
    // The pixel rectangle the scene covers in the last image, clamped to it.
    virtual void imageBounds(QPointF& topLeft, QPointF& bottomRight) = 0;
    // A null image when nothing could be drawn (no OpenGL context).
    virtual QImage render(bool withAlpha = false, bool skip = false) = 0;
    virtual bool isOffScreen() const = 0;

    // Replaces the scene under the generator's root; null leaves none.
    void setSceneGraph(SoNode* scene);
    // The scene object's root, when it is drawn with Coin.
    void setSceneObject(so::Base* scene);
    SoNode* sceneGraph() const { return scene_; }
    void setSize(double width, double height);
    void setViewAll(bool viewAll) { viewAll_ = viewAll; }
    SoOrthographicCamera* camera() const { return camera_; }
    SbViewportRegion viewportRegion() const;
    // The camera's orientation applied to (0, 0, -1).
    SbVec3f viewDirection() const;

    // Every pixel of a 32-bit ARGB image that is not fully transparent
    // becomes opaque; other formats are left alone.
    static void makeOpaque(QImage& image);
    // The pixel rectangle the node's bounding box covers in an image of the
    // viewport's size seen through the camera, clamped to the image.
    static void computeImageBounds(QPointF& topLeft, QPointF& bottomRight, SoCamera* camera,
                                   const SbViewportRegion& viewport, SoNode* node);

protected:
    // View-all (when set and a scene exists) and the headlight, for the viewport.
    void prepareCamera(const SbViewportRegion& viewport);
    // The rectangle the root's bounding box covers in the viewport, in pixels.
    void computeImageBounds(QPointF& topLeft, QPointF& bottomRight, const SbViewportRegion& viewport) const;
    SoSeparator* root() const { return root_; }

private:
    SoSeparator* root_;
    SoNode* scene_ = nullptr;
    SoOrthographicCamera* camera_;
    SoDirectionalLight* light_;
    bool viewAll_ = true;
    double width_ = 100.0;
    double height_ = 100.0;
};

} // namespace clv
