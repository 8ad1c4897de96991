#pragma once

#include <QList>
#include <QStringList>

namespace geometry {
class IntersectShape;
}

namespace dxf {

// What a DXF read hands to the conversion: the point and line shapes of the
// drawing in file order (owned, released with the list) and the $INSUNITS
// code in force at the end of the read.
class EntityList
{
public:
    EntityList() = default;
    EntityList(const EntityList&) = delete;
    EntityList& operator=(const EntityList&) = delete;
    ~EntityList();

    void append(geometry::IntersectShape* shape) { shapes_.append(shape); }
    const QList<geometry::IntersectShape*>& shapes() const { return shapes_; }
    // Takes every occurrence of the shape out of the list and deletes it.
    void remove(geometry::IntersectShape* shape);
    int unitsCode() const { return unitsCode_; }
    void setUnitsCode(int code) { unitsCode_ = code; }

private:
    QList<geometry::IntersectShape*> shapes_;
    int unitsCode_ = 0;
};

// The TEXT strings of every drawing read since the program started.
QStringList& dxfTexts();

} // namespace dxf
