/*
 * Gives the line kind of load definition its untranslated type name and its translated shape name.
 */
#include "eng/LineLoadInfo.h"

#include <QCoreApplication>

namespace eng {

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(LineLoadInfo, LoadInfo)

QString LineLoadInfo::loadTypeName() const
{
    return QStringLiteral("Line Load");
}

QString LineLoadInfo::shapeName() const
{
    return QCoreApplication::translate("eng::LineLoadInfo", "Line");
}

} // namespace eng
