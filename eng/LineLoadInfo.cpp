#include "eng/LineLoadInfo.h"

#include <QCoreApplication>

namespace eng {

CLF_DEFINE_OBJECT_CLASS(LineLoadInfo, LoadInfo)

namespace {

std::atomic<bool> lineDefaultMade{false};

} // namespace

LineLoadInfo::LineLoadInfo(const QString& name) : LoadInfo(2, name)
{
    takeNewValue(roundedImperialValue);
}

LineLoadInfo::LineLoadInfo(clf::PrototypeTag tag) : LoadInfo(tag, 2) {}

LineLoadInfo* LineLoadInfo::defaultInstance()
{
    static LineLoadInfo* instance = makeDefaultInstance<LineLoadInfo>(lineDefaultMade);
    return instance;
}

bool LineLoadInfo::defaultInstanceMade()
{
    return lineDefaultMade;
}

QString LineLoadInfo::loadTypeName() const
{
    return QStringLiteral("Line Load");
}

QString LineLoadInfo::shapeName() const
{
    return QCoreApplication::translate("eng::LineLoadInfo", "Line");
}

QDomElement LineLoadInfo::writeXml(QDomDocument& document, QDomElement element, bool useGivenElement)
{
    Q_UNUSED(useGivenElement)
    const QDomElement base = LoadInfo::writeXml(document, element, false);
    return level_.write(*this, document, base, classAttributes().xml, classRecord().enabled);
}

bool LineLoadInfo::readXml(const QDomElement& start, bool reportUnrecognised)
{
    const QDomElement element = level_.read(start, classAttributes().xml, buildId());
    if (element.isNull())
        return false;
    const bool result = LoadInfo::readXml(element.firstChildElement(), reportUnrecognised);
    level_.readChildren(element);
    return result;
}

bool LineLoadInfo::readAttributes()
{
    level_.apply(*this, classAttributes().xml);
    const bool result = LoadInfo::readAttributes();
    level_.readAttributesOfChildren();
    return result;
}

void LineLoadInfo::applyPropertyOverrides()
{
    level_.applyOverrides(*this, classAttributes().xml);
    LoadInfo::applyPropertyOverrides();
    level_.applyPropertyOverridesOfChildren();
}

} // namespace eng
