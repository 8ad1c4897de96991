/*
 * Draws a facet as a textured face with optional outline edges. build() makes the nodes once, and
 * update() writes the vertices into one vertex property that the face set and the edge line set
 * both index, then renews the texture and any shown edges. The texture carries the model's
 * colours, so highlight() has to empty it and unhighlight() paints it again. build() and update()
 * call each other, and the built flag, set first in build(), ends that circle. Live polygons are
 * kept in a list that the constructor and destructor maintain.
 */
#include "so/Polygon.h"

#include "clvimage/ImageGenerator.h"
#include "kernelObj/KernelHooks.h"
#include "shape/Facet.h"
#include "shape/Point.h"
#include "so/TextureSize.h"

#include <Inventor/SbViewVolume.h>
#include <Inventor/nodes/SoComplexity.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoIndexedLineSet.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoShapeHints.h>
#include <Inventor/nodes/SoTexture2.h>
#include <Inventor/nodes/SoVertexProperty.h>

#include <algorithm>
#include <cmath>

namespace so {

bool Polygon::drawThick = false;

namespace {

// The list is made at the first call, so it is ready even for a polygon made during static
// initialisation.
std::vector<Polygon*>& allPolygons()
{
    static std::vector<Polygon*> list;
    return list;
}

} // namespace

const std::vector<Polygon*>& Polygon::instances()
{
    return allPolygons();
}

Polygon::Polygon(clf::Facet* polygon) : Drawn<Facet>(polygon)
{
    polygonSeparator_ = new SoSeparator;
    addNode(polygonSeparator_);
    allPolygons().push_back(this);
    edgeDrawStyle_ = new SoDrawStyle;
    edgeDrawStyle_->lineWidth = 5.0f;
    setName("solid");
    clf::Settings& values = settings();
    // Set before build(), whose update() reads the thickness when prisms are drawn.
    Facet::setThickness(values.solidThickness());
    applyColor();
    build();
    if (!values.viewFacets())
        hide();
    init();
}

Polygon::~Polygon()
{
    std::vector<Polygon*>& list = allPolygons();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    polygonSeparator_->removeAllChildren();
    if (edgeSeparator_) {
        edgeSeparator_->removeAllChildren();
        edgeSeparator_->unref();
    } else {
        // Never built: the edge draw style has no parent to free it.
        edgeDrawStyle_->ref();
        edgeDrawStyle_->unref();
    }
    // This object holds no reference of its own on the separator, so nothing may use it after this
    // call.
    removeNode(polygonSeparator_);
}

clf::Facet* Polygon::polygon() const
{
    return static_cast<clf::Facet*>(object());
}

void Polygon::setEdgeWidth(float width)
{
    edgeDrawStyle_->lineWidth = width;
}

float Polygon::edgeWidth() const
{
    return edgeDrawStyle_->lineWidth.getValue();
}

bool Polygon::allPointsDefined() const
{
    clf::Facet* model = polygon();
    if (!model)
        return false;
    // A facet with no vertices passes this loop and counts as defined; update() tests the number
    // of points separately.
    for (int i = 0; i < model->numPoints(); ++i)
        if (!model->point(i))
            return false;
    return true;
}

void Polygon::build()
{
    if (isBuilt())
        return;
    // Set before the call of update() below, which would otherwise call build() again.
    setBuilt();
    vertexProperty_ = new SoVertexProperty;
    vertexProperty_->materialBinding = SoVertexProperty::PER_VERTEX_INDEXED;
    complexity_ = new SoComplexity;
    complexity_->textureQuality = 0.1f;
    texture_ = new SoTexture2;
    texture_->model = SoTexture2::DECAL;
    texture_->wrapS = SoTexture2::REPEAT;
    texture_->wrapT = SoTexture2::REPEAT;
    shapeHints_ = new SoShapeHints;
    shapeHints_->vertexOrdering = SoShapeHints::COUNTERCLOCKWISE;
    // With an unknown face type Inventor allows for concave faces and tessellates them; declared
    // convex, an L-shaped facet could be filled wrongly.
    shapeHints_->faceType = SoShapeHints::UNKNOWN_FACE_TYPE;
    polygonSeparator_->addChild(complexity_);
    polygonSeparator_->addChild(texture_);
    polygonSeparator_->addChild(shapeHints_);
    faceSet_ = new SoIndexedFaceSet;
    markPickable(faceSet_);
    faceSet_->vertexProperty = vertexProperty_;
    polygonSeparator_->addChild(faceSet_);

    edgeSeparator_ = new SoSeparator;
    // showEdges() and hideEdges() move this separator in and out of the scene; without a reference
    // of our own, removing it would free it together with the line set.
    edgeSeparator_->ref();
    edgeLineSet_ = new SoIndexedLineSet;
    markPickable(edgeLineSet_);
    edgeSeparator_->addChild(edgeDrawStyle_);
    edgeSeparator_->addChild(edgeColorNode());
    edgeSeparator_->addChild(edgeLineSet_);
    edgeLineSet_->vertexProperty = vertexProperty_;
    update();
}

void Polygon::update()
{
    if (clf::kernelHooks().isReadingFile())
        return;
    if (!isBuilt())
        build();
    clf::Facet* model = polygon();
    // Leaves the last drawing as it is when the model is missing or incomplete.
    if (!model || !allPointsDefined() || model->numPoints() == 0)
        return;
    const int n = model->numPoints();
    std::vector<geometry::Point> vertices;
    std::vector<int32_t> indices;
    for (int i = 0; i < n; ++i) {
        const clf::Point* p = model->point(i);
        vertices.emplace_back(p->x(), p->y(), p->z());
    }
    for (int i = 0; i < n; ++i)
        indices.push_back(i);
    indices.push_back(-1);
    if (drawThick) {
        geometry::Vector normal;
        model->normal(normal);
        if (normal.length() > 0.0)
            normal.normalize();
        double thick = thickness();
        if (!std::isfinite(thick))
            thick = 0.0;
        const geometry::Vector offset = normal * (thick * 0.5 * thicknessFactor());
        for (int i = 0; i < n; ++i) {
            // A copy is needed, since vertices[i] is overwritten before its twin is made. The twin
            // of i lands at n + i: with 4 vertices and an offset of 0.1, vertices 0 to 3 move up
            // by 0.1 and 4 to 7 lie 0.1 below the facet.
            const geometry::Point p = vertices[i];
            vertices[i] = p + offset;
            vertices.push_back(p - offset);
        }
        for (int i = 0; i < n; ++i) {
            // Joins the two faces by one quad per side, the last one wrapping round. For n = 4,
            // side 0 is 0, 4, 5, 1 and side 3 is 3, 7, 4, 0; the -1 ends a face.
            const int j = (i + 1) % n;
            indices.insert(indices.end(), {i, n + i, n + j, j, -1});
        }
        for (int i = n; i < 2 * n; ++i)
            indices.push_back(i);
        indices.push_back(-1);
    }
    // setValues() does not shorten a field. Going from a four-sided prism with 30 indices to a
    // flat face with 5 would otherwise leave 25 old ones behind.
    faceSet_->coordIndex.setNum(0);
    faceSet_->coordIndex.setValues(0, static_cast<int>(indices.size()), indices.data());
    vertexProperty_->vertex.setNum(static_cast<int>(vertices.size()));
    for (std::size_t i = 0; i < vertices.size(); ++i)
        vertexProperty_->vertex.set1Value(static_cast<int>(i), static_cast<float>(vertices[i].x()),
                                          static_cast<float>(vertices[i].y()),
                                          static_cast<float>(vertices[i].z()));
    updateTexture();
    if (edgesShown_) {
        // The edge indices depend on the vertex count and on flat or prism, so shown edges are
        // made anew; showEdges() alone would return at once.
        hideEdges();
        showEdges();
    }
}

void Polygon::setColor(int& red, int& green, int& blue, int& alpha, unsigned kinds)
{
    Facet::setColor(red, green, blue, alpha, kinds);
}

void Polygon::setColor(const clf::Color& color, unsigned kinds)
{
    Facet::setColor(color, kinds);
}

void Polygon::setColor(const unsigned& packed, unsigned kinds)
{
    Facet::setColor(packed, kinds);
    updateTexture();
}

void Polygon::highlight()
{
    // An empty image switches texturing off. The decal stripes would otherwise cover the colour of
    // the face itself.
    texture_->image.setValue(SbVec2s(0, 0), 0, nullptr);
    vertexProperty_->orderedRGBA.setNum(0);
    Facet::highlight();
}

void Polygon::unhighlight()
{
    // The base goes first because updateTexture() does nothing while the polygon is selected.
    Facet::unhighlight();
    clf::Facet* model = polygon();
    if (model && model->colorCount(0) > 0)
        updateTexture();
}

void Polygon::showEdges()
{
    if (edgesShown_)
        return;
    clf::Facet* model = polygon();
    const int n = model ? model->numPoints() : 0;
    // Set even when there are no vertices yet, so that a later update() with vertices draws the
    // edges.
    edgesShown_ = true;
    if (n == 0)
        return;
    std::vector<int32_t> indices;
    auto loop = [&indices](int first, int n) {
        // Writes separate two-point lines and closes the ring with the last one: for n = 4 these
        // are 0-1, 1-2, 2-3 and 3-0.
        for (int i = first; i < first + n - 1; ++i)
            indices.insert(indices.end(), {i, i + 1, -1});
        indices.insert(indices.end(), {first + n - 1, first, -1});
    };
    loop(0, n);
    // A prism is drawn when the vertices were made thick.
    if (vertexProperty_->vertex.getNum() == 2 * n) {
        // The vertex count is tested, not drawThick, because the flag may have changed since the
        // last update. A four-sided prism gets 4 more lines for the second ring and 4 from i to n
        // + i, 12 in all.
        loop(n, n);
        for (int i = 0; i < n; ++i)
            indices.insert(indices.end(), {i, n + i, -1});
    }
    edgeLineSet_->coordIndex.setValues(0, static_cast<int>(indices.size()), indices.data());
    // Position 1 lies after the complexity node and before the texture, so the stripes do not
    // apply to the lines. The separator in turn keeps line width and edge colour away from the
    // face.
    if (polygonSeparator_->findChild(edgeSeparator_) < 0)
        polygonSeparator_->insertChild(edgeSeparator_, 1);
}

void Polygon::hideEdges()
{
    if (!edgesShown_)
        return;
    edgeLineSet_->coordIndex.setNum(0);
    if (polygonSeparator_->findChild(edgeSeparator_) >= 0)
        polygonSeparator_->removeChild(edgeSeparator_);
    edgesShown_ = false;
}

SoNode* Polygon::selectionNode() const
{
    return faceSet_;
}

void Polygon::updateTexture()
{
    // The selected look must stay until unhighlight(), and a call before build() has no texture
    // node to fill.
    if (isSelected() || !texture_)
        return;
    clf::Facet* model = polygon();
    const int count = model ? model->colorCount(0) : 0;
    if (count == 0) {
        texture_->image.setValue(SbVec2s(0, 0), 0, nullptr);
        vertexProperty_->orderedRGBA.setNum(0);
        return;
    }
    const std::vector<clf::Color*>& colors = model->colorsBegin(0);
    const int side = textureSize(count);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(side * side * 4), 0);
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            // Shifting the colour by one per row makes the stripes diagonal: with 3 colours row 0
            // runs 0, 1, 2, 0 and row 1 runs 1, 2, 0, 1. A null colour is reported and its pixel
            // stays zero, that is, fully transparent.
            const clf::Color* color = colors[static_cast<std::size_t>((row + column) % count)];
            if (!color) {
                CLF_INTERNAL_ERROR(QStringLiteral("New NULL color is used!"));
                continue;
            }
            unsigned char* pixel = &pixels[static_cast<std::size_t>((row * side + column) * 4)];
            pixel[0] = static_cast<unsigned char>(color->red());
            pixel[1] = static_cast<unsigned char>(color->green());
            pixel[2] = static_cast<unsigned char>(color->blue());
            pixel[3] = static_cast<unsigned char>(color->alpha());
        }
    }
    texture_->image.setValue(SbVec2s(static_cast<short>(side), static_cast<short>(side)), 4, pixels.data());
}

QImage Polygon::textureImage(double width, double height, geometry::Point* vertices)
{
    clv::ImageGenerator* generator = clv::ImageGenerator::instance();
    generator->setBackgroundColor(SbColor(1.0f, 1.0f, 1.0f));
    generator->setSceneObject(this);
    generator->setSize(width, height);
    const QImage image = generator->render();
    clf::Facet* model = polygon();
    if (vertices && model) {
        const SbViewportRegion viewport = generator->viewportRegion();
        const SbViewVolume volume = generator->camera()->getViewVolume(viewport.getViewportAspectRatio());
        for (int i = 0; i < model->numPoints(); ++i) {
            const clf::Point* p = model->point(i);
            // A missing point keeps this default and comes back as (0, 0, 0), so the positions in
            // the array still match the facet's vertex numbers.
            SbVec3f screen(0.0f, 0.0f, 0.0f);
            if (p)
                volume.projectToScreen(SbVec3f(static_cast<float>(p->x()), static_cast<float>(p->y()),
                                               static_cast<float>(p->z())),
                                       screen);
            vertices[i] = geometry::Point(screen[0], screen[1], 0.0);
        }
    }
    // The generator keeps no reference to a scene that may go before it.
    generator->setSceneGraph(nullptr);
    return image;
}

void Polygon::setTextureModel(int model)
{
    texture_->model = model;
}

} // namespace so
