/*
 * Turns the extents, spacings and interval counts of the grid source into Coin line sets and text.
 * The constructor builds a fixed tree of four groups, minor lines, major lines, axes and labels,
 * and redraw only refills their coordinates, indexes and label nodes. Visibility is separate:
 * update and hide switch the draw styles, while redraw leaves them alone. Each redraw first
 * empties the old content, then handles horizontal and vertical lines with the same routine, and
 * writes the line indexes last, from the coordinates collected.
 */
#include "so/SnapGridDrawing.h"

#include "clfbase/Numeric.h"
#include "kernelObj/UnitTable.h"
#include "so/SnapGridSource.h"

#include <Inventor/SbViewportRegion.h>
#include <Inventor/SoDB.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoComplexity.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoFont.h>
#include <Inventor/nodes/SoFontStyle.h>
#include <Inventor/nodes/SoIndexedLineSet.h>
#include <Inventor/nodes/SoPickStyle.h>
#include <Inventor/nodes/SoRotationXYZ.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoText3.h>
#include <Inventor/nodes/SoTranslation.h>

#include <cmath>

namespace so {

namespace {

constexpr int lengthDimension = 0;
// Counted step by step up to here, by division beyond.
constexpr double steppedCount = 1e6;

// The tolerance keeps a line that rounding has pushed just past the edge of the extents.
bool atMost(double a, double b)
{
    return clf::compareWithTolerance(a, "<=", b);
}

bool atLeast(double a, double b)
{
    return clf::compareWithTolerance(a, ">=", b);
}

// Appends both ends together, so the number of points stays even and writeIndexes can read them as
// pairs.
void addLine(SoCoordinate3* node, const SbVec3f& a, const SbVec3f& b)
{
    const int n = node->point.getNum();
    node->point.set1Value(n, a);
    node->point.set1Value(n + 1, b);
}

void writeIndexes(SoCoordinate3* coordinates, SoIndexedLineSet* lines)
{
    // Each pair becomes a line of its own, closed by -1: four points give 0, 1, -1, 2, 3, -1. No
    // points give an empty index list, which clears old lines.
    const int pairs = coordinates->point.getNum() / 2;
    lines->coordIndex.setNum(3 * pairs);
    int32_t* index = lines->coordIndex.startEditing();
    for (int i = 0; i < pairs; ++i) {
        index[3 * i] = 2 * i;
        index[3 * i + 1] = 2 * i + 1;
        index[3 * i + 2] = -1;
    }
    lines->coordIndex.finishEditing();
}

// The first grid candidate at or below the minimum: a multiple of the spacing.
double firstCandidate(double minimum, double spacing)
{
    // A positive minimum that is itself a multiple gives the multiple before it: with spacing 1,
    // both 2.5 and 3 give 2. The caller skips a major line below the minimum but still needs it as
    // the start of the minor lines.
    double k = 0.0;
    if (minimum > 0.0) {
        if (minimum / spacing > steppedCount) {
            k = std::ceil(minimum / spacing) - 1.0;
        } else {
            for (double rest = minimum; rest > spacing; rest -= spacing)
                k += 1.0;
        }
        return k * spacing;
    }
    // Zero and negative minimums count towards zero and then take one more step outwards: with
    // spacing 1, -2.5 and -3 both give -3, and 0 gives -1. The division must give the same count
    // as the loop.
    if (-minimum / spacing > steppedCount) {
        k = std::max(0.0, std::ceil(-minimum / spacing - 1.0));
    } else {
        for (double sum = minimum; sum < -spacing; sum += spacing)
            k += 1.0;
    }
    return -(k + 1.0) * spacing;
}

// The text's extent as drawn at the size.
SbVec3f measure(SoSeparator* measuring, SoText3* text, const QString& label)
{
    text->string.setValue(label.toUtf8().constData());
    SoGetBoundingBoxAction box(SbViewportRegion(100, 100));
    box.apply(measuring);
    const SbBox3f extent = box.getBoundingBox();
    // A label without any drawn extent counts as zero width and height, so the placement sums stay
    // usable.
    if (extent.isEmpty())
        return SbVec3f(0, 0, 0);
    float dx = 0, dy = 0, dz = 0;
    extent.getSize(dx, dy, dz);
    return SbVec3f(dx, dy, dz);
}

} // namespace

// One family of parallel lines: along is the coordinate that changes from
// line to line; the lines run across from low to high.
struct SnapGridDrawing::Direction {
    // True for lines of constant x, which step along x and run in y; false for the other family.
    bool vertical;
    double minimum, maximum, spacing;
    int intervals;
    double low, high;
    // Borrowed from redraw, which releases them after both families are drawn.
    SoSeparator* measuring;
    SoText3* text;
};

SnapGridDrawing::SnapGridDrawing(const SnapGridSource* grid) : grid_(grid)
{
    // Coin must be initialised before the first node is made.
    SoDB::init();
    root_ = new SoSeparator;
    root_->ref();
    auto* pick = new SoPickStyle;
    pick->style = SoPickStyle::UNPICKABLE;
    // The pick style comes first because it acts on the siblings that follow it.
    root_->addChild(pick);
    const float greys[] = {0.9f, 0.6f, 0.4f, 0.6f};
    const float widths[] = {0.5f, 1.0f, 2.0f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        separators_[i] = new SoSeparator;
        styles_[i] = new SoDrawStyle;
        // The label group has width 0 here and so keeps the style's default line width.
        if (widths[i] > 0.0f)
            styles_[i]->lineWidth = widths[i];
        if (i == 0)
            styles_[i]->linePattern = 0xCCCC;
        auto* color = new SoBaseColor;
        color->rgb.setValue(greys[i], greys[i], greys[i]);
        separators_[i]->addChild(styles_[i]);
        separators_[i]->addChild(color);
        root_->addChild(separators_[i]);
    }
    minorCoordinates_ = new SoCoordinate3;
    minorLines_ = new SoIndexedLineSet;
    majorCoordinates_ = new SoCoordinate3;
    majorLines_ = new SoIndexedLineSet;
    axesCoordinates_ = new SoCoordinate3;
    axesLines_ = new SoIndexedLineSet;
    for (SoCoordinate3* node : {minorCoordinates_, majorCoordinates_, axesCoordinates_})
        node->point.setNum(0);
    for (SoIndexedLineSet* node : {minorLines_, majorLines_, axesLines_})
        node->coordIndex.setNum(0);
    separators_[0]->addChild(minorCoordinates_);
    separators_[0]->addChild(minorLines_);
    separators_[1]->addChild(majorCoordinates_);
    separators_[1]->addChild(majorLines_);
    separators_[2]->addChild(axesCoordinates_);
    separators_[2]->addChild(axesLines_);
    auto* complexity = new SoComplexity;
    complexity->value = 2.0f;
    font_ = new SoFont;
    font_->size = 0.1f;
    font_->name = "Microsoft Sans Serif";
    labelTexts_ = new SoSeparator;
    separators_[3]->addChild(complexity);
    separators_[3]->addChild(font_);
    separators_[3]->addChild(labelTexts_);
}

SnapGridDrawing::~SnapGridDrawing()
{
    // The labels go first, while the tree that keeps their nodes alive still exists.
    clearLabels();
    for (SoSeparator* separator : separators_)
        separator->removeAllChildren();
    root_->unref();
}

void SnapGridDrawing::update()
{
    if (grid_ && grid_->shown()) {
        for (SoDrawStyle* style : styles_)
            style->style = SoDrawStyle::FILLED;
        redraw();
    } else {
        hide();
    }
}

void SnapGridDrawing::hide()
{
    for (SoDrawStyle* style : styles_)
        style->style = SoDrawStyle::INVISIBLE;
}

void SnapGridDrawing::clearLabels()
{
    // The vector holds bare pointers and labelTexts_ keeps the nodes alive, so they are emptied
    // here before labelTexts_ lets them go.
    for (SoSeparator* label : verticalLabels_)
        label->removeAllChildren();
    verticalLabels_.clear();
    labelTexts_->removeAllChildren();
    labels_.clear();
}

void SnapGridDrawing::redraw()
{
    if (!grid_)
        return;
    const clf::BoundingBox box = grid_->currentExtents();
    const double minX = box.minX(), minY = box.minY(), maxX = box.maxX(), maxY = box.maxY();
    const double h = grid_->drawingXSpacing();
    const double l = grid_->drawingYSpacing();
    const int t = grid_->xIntervals();
    const int s = grid_->yIntervals();
    const auto z = static_cast<float>(height);

    // An axis is drawn only where the extents contain zero: x from 5 to 10 gets no vertical axis.
    axesCoordinates_->point.setNum(0);
    if (atLeast(maxY, 0.0) && atMost(minY, 0.0))
        addLine(axesCoordinates_, SbVec3f(float(minX), 0, z), SbVec3f(float(maxX), 0, z));
    if (atLeast(maxX, 0.0) && atMost(minX, 0.0))
        addLine(axesCoordinates_, SbVec3f(0, float(minY), z), SbVec3f(0, float(maxY), z));
    writeIndexes(axesCoordinates_, axesLines_);
    // Emptied before the spacings are checked, so unusable values leave no lines or labels from
    // the last drawing.
    majorCoordinates_->point.setNum(0);
    minorCoordinates_->point.setNum(0);
    clearLabels();

    auto usable = [](double spacing, int intervals, double from, double to) {
        // The negated test also refuses a spacing that is not a number.
        if (!(std::isfinite(spacing) && spacing > 0.0) || intervals < 1 || !std::isfinite(from) || !std::isfinite(to))
            return false;
        // An upper estimate, made before any line is built: an extent of 100 with spacing 1 and 10
        // intervals gives (100 + 2) * 10 = 1020 lines, within the limit.
        const double lines = (std::fabs(to - from) / spacing + 2.0) * intervals;
        return lines <= maximumLines;
    };
    if (usable(h, t, minX, maxX) && usable(l, s, minY, maxY)) {
        const double columns = std::trunc((maxX - minX) / h) + 1;
        const double rows = std::trunc((maxY - minY) / l) + 1;
        // The text size follows the smaller side of the grid: 10 by 5 with spacing 1 has 11
        // columns and 6 rows, so the size is 0.02 * 6 = 0.12.
        fontSize_ = 0.02 * std::min(rows * l, columns * h);
        font_->size = static_cast<float>(fontSize_);

        auto* measuring = new SoSeparator;
        // The scratch tree needs a reference of its own, since applying an action to an
        // unreferenced node would delete it.
        measuring->ref();
        auto* fontStyle = new SoFontStyle;
        fontStyle->size = static_cast<float>(fontSize_);
        auto* text = new SoText3;
        measuring->addChild(fontStyle);
        measuring->addChild(text);
        // The width of one digit is the gap between grid and labels, so it is measured at the new
        // size before either family is drawn.
        zeroWidth_ = measure(measuring, text, QStringLiteral("0"))[0];
        // Horizontal lines step through y, hence the y spacing and intervals, and span the x
        // range; the next call swaps the roles.
        drawDirection({false, minY, maxY, l, s, minX, maxX, measuring, text});
        drawDirection({true, minX, maxX, h, t, minY, maxY, measuring, text});
        measuring->unref();
    }
    writeIndexes(majorCoordinates_, majorLines_);
    writeIndexes(minorCoordinates_, minorLines_);
}

void SnapGridDrawing::drawDirection(const Direction& d)
{
    const auto z = static_cast<float>(height);
    auto line = [&d, z](SoCoordinate3* node, double at) {
        if (d.vertical)
            addLine(node, SbVec3f(float(at), float(d.low), z), SbVec3f(float(at), float(d.high), z));
        else
            addLine(node, SbVec3f(float(d.low), float(at), z), SbVec3f(float(d.high), float(at), z));
    };
    const double minorStep = d.spacing / d.intervals;
    auto minors = [&](double from) {
        // Starts at 1 and stops before the interval count, because both ends are major positions.
        // One interval gives no minor lines.
        for (int j = 1; j < d.intervals; ++j) {
            const double at = from + j * minorStep;
            if (atLeast(at, d.minimum) && atMost(at, d.maximum))
                line(minorCoordinates_, at);
        }
    };
    // With minimum 2.5, maximum 5.2, spacing 1 and 2 intervals the start is 2: no major line
    // there, but its minor line at 2.5 is drawn, then majors at 3, 4 and 5.
    const double first = firstCandidate(d.minimum, d.spacing);
    if (!atMost(first, d.maximum))
        return;
    double previous = first;
    bool started = false;
    for (int step = 0;; ++step) {
        // Multiplied from the start instead of added up, so rounding errors do not grow with the
        // number of lines.
        const double g = first + step * d.spacing;
        if (!atMost(g, d.maximum))
            break;
        if (atLeast(g, d.minimum)) {
            // The axis already covers zero, so only its label is added, with an exact 0 in place
            // of a rounding remainder.
            const bool zero = clf::compareWithTolerance(g, "==", 0.0);
            if (!zero)
                line(majorCoordinates_, g);
            const QString text =
                clf::UnitTable::instance().formatValue(zero ? 0.0 : g, lengthDimension, 1.0, 'g', 6);
            const SbVec3f size = measure(d.measuring, d.text, text);
            const double w = size[0], h1 = size[1];
            auto* label = new SoSeparator;
            auto* words = new SoText3;
            words->string.setValue(text.toUtf8().constData());
            Label drawn;
            drawn.text = text;
            drawn.vertical = d.vertical;
            if (!d.vertical) {
                auto* place = new SoTranslation;
                place->translation.setValue(float(d.low - w - zeroWidth_), float(g - h1 / 2), z);
                label->addChild(place);
                drawn.x = d.low - w - zeroWidth_;
                drawn.y = g - h1 / 2;
            } else {
                auto* place = new SoTranslation;
                place->translation.setValue(float(g), float(d.low - w / 2 - zeroWidth_), z);
                auto* turn = new SoRotationXYZ;
                turn->axis = SoRotationXYZ::Z;
                turn->angle = static_cast<float>(M_PI / 2);
                auto* centre = new SoTranslation;
                centre->translation.setValue(float(-w / 2), float(-h1 / 2), z);
                // Coin applies the last transform first: the text is centred on its origin, turned
                // upright, then moved below the grid. Another order would swing it away from its
                // line.
                label->addChild(place);
                label->addChild(turn);
                label->addChild(centre);
                verticalLabels_.push_back(label);
                drawn.x = g;
                drawn.y = d.low - w / 2 - zeroWidth_;
            }
            label->addChild(words);
            labelTexts_->addChild(label);
            labels_.push_back(drawn);
        }
        // Minor lines follow once the next major position is known to be within the maximum; the
        // first pass has no earlier position.
        if (started)
            minors(previous);
        started = true;
        previous = g;
    }
    // The space after the last major position may be cut by the maximum, and minors drops what
    // lies beyond it.
    minors(previous);
}

} // namespace so
