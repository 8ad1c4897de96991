#include "eng/PointLoadInfo.h"

#include <QCoreApplication>

namespace eng {

CLF_DEFINE_OBJECT_CLASS(PointLoadInfo, LoadInfo)

namespace {

std::atomic<bool> defaultMade{false};

} // namespace

PointLoadInfo::PointLoadInfo(const QString& name) : LoadInfo(1, name)
{
    takeNewValue(roundedImperialValue);
}

PointLoadInfo::PointLoadInfo(clf::PrototypeTag tag) : LoadInfo(tag, 1) {}

PointLoadInfo* PointLoadInfo::defaultInstance()
{
    static PointLoadInfo* instance = makeDefaultInstance<PointLoadInfo>(defaultMade);
    return instance;
}

bool PointLoadInfo::defaultInstanceMade()
{
    return defaultMade;
}

QString PointLoadInfo::loadTypeName() const
{
    return QStringLiteral("Point Load");
}

QString PointLoadInfo::shapeName() const
{
    return QCoreApplication::translate("eng::PointLoadInfo", "Point");
}

QDomElement PointLoadInfo::writeXml(QDomDocument& document, QDomElement element, bool useGivenElement)
{
    Q_UNUSED(useGivenElement)
    const QDomElement base = LoadInfo::writeXml(document, element, false);
    return level_.write(*this, document, base, classAttributes().xml, classRecord().enabled);
}

bool PointLoadInfo::readXml(const QDomElement& start, bool reportUnrecognised)
{
    const QDomElement element = level_.read(start, classAttributes().xml, buildId());
    if (element.isNull())
        return false;
    const bool result = LoadInfo::readXml(element.firstChildElement(), reportUnrecognised);
    level_.readChildren(element);
    return result;
}

bool PointLoadInfo::readAttributes()
{
    level_.apply(*this, classAttributes().xml);
    const bool result = LoadInfo::readAttributes();
    level_.readAttributesOfChildren();
    return result;
}

void PointLoadInfo::applyPropertyOverrides()
{
    level_.applyOverrides(*this, classAttributes().xml);
    LoadInfo::applyPropertyOverrides();
    level_.applyPropertyOverridesOfChildren();
}

} // namespace eng
