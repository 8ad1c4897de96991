#pragma once

#include "lo/Zone.h"

namespace dlo {

// The zone of the DLO layer. So far only what its discontinuities read:
// the variable table of the second set, which joins the two extra
// calculation points of a connection's ends.
class Zone : public lo::Zone
{
    CLF_OBJECT_CLASS(Zone)

public:
    explicit Zone(eng::PhysicalDefinition* definition = nullptr);
    explicit Zone(clf::PrototypeTag tag);
    ~Zone() override;

    static void declareAttributes();

    lo::ConnectionVariableTable& discontinuityVariableTable() { return discontinuityVariableTable_; }
    const lo::ConnectionVariableTable& discontinuityVariableTable() const { return discontinuityVariableTable_; }

    // ---- object
    clf::XmlIOList* containers() override { return &level_.containers(); }
    clf::XmlIOList* xmlChildren() override { return &level_.xmlChildren(); }
    QDomElement writeXml(QDomDocument& document, QDomElement element, bool useGivenElement) override;
    bool readXml(const QDomElement& element, bool reportUnrecognised) override;
    bool readAttributes() override;
    void applyPropertyOverrides() override;

private:
    clf::ClassLevel level_{QStringLiteral("dlo::Zone")};
    lo::ConnectionVariableTable discontinuityVariableTable_;
};

} // namespace dlo
