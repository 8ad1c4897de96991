#pragma once

#include "eng/LoadInfo.h"

namespace eng {

// The point kind of load definition: "Point Load", shape code 1, values in
// the unit of dimension 6. The "default" instance names the kind.
class PointLoadInfo : public LoadInfo
{
    CLF_OBJECT_CLASS(PointLoadInfo)

public:
    // Made by class name with an empty name: the kind's type name.
    explicit PointLoadInfo(const QString& name = QString());
    explicit PointLoadInfo(clf::PrototypeTag tag);

    static void declareAttributes() {}
    // The process-wide definition named "default", made on first use; it
    // names definitions made without a name and never joins a project.
    static PointLoadInfo* defaultInstance();
    static bool defaultInstanceMade();
    // The SI value of 100 lb: a new definition's value in rounded imperial units.
    static constexpr double roundedImperialValue = 0.444822;

    QString loadTypeName() const override;
    QString shapeName() const override;
    int shapeType() const override { return 6; }

    QDomElement writeXml(QDomDocument& document, QDomElement element, bool useGivenElement) override;
    bool readXml(const QDomElement& element, bool reportUnrecognised) override;
    bool readAttributes() override;
    void applyPropertyOverrides() override;

private:
    clf::ClassLevel level_{QStringLiteral("eng::PointLoadInfo")};
};

} // namespace eng
