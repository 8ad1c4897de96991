#pragma once

#include "eng/LoadInfo.h"

namespace eng {

// The line kind of load definition: "Line Load", shape code 2, values in
// the unit of dimension 7. The "default" instance names the kind.
class LineLoadInfo : public LoadInfo
{
    CLF_OBJECT_CLASS(LineLoadInfo)

public:
    // Made by class name with an empty name: the kind's type name.
    explicit LineLoadInfo(const QString& name = QString());
    explicit LineLoadInfo(clf::PrototypeTag tag);

    static void declareAttributes() {}
    // The process-wide definition named "default", made on first use; it
    // names definitions made without a name and never joins a project.
    static LineLoadInfo* defaultInstance();
    static bool defaultInstanceMade();
    // The SI value of 100 lb/ft: a new definition's value in rounded imperial units.
    static constexpr double roundedImperialValue = 1.45939;

    QString loadTypeName() const override;
    QString shapeName() const override;
    int shapeType() const override { return 7; }

    QDomElement writeXml(QDomDocument& document, QDomElement element, bool useGivenElement) override;
    bool readXml(const QDomElement& element, bool reportUnrecognised) override;
    bool readAttributes() override;
    void applyPropertyOverrides() override;

private:
    clf::ClassLevel level_{QStringLiteral("eng::LineLoadInfo")};
};

} // namespace eng
