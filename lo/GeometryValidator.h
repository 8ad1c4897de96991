#pragma once

#include "obj/GeometryValidator.h"

namespace clf {
class GeometryManager;
}

namespace lo {

// The framework's geometry checks with the zone checks of the layer: every
// point, line and facet has a zone, and the zones of the shapes using a
// point or line are listed in its zone's adjacency. The zone checks are
// asked for by name; validate runs the framework's checks only.
class GeometryValidator : public clf::GeometryValidator {
public:
    enum ZoneCode { MissingZone = 11001, WrongAdjacency = 11002 };

    QString message(int code, bool& warning) override;
    // The framework's failing code; else -1 when every shape has its zone,
    // 11001 when one has none.
    virtual int validateZones(clf::GeometryManager& manager);
    virtual bool checkShapeZones(clf::GeometryManager& manager);
    virtual bool checkPointAdjacency(clf::GeometryManager& manager);
    virtual bool checkLineAdjacency(clf::GeometryManager& manager);
};

} // namespace lo
