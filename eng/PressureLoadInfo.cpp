/*
 * Answers the naming questions for the pressure kind: the type name is a fixed literal, while the
 * shape name goes through translation.
 */
#include "eng/PressureLoadInfo.h"

#include <QCoreApplication>

namespace eng {

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(PressureLoadInfo, LoadInfo)

QString PressureLoadInfo::loadTypeName() const
{
    return QStringLiteral("Pressure Load");
}

QString PressureLoadInfo::shapeName() const
{
    return QCoreApplication::translate("eng::PressureLoadInfo", "Pressure");
}

} // namespace eng
