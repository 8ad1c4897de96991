#pragma once

#include "geometry/Point.h"
#include "so/Drawn.h"

#include <QImage>

#include <vector>

class SoComplexity;
class SoDrawStyle;
class SoIndexedFaceSet;
class SoIndexedLineSet;
class SoSeparator;
class SoShapeHints;
class SoTexture2;
class SoVertexProperty;

namespace clf {
class Facet;
}

namespace so {

// The scene object of a polygon facet (and of a mechanism's rigid solid): a
// filled face whose colour is a texture of one-pixel diagonal stripes of the
// model's colour list 0, flat or, while drawThick is set, a prism of the
// facet's thickness; optionally its outline edges.
class Polygon : public Drawn<Facet> {
public:
    // Texture models: the spotlight modulates, else the stripes replace the colour.
    static constexpr int modulate = 0x2100;
    static constexpr int decal = 0x2101;

    explicit Polygon(clf::Facet* polygon);
    ~Polygon() override;

    // Every live scene polygon, oldest first.
    static const std::vector<Polygon*>& instances();
    // Polygons updated while it is set are drawn as prisms.
    static bool drawThick;

    virtual clf::Facet* polygon() const;
    virtual void setEdgeWidth(float width);
    virtual float edgeWidth() const;
    // False without a model polygon or with a missing vertex.
    virtual bool allPointsDefined() const;

    void build() override;
    void update() override;
    void setColor(int& red, int& green, int& blue, int& alpha, unsigned kinds) override;
    void setColor(const clf::Color& color, unsigned kinds) override;
    void setColor(const unsigned& packed, unsigned kinds) override;
    void highlight() override;
    void unhighlight() override;
    void showEdges() override;
    void hideEdges() override;
    SoNode* selectionNode() const override;
    void updateTexture() override;
    // The polygon alone on white, rendered off-screen at the size; a null
    // image without an OpenGL context. With vertices given (room for every
    // vertex), each vertex's normalised screen position (x, y, 0).
    virtual QImage textureImage(double width, double height, geometry::Point* vertices);

    void setTextureModel(int model);
    bool edgesShown() const { return edgesShown_; }

    SoIndexedFaceSet* faceSet() const { return faceSet_; }
    SoIndexedLineSet* edgeLineSet() const { return edgeLineSet_; }
    SoTexture2* texture() const { return texture_; }
    SoVertexProperty* vertexProperty() const { return vertexProperty_; }
    SoSeparator* polygonSeparator() const { return polygonSeparator_; }
    SoSeparator* edgeSeparator() const { return edgeSeparator_; }

private:
    SoIndexedFaceSet* faceSet_ = nullptr;
    SoIndexedLineSet* edgeLineSet_ = nullptr;
    SoComplexity* complexity_ = nullptr;
    SoTexture2* texture_ = nullptr;
    SoVertexProperty* vertexProperty_ = nullptr;
    SoDrawStyle* edgeDrawStyle_;
    bool edgesShown_ = false;
    SoSeparator* polygonSeparator_;
    SoShapeHints* shapeHints_ = nullptr;
    SoSeparator* edgeSeparator_ = nullptr;
};

} // namespace so
