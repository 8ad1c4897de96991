/*
 * Deletes the shapes still held when the list dies, and keeps one text list for the process.
 */
#include "dxf/EntityList.h"

#include "geometry/IntersectShape.h"

namespace dxf {

EntityList::~EntityList()
{
    qDeleteAll(shapes_);
}

void EntityList::remove(geometry::IntersectShape* shape)
{
    if (shapes_.removeAll(shape) > 0)
        delete shape;
}

QStringList& dxfTexts()
{
    static QStringList texts;
    return texts;
}

} // namespace dxf
