#include "dxf/EntityList.h"

#include "geometry/IntersectShape.h"

namespace dxf {

EntityList::~EntityList()
{
    qDeleteAll(shapes_);
}

QStringList& dxfTexts()
{
    static QStringList texts;
    return texts;
}

} // namespace dxf
