#pragma once

#include "eng/LoadInfo.h"

namespace eng {

// The pressure kind of load definition: "Pressure Load", shape code 3, values in
// the unit of dimension 8. The "default" instance names the kind.
class PressureLoadInfo : public LoadInfo
{
    CLF_OBJECT_CLASS(PressureLoadInfo)

public:
    // Made by class name with an empty name: the kind's type name.
    explicit PressureLoadInfo(const QString& name = QString());
    explicit PressureLoadInfo(clf::PrototypeTag tag);

    static void declareAttributes() {}
    // The process-wide definition named "default", made on first use; it
    // names definitions made without a name and never joins a project.
    static PressureLoadInfo* defaultInstance();
    static bool defaultInstanceMade();
    // The SI value of 10 psf: a new definition's value in rounded imperial units.
    static constexpr double roundedImperialValue = 0.478803;

    QString loadTypeName() const override;
    QString shapeName() const override;
    int shapeType() const override { return 8; }

    QDomElement writeXml(QDomDocument& document, QDomElement element, bool useGivenElement) override;
    bool readXml(const QDomElement& element, bool reportUnrecognised) override;
    bool readAttributes() override;
    void applyPropertyOverrides() override;

private:
    clf::ClassLevel level_{QStringLiteral("eng::PressureLoadInfo")};
};

} // namespace eng
