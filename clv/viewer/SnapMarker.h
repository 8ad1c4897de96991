#pragma once

#include <Inventor/nodes/SoSeparator.h>

class SoBaseColor;
class SoCoordinate3;
class SoDrawStyle;
class SoIndexedLineSet;
class SoScale;
class SoTranslation;

namespace clv {

// The red symbol showing a snap target of one kind, among the overlays of
// the viewer's scene in normalised screen coordinates; invisible until shown.
// All markers share one colour and one scale.
class SnapMarker : public SoSeparator {
public:
    explicit SnapMarker(int kind);

    int kind() const { return kind_; }
    void show();
    void hide();
    bool isShown() const;
    // Places the symbol at a normalised device position.
    void moveTo(float x, float y);
    SoTranslation* translation() const { return translation_; }
    SoCoordinate3* coordinates() const { return coordinates_; }
    SoIndexedLineSet* lines() const { return lines_; }
    // The common scale of every marker: (size, size, 0).
    static void setSize(float size);
    static SoScale* sharedScale();

protected:
    ~SnapMarker() override;

private:
    int kind_;
    SoDrawStyle* style_;
    SoTranslation* translation_;
    SoCoordinate3* coordinates_;
    SoIndexedLineSet* lines_;
};

} // namespace clv
