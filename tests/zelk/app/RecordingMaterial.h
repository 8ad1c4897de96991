#pragma once

#include "zelk/Material.h"

#include <QStringList>

namespace zelktest {

// A product material with mask 8 that records the calls it gets and answers
// the checks with fixed values.
class RecordingMaterial : public zelk::Material
{
public:
    void buildLP(lo::Connection* connection) override
    {
        calls << QStringLiteral("buildLP");
        connections.push_back(connection);
    }
    double check(dlo::Discontinuity*) override
    {
        calls << QStringLiteral("check discontinuity");
        return 0.5;
    }
    double check(lo::PotentialConnection*) override
    {
        calls << QStringLiteral("check potential");
        return 2.5;
    }
    void update(dlo::Discontinuity*) override { calls << QStringLiteral("update"); }
    int variableMask(const eng::Zone*, bool) const override { return mask; }
    void principalCapacities() override
    {
        calls << QStringLiteral("principalCapacities");
        zelk::Material::principalCapacities();
    }

    int mask = 8;
    QStringList calls;
    std::vector<lo::Connection*> connections;
};

} // namespace zelktest
