#pragma once

#include <QString>

#include <vector>

class SoBaseColor;
class SoCoordinate3;
class SoDrawStyle;
class SoFont;
class SoIndexedLineSet;
class SoSeparator;

namespace so {

class SnapGridSource;

// The snap grid of the drawing viewer: minor and major lines, the two axes
// and the labels of the major lines, just above the slab and unpickable.
// Its owner calls update after any change; a hidden grid keeps its lines
// and labels, drawn invisibly. Spacings that are not positive numbers,
// intervals below 1 or more than maximumLines lines in one direction draw
// the axes alone.
class SnapGridDrawing {
public:
    static constexpr double height = 0.0015;
    static constexpr int maximumLines = 10000;

    explicit SnapGridDrawing(const SnapGridSource* grid);
    SnapGridDrawing(const SnapGridDrawing&) = delete;
    SnapGridDrawing& operator=(const SnapGridDrawing&) = delete;
    ~SnapGridDrawing();

    SoSeparator* root() const { return root_; }
    // Redraws a shown grid, hides any other.
    void update();
    void hide();
    void redraw();
    void clearLabels();

    struct Label {
        QString text;
        double x = 0.0;
        double y = 0.0;
        bool vertical = false;
    };
    // What redraw drew: the lines as pairs of coordinates, the labels with
    // the point their placement starts from (left of the grid or below it).
    SoCoordinate3* minorCoordinates() const { return minorCoordinates_; }
    SoCoordinate3* majorCoordinates() const { return majorCoordinates_; }
    SoCoordinate3* axesCoordinates() const { return axesCoordinates_; }
    SoIndexedLineSet* minorLines() const { return minorLines_; }
    SoIndexedLineSet* majorLines() const { return majorLines_; }
    const std::vector<Label>& labels() const { return labels_; }
    SoSeparator* labelTexts() const { return labelTexts_; }
    SoDrawStyle* minorStyle() const { return styles_[0]; }
    double fontSize() const { return fontSize_; }

private:
    struct Direction;
    void drawDirection(const Direction& direction);

    const SnapGridSource* grid_;
    SoSeparator* root_;
    SoSeparator* separators_[4];
    SoDrawStyle* styles_[4];
    SoCoordinate3* minorCoordinates_;
    SoIndexedLineSet* minorLines_;
    SoCoordinate3* majorCoordinates_;
    SoIndexedLineSet* majorLines_;
    SoCoordinate3* axesCoordinates_;
    SoIndexedLineSet* axesLines_;
    SoFont* font_;
    SoSeparator* labelTexts_;
    std::vector<SoSeparator*> verticalLabels_;
    std::vector<Label> labels_;
    double fontSize_ = 0.0;
    double zeroWidth_ = 0.0;
};

} // namespace so
