#pragma once

#include "clfbase/BoundingBox.h"

#include <QString>
#include <QStringList>

namespace geometry {

// What every intersection shape of a DXF import carries: the layer it came
// from and the two switches its name can hold. A layer name is split at
// "__"; a token "DISABLE_2D" (any case) takes the shape out of the plan
// geometry, "NO_INTERSECT" out of the intersection search; those tokens are
// dropped from the list.
class IntersectShape
{
public:
    IntersectShape() = default;
    virtual ~IntersectShape();

    virtual void setIntersects(bool on) { intersects_ = on; }
    virtual bool intersects() const { return intersects_; }
    virtual void set2D(bool on) { twoD_ = on; }
    virtual bool is2D() const { return twoD_; }
    // The shape's extent, from the empty box.
    virtual clf::BoundingBox boundingBox() const = 0;
    // Moves the shape by (dx, dy, 0), then scales it about the origin.
    virtual void moveAndScale(double dx, double dy, double factor) = 0;

    void setLayer(const QString& name);
    // The name alone: tokens and switches stay.
    void setLayerText(const QString& name) { layer_ = name; }
    const QString& layer() const { return layer_; }
    QStringList layerTokens() const { return layerTokens_; }
    // 0 plain, 1 point, 2 line.
    int kind() const { return kind_; }
    int index() const { return index_; }
    void setIndex(int index) { index_ = index; }

protected:
    explicit IntersectShape(int kind, bool intersects) : intersects_(intersects), kind_(kind) {}

private:
    bool intersects_ = false;
    int index_ = 0;
    QString layer_ = QStringLiteral("0");
    bool twoD_ = true;
    QStringList layerTokens_;
    int kind_ = 0;
};

} // namespace geometry
