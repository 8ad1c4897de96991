#pragma once

#include <QString>

namespace clf {

class Facet;
class GeometryManager;
class Object;

// Checks that the drawn geometry of the current project can be analysed,
// through the manager's collections (visible shapes only), and answers the
// first failing check's code or -1, in this fixed order:
//   1018 coincident points, 1019 zero-length line, 1020 coincident lines,
//   1021 lines crossing without a vertex, 1022 invalid solid, 1023 zero-area
//   solid, 1024 total area too small (1026 small: a warning), 1025 overlap.
// So a small total area hides an overlap, and the first geometric fault all
// later ones. Made where it is needed; the layout-optimisation layer derives
// it and extends message().
class GeometryValidator {
public:
    GeometryValidator() = default;
    virtual ~GeometryValidator() = default;

    virtual int validate(GeometryManager& manager);
    // The text of a code; warning is set for 1026 only; empty for others.
    virtual QString message(int code, bool& warning);
    virtual bool checkSolids(GeometryManager& manager);
    virtual bool checkCoincidentPoints(GeometryManager& manager);
    virtual bool checkZeroLengthLines(GeometryManager& manager);
    virtual bool checkCoincidentLines(GeometryManager& manager);
    // Skips a line without both end points (an undefined arc).
    virtual bool checkMissingVertices(GeometryManager& manager);
    virtual bool checkZeroArea(GeometryManager& manager);
    virtual bool checkSolid(Facet* facet);
    // 0 fine, 1 small, 2 too small (square metres; Tarno's thresholds are lower).
    virtual int checkTotalArea(GeometryManager& manager);
    virtual bool checkOverlaps(GeometryManager& manager);

    // "Solid 12" with word "Solid": "Solid <a href="12">12</a>"; a name
    // without the word is answered as it is. Name and link are escaped.
    static QString solidLink(const Object* object, const QString& word);
};

} // namespace clf
