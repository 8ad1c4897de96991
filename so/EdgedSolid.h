/*
 * Keeps the Coin nodes of a solid whose faces and edges come from the same face set. A derived
 * class calls buildNodes() once with its index list and setPoints() whenever its corners move; the
 * faces refer to the points by position, so the two must agree in order. buildNodes() has to come
 * before showEdges(), which appends to the same separator: a face set ahead of the coordinates
 * would not see them.
 */
#pragma once

#include "geometry/Point.h"
#include "kernel/Settings.h"
#include "so/Drawn.h"

#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoSeparator.h>

#include <cmath>
#include <vector>

namespace so {

// A solid drawn as one face set over its coordinates, filled in the shape's
// colour, and while its edges are shown once more as lines in the edge
// colour. I is Facet (slabs) or Shape (solids of their own).
template <class I>
class EdgedSolid : public Drawn<I> {
public:
    explicit EdgedSolid(clf::Object* object) : Drawn<I>(object)
    {
        separator_ = new SoSeparator;
        // These references keep the nodes alive while they are outside the scene, as the edge
        // style is whenever the edges are hidden.
        separator_->ref();
        this->addNode(separator_);
        edgeStyle_ = new SoDrawStyle;
        edgeStyle_->ref();
        edgeStyle_->style = SoDrawStyle::LINES;
        edgeStyle_->lineWidth = static_cast<float>(settings().lineWidth());
        edgeStyle_->pointSize = static_cast<float>(settings().pointSize());
        faceSet_ = new SoIndexedFaceSet;
        faceSet_->ref();
        this->markPickable(faceSet_);
        // From buildNodes() on, the separator's reference holds this node.
        coordinates_ = new SoCoordinate3;
        coordinates_->point.setNum(0);
    }
    EdgedSolid(const EdgedSolid&) = delete;
    EdgedSolid& operator=(const EdgedSolid&) = delete;
    ~EdgedSolid() override
    {
        separator_->removeAllChildren();
        this->removeNode(separator_);
        separator_->unref();
        edgeStyle_->unref();
        faceSet_->unref();
    }

    void showEdges() override
    {
        if (edgesShown_)
            return;
        // Coin applies style and colour to the nodes that follow, so the first face set stays
        // filled and the second one is drawn as lines.
        separator_->addChild(edgeStyle_);
        separator_->addChild(this->edgeColorNode());
        separator_->addChild(faceSet_);
        edgesShown_ = true;
    }
    void hideEdges() override
    {
        if (!edgesShown_)
            return;
        separator_->removeChild(edgeStyle_);
        separator_->removeChild(this->edgeColorNode());
        // The face set is in the separator twice; the last child is the one that drew the edges.
        separator_->removeChild(separator_->getNumChildren() - 1);
        edgesShown_ = false;
    }
    bool edgesShown() const { return edgesShown_; }

    SoSeparator* separator() const { return separator_; }
    SoIndexedFaceSet* faceSet() const { return faceSet_; }
    SoCoordinate3* coordinates() const { return coordinates_; }
    SoDrawStyle* edgeStyle() const { return edgeStyle_; }
    std::vector<geometry::Point> drawnPoints() const
    {
        // Read back from the node, so the values are the model's rounded to float.
        std::vector<geometry::Point> points;
        for (int i = 0; i < coordinates_->point.getNum(); ++i) {
            const SbVec3f& p = coordinates_->point[i];
            points.emplace_back(p[0], p[1], p[2]);
        }
        return points;
    }

protected:
    // The coordinates and the face set, once.
    void buildNodes(const std::vector<int32_t>& faces)
    {
        setFaces(faces);
        separator_->addChild(coordinates_);
        separator_->addChild(faceSet_);
        this->setBuilt();
    }
    void setFaces(const std::vector<int32_t>& faces)
    {
        // Cuts the field to length first, as setValues() would leave the end of a longer list in
        // place.
        faceSet_->coordIndex.setNum(static_cast<int>(faces.size()));
        faceSet_->coordIndex.setValues(0, static_cast<int>(faces.size()), faces.data());
    }
    void setPoints(const std::vector<geometry::Point>& points)
    {
        // Drops surplus points of a longer earlier list before the rest are overwritten.
        coordinates_->point.setNum(static_cast<int>(points.size()));
        for (std::size_t i = 0; i < points.size(); ++i)
            coordinates_->point.set1Value(static_cast<int>(i), static_cast<float>(points[i].x()),
                                          static_cast<float>(points[i].y()), static_cast<float>(points[i].z()));
    }

    static const std::vector<int32_t>& boxFaces()
    {
        // Corners 0 to 3 form one ring and 4 to 7 the opposite one, with i + 4 facing i.
        // Neighbouring faces run along their common edge in opposite directions, so all six are
        // wound alike.
        static const std::vector<int32_t> faces{1, 2, 6, 5, -1, 1, 5, 4, 0, -1, 0, 4, 7, 3, -1, 7, 6, 2, 3, -1,
                                                3, 2, 1, 0, -1, 4, 5, 6, 7, -1};
        return faces;
    }
    static const std::vector<int32_t>& prismFaces()
    {
        // Two triangles, 0 1 2 and 3 4 5, with i + 3 facing i, joined by three quadrilaterals.
        static const std::vector<int32_t> faces{0, 3, 5, 2, -1, 1, 2, 5, 4, -1, 0, 1, 4, 3, -1, 0, 2, 1, -1,
                                                3, 4, 5, -1};
        return faces;
    }
    static const std::vector<int32_t>& lineFaces()
    {
        // A single quadrilateral over four points.
        static const std::vector<int32_t> faces{0, 1, 2, 3, -1};
        return faces;
    }

private:
    SoSeparator* separator_;
    SoDrawStyle* edgeStyle_;
    SoIndexedFaceSet* faceSet_;
    SoCoordinate3* coordinates_;
    bool edgesShown_ = false;
};

// The drawn thickness of a slab: the thickness times its factor, 0 when it
// is not a number.
inline double slabThickness(const Facet& facet)
{
    const double t = facet.thickness() * facet.thicknessFactor();
    // An infinite product gives 0 as well.
    return std::isfinite(t) ? t : 0.0;
}

} // namespace so
