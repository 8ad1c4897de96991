#pragma once

#include "geometry/Vector.h"
#include "shape/scene/ArrowFacet.h"
#include "so/Drawn.h"

class SoBaseColor;
class SoCoordinate3;
class SoDrawStyle;
class SoIndexedFaceSet;
class SoIndexedLineSet;
class SoSeparator;
class SoShapeHints;

namespace eng {
class LineLoad;
}

namespace so {

// The arrows of a pressure load over its zone's facet, or of a line load
// along its line: flat arrows parallel to the load standing with their tips
// on the outline (the facet moved inward by twice the marker size, or a thin
// rectangle around the line), about one every tenth of the project's
// diagonal, the wire frame of the prism they span, and for a pressure load a
// small handle at the height of the tails by which the load is picked. A
// pressure load's arrows keep their own colour and pick the zone's facet.
class DrawnArrowFacet : public Drawn<ArrowFacet> {
public:
    static constexpr unsigned loadColor = 0xAC4B5CFFu;
    static constexpr unsigned lineLoadColor = 0x5C8436FFu;
    static constexpr unsigned selectionColor = 0xFF00FFFFu;

    explicit DrawnArrowFacet(clf::Object* load);
    DrawnArrowFacet(const DrawnArrowFacet&) = delete;
    DrawnArrowFacet& operator=(const DrawnArrowFacet&) = delete;
    ~DrawnArrowFacet() override;

    void build() override;
    void update() override;

    eng::LineLoad* lineLoad() const { return lineLoad_; }
    const geometry::Vector& spacing() const { return spacing_; }
    SoSeparator* separator() const { return separator_; }
    SoCoordinate3* coordinates() const { return coordinates_; }
    SoIndexedLineSet* outlineSet() const { return outline_; }
    SoIndexedLineSet* shafts() const { return shafts_; }
    SoIndexedFaceSet* heads() const { return heads_; }
    SoBaseColor* arrowColor() const { return arrowColor_; }
    // Null unless a facet is loaded.
    SoSeparator* handleSeparator() const { return handleSeparator_; }
    SoCoordinate3* handleCoordinates() const { return handleCoordinates_; }
    SoIndexedFaceSet* handle() const { return handle_; }
    // The number of arrows drawn.
    int arrowCount() const;

private:
    void findOutline();

    eng::LineLoad* lineLoad_ = nullptr;
    geometry::Vector spacing_;
    SoSeparator* separator_;
    SoShapeHints* hints_ = nullptr;
    SoCoordinate3* coordinates_ = nullptr;
    SoSeparator* arrowSeparator_ = nullptr;
    SoDrawStyle* arrowStyle_ = nullptr;
    SoBaseColor* arrowColor_ = nullptr;
    SoIndexedLineSet* outline_ = nullptr;
    SoIndexedLineSet* shafts_ = nullptr;
    SoIndexedFaceSet* heads_ = nullptr;
    SoSeparator* handleSeparator_ = nullptr;
    SoCoordinate3* handleCoordinates_ = nullptr;
    SoIndexedFaceSet* handle_ = nullptr;
};

} // namespace so
