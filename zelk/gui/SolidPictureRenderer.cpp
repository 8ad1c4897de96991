/*
 * Draws a solid in plan and reports where each of its vertices landed in the picture. The vertices
 * are checked first, then built into a temporary Coin scene that the shared off-screen generator
 * renders, and the camera of that rendering gives the positions. If this yields no image, the
 * outline renderer produces both the picture and the positions.
 */
#include "zelk/gui/SolidPictureRenderer.h"

#include "clfbase/Color.h"
#include "clvimage/ImageGenerator.h"
#include "dlo/OutlineRenderer.h"
#include "dlo/Solid.h"
#include "shape/Point.h"

#include <Inventor/SbViewVolume.h>
#include <Inventor/SoDB.h>
#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoFaceSet.h>
#include <Inventor/nodes/SoLightModel.h>
#include <Inventor/nodes/SoLineSet.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoShapeHints.h>

#include <cmath>

namespace zelk {

namespace {

// The solid's plan: its face in its first colour, its edges in black.
SoSeparator* planScene(const dlo::Solid& solid, int count)
{
    auto* scene = new SoSeparator;
    auto* light = new SoLightModel;
    // Base colour lighting shows the fill exactly as set, without shading from lights.
    light->model = SoLightModel::BASE_COLOR;
    scene->addChild(light);
    auto* hints = new SoShapeHints;
    // Coin takes faces as convex unless told otherwise; an unknown face type makes it split a
    // concave outline properly.
    hints->faceType = SoShapeHints::UNKNOWN_FACE_TYPE;
    scene->addChild(hints);
    auto* corners = new SoCoordinate3;
    for (int i = 0; i < count; ++i) {
        const clf::Point* vertex = solid.point(i);
        corners->point.set1Value(i, float(vertex->x()), float(vertex->y()), 0.0f);
    }
    // The first corner is repeated at the end to close the outline. A solid with 4 vertices has 5
    // coordinates: the face uses the first 4, the line set all 5.
    corners->point.set1Value(count, corners->point[0]);
    scene->addChild(corners);
    auto* fill = new SoBaseColor;
    fill->rgb.setValue(235.0f / 255.0f, 235.0f / 255.0f, 235.0f / 255.0f);
    // The colour accessors are not const, hence the cast; the colours are only read. The light
    // grey set above remains when the solid has no colour or its first entry is null.
    dlo::Solid& colours = const_cast<dlo::Solid&>(solid);
    if (colours.colorCount(0) > 0)
        if (const clf::Color* first = colours.colorsBegin(0).front())
            fill->rgb.setValue(first->red() / 255.0f, first->green() / 255.0f, first->blue() / 255.0f);
    scene->addChild(fill);
    auto* face = new SoFaceSet;
    face->numVertices.setValue(count);
    scene->addChild(face);
    // The edges just above the face.
    auto* edges = new SoSeparator;
    auto* black = new SoBaseColor;
    black->rgb.setValue(0.0f, 0.0f, 0.0f);
    edges->addChild(black);
    auto* style = new SoDrawStyle;
    style->lineWidth = 1.0f;
    edges->addChild(style);
    auto* outline = new SoLineSet;
    outline->numVertices.setValue(count + 1);
    edges->addChild(outline);
    scene->addChild(edges);
    return scene;
}

} // namespace

QImage SolidPictureRenderer::render(const dlo::Solid& solid, int width, int height, std::vector<QPointF>& positions)
{
    positions.clear();
    const int count = solid.numPoints();
    // Fewer than three vertices enclose no area, and a null or non-finite vertex would spoil the
    // camera fit, so such input gives a null image and leaves positions empty.
    bool finite = count >= 3 && width > 0 && height > 0;
    for (int i = 0; finite && i < count; ++i) {
        const clf::Point* vertex = solid.point(i);
        finite = vertex && std::isfinite(vertex->x()) && std::isfinite(vertex->y());
    }
    if (!finite)
        return QImage();
    // A run that never started Coin has no scene to draw with.
    clv::ImageGenerator* generator = SoDB::isInitialized() ? clv::ImageGenerator::instance() : nullptr;
    QImage image;
    if (generator && generator->isOffScreen()) {
        SoSeparator* scene = planScene(solid, count);
        // A new Coin node starts with a reference count of zero. This reference keeps the scene
        // alive while the generator takes it and lets it go, until the unref below frees it.
        scene->ref();
        generator->setSceneGraph(scene);
        generator->setSize(width, height);
        generator->setBackgroundColor(SbColor(1.0f, 1.0f, 1.0f));
        generator->camera()->orientation.setValue(SbRotation::identity());
        generator->setViewAll(true);
        image = generator->render();
        if (!image.isNull()) {
            // Where each vertex was drawn, from the camera the picture was taken with.
            const SbViewVolume volume = generator->camera()->getViewVolume(float(width) / float(height));
            for (int i = 0; i < count; ++i) {
                const clf::Point* vertex = solid.point(i);
                SbVec3f screen;
                // The result is a fraction of the view, not a pixel: a vertex at the centre gives
                // (0.5, 0.5), and y grows upwards from the bottom edge.
                volume.projectToScreen(SbVec3f(float(vertex->x()), float(vertex->y()), 0.0f), screen);
                positions.emplace_back(screen[0], screen[1]);
            }
        }
        // The generator is shared, so it must let go of this scene before the last reference is
        // dropped.
        generator->setSceneGraph(nullptr);
        scene->unref();
    }
    if (!image.isNull())
        return image;
    // No OpenGL context (a run without a display): the outline drawn by hand.
    dlo::OutlineRenderer outline;
    // No positions have been added at this point, because the loop above runs only for an image
    // that is returned.
    return outline.render(solid, width, height, positions);
}

} // namespace zelk
