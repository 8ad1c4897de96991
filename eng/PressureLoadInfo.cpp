#include "eng/PressureLoadInfo.h"

#include <QCoreApplication>

namespace eng {

CLF_DEFINE_OBJECT_CLASS(PressureLoadInfo, LoadInfo)

namespace {

std::atomic<bool> pressureDefaultMade{false};

} // namespace

PressureLoadInfo::PressureLoadInfo(const QString& name) : LoadInfo(3, name)
{
    takeNewValue(roundedImperialValue);
}

PressureLoadInfo::PressureLoadInfo(clf::PrototypeTag tag) : LoadInfo(tag, 3) {}

PressureLoadInfo* PressureLoadInfo::defaultInstance()
{
    static PressureLoadInfo* instance = makeDefaultInstance<PressureLoadInfo>(pressureDefaultMade);
    return instance;
}

bool PressureLoadInfo::defaultInstanceMade()
{
    return pressureDefaultMade;
}

QString PressureLoadInfo::loadTypeName() const
{
    return QStringLiteral("Pressure Load");
}

QString PressureLoadInfo::shapeName() const
{
    return QCoreApplication::translate("eng::PressureLoadInfo", "Pressure");
}

QDomElement PressureLoadInfo::writeXml(QDomDocument& document, QDomElement element, bool useGivenElement)
{
    Q_UNUSED(useGivenElement)
    const QDomElement base = LoadInfo::writeXml(document, element, false);
    return level_.write(*this, document, base, classAttributes().xml, classRecord().enabled);
}

bool PressureLoadInfo::readXml(const QDomElement& start, bool reportUnrecognised)
{
    const QDomElement element = level_.read(start, classAttributes().xml, buildId());
    if (element.isNull())
        return false;
    const bool result = LoadInfo::readXml(element.firstChildElement(), reportUnrecognised);
    level_.readChildren(element);
    return result;
}

bool PressureLoadInfo::readAttributes()
{
    level_.apply(*this, classAttributes().xml);
    const bool result = LoadInfo::readAttributes();
    level_.readAttributesOfChildren();
    return result;
}

void PressureLoadInfo::applyPropertyOverrides()
{
    level_.applyOverrides(*this, classAttributes().xml);
    LoadInfo::applyPropertyOverrides();
    level_.applyPropertyOverridesOfChildren();
}

} // namespace eng
