#pragma once

#include "so/Drawn.h"

class SoCoordinate3;
class SoDrawStyle;
class SoIndexedLineSet;
class SoSeparator;

namespace clf {
class ConstructionLine;
}

namespace so {

// The scene object of a construction line: a dashed line just above the
// slab, between its two points, or, with "infinitView" set, 100000 units
// each way from their middle along the line. It hangs in the construction-
// line group of the current project scene and starts hidden unless viewLines
// is set.
class ConstructionLine : public Drawn<Facet> {
public:
    explicit ConstructionLine(clf::ConstructionLine* line);
    ConstructionLine(const ConstructionLine&) = delete;
    ConstructionLine& operator=(const ConstructionLine&) = delete;
    ~ConstructionLine() override;

    static constexpr double drawingHeight = 0.01;
    static constexpr double reach = 100000.0;
    static constexpr unsigned short pattern = 0xFF18;

    void build() override;
    void update() override;

    SoSeparator* separator() const { return separator_; }
    SoDrawStyle* lineStyle() const { return lineStyle_; }
    SoCoordinate3* coordinates() const { return coordinates_; }
    SoIndexedLineSet* lineSet() const { return lineSet_; }
    // The drawn ends; none before the first update.
    std::vector<geometry::Point> drawnPoints() const;

private:
    clf::ConstructionLine* line_;
    SoSeparator* separator_;
    SoDrawStyle* lineStyle_ = nullptr;
    SoCoordinate3* coordinates_ = nullptr;
    SoIndexedLineSet* lineSet_ = nullptr;
};

} // namespace so
