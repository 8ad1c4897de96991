/*
 * Answers the naming questions for the point kind: the type name is a fixed literal, while the
 * shape name goes through translation.
 */
#include "eng/PointLoadInfo.h"

#include <QCoreApplication>

namespace eng {

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(PointLoadInfo, LoadInfo)

QString PointLoadInfo::loadTypeName() const
{
    return QStringLiteral("Point Load");
}

QString PointLoadInfo::shapeName() const
{
    return QCoreApplication::translate("eng::PointLoadInfo", "Point");
}

} // namespace eng
