/*
 * Holds the snap grid's spacing, intervals and extents and does the arithmetic for drawing and
 * snapping. With automatic extents the limits come from the current project's bounding box,
 * widened outward to whole spacings; otherwise the stored limits are used unchanged. The drawing
 * spacing coarsens for large extents, while nearestNode works only on the values it is handed.
 * Widening and snapping both count grid steps with stepsAbove.
 */
#include "clv/viewer/SnapGrid.h"

#include "kernel/Application.h"
#include "kernel/Project.h"
#include "kernel/Settings.h"
#include "kernelObj/UnitTable.h"
#include "so/SnapGridDrawing.h"

#include <Inventor/nodes/SoSeparator.h>

#include <cmath>

namespace clv {

namespace {

constexpr double minimumSpacing = 0.1;
constexpr double foot = 0.3048;

// How many times the spacing is taken off the value while it stays above
// it. Step by step as the grid has always counted, so ordinary values keep
// their rounding; by division far out, so a far position cannot hang the
// window.
long long stepsAbove(double value, double spacing)
{
    constexpr long long stepLimit = 1000000;
    long long steps = 0;
    // The comparison is strict, so an exact multiple stops one step early: with spacing 1, both
    // 2.5 and 3 give 2 steps.
    while (value > spacing && steps < stepLimit) {
        value -= spacing;
        ++steps;
    }
    // True only when the step limit ended the loop. The ceiling continues the same count: a
    // remainder of 3.5 at spacing 1 adds 3, and a remainder of 3 adds 2.
    if (value > spacing)
        steps += static_cast<long long>(std::ceil((value - spacing) / spacing));
    return steps;
}

bool imperial()
{
    return clf::UnitTable::isImperial();
}

clf::Project* openProject()
{
    return clf::Application::exists() ? clf::Application::instance()->currentProject() : nullptr;
}

} // namespace

SnapGrid::SnapGrid()
{
    if (clf::Settings* settings = clf::Settings::instance()) {
        setXSpacing(settings->xSpacing());
        setYSpacing(settings->ySpacing());
        shown_ = settings->showGrid();
        setXIntervals(settings->xIntervals());
        setYIntervals(settings->yIntervals());
        autoExtents_ = settings->autoCalculateExtents();
        // Written directly to extents_, since the grid's own setters ignore values while automatic
        // extents are on. These limits then hold until a usable project box replaces them.
        extents_.setMinX(settings->minExtentX());
        extents_.setMinY(settings->minExtentY());
        extents_.setMaxX(settings->maxExtentX());
        extents_.setMaxY(settings->maxExtentY());
    }
    // Created last, because it receives this grid, whose settings are then in place.
    drawing_ = std::make_unique<so::SnapGridDrawing>(this);
}

SnapGrid::~SnapGrid() = default;

void SnapGrid::setXSpacing(double spacing)
{
    // NaN needs its own test, as it compares false with everything. The lower bound keeps the
    // spacing positive for the divisions and step counts that use it.
    xSpacing_ = spacing < minimumSpacing || std::isnan(spacing) ? minimumSpacing : spacing;
}

void SnapGrid::setYSpacing(double spacing)
{
    ySpacing_ = spacing < minimumSpacing || std::isnan(spacing) ? minimumSpacing : spacing;
}

double SnapGrid::xSpacing() const
{
    // An automatic grid in imperial units is spaced one foot apart; the stored spacing is kept and
    // applies again once either condition ends.
    return autoExtents_ && imperial() ? foot : xSpacing_;
}

double SnapGrid::ySpacing() const
{
    return autoExtents_ && imperial() ? foot : ySpacing_;
}

void SnapGrid::setXIntervals(int intervals)
{
    xIntervals_ = intervals <= 0 ? 1 : intervals;
}

void SnapGrid::setYIntervals(int intervals)
{
    yIntervals_ = intervals <= 0 ? 1 : intervals;
}

void SnapGrid::setMinX(double value)
{
    if (!autoExtents_)
        extents_.setMinX(value);
}

void SnapGrid::setMinY(double value)
{
    if (!autoExtents_)
        extents_.setMinY(value);
}

void SnapGrid::setMaxX(double value)
{
    if (!autoExtents_)
        extents_.setMaxX(value);
}

void SnapGrid::setMaxY(double value)
{
    if (!autoExtents_)
        extents_.setMaxY(value);
}

void SnapGrid::setExtents(const clf::BoundingBox& box)
{
    if (!autoExtents_)
        extents_ = box;
}

clf::BoundingBox SnapGrid::currentExtents() const
{
    if (!autoExtents_)
        return extents_;
    // The refresh must come first, since widen() rounds whatever extents_ holds.
    refreshFromProject();
    widen();
    return roundedExtents_;
}

double SnapGrid::drawingXSpacing() const
{
    const clf::BoundingBox box = currentExtents();
    return drawingSpacing(box.sizeX(), xSpacing(), imperial());
}

double SnapGrid::drawingYSpacing() const
{
    const clf::BoundingBox box = currentExtents();
    return drawingSpacing(box.sizeY(), ySpacing(), imperial());
}

void SnapGrid::update()
{
    if (autoExtents_)
        refreshFromProject();
    drawing_->update();
}

SoNode* SnapGrid::rootNode() const
{
    return drawing_->root();
}

void SnapGrid::refreshFromProject() const
{
    clf::Project* project = openProject();
    if (!project)
        return;
    project->updateBoundingBox();
    const clf::BoundingBox& box = project->boundingBox();
    // Without a project, or with an empty or invalid box, the previous extents stay.
    if (!box.isEmpty() && box.isValid())
        extents_ = box;
}

void SnapGrid::widen() const
{
    const double limits[] = {extents_.minX(), extents_.minY(), extents_.maxX(), extents_.maxY()};
    for (double limit : limits) {
        // A box that is not finite leaves the grid where it was.
        if (!std::isfinite(limit) || std::fabs(limit) >= 1e30)
            return;
    }
    roundedExtents_.setMinX(widenLower(extents_.minX(), xSpacing()));
    roundedExtents_.setMinY(widenLower(extents_.minY(), ySpacing()));
    roundedExtents_.setMaxX(widenUpper(extents_.maxX(), xSpacing()));
    roundedExtents_.setMaxY(widenUpper(extents_.maxY(), ySpacing()));
}

double SnapGrid::widenLower(double value, double spacing)
{
    // Leaves a margin of one to two spacings below the value. With spacing 1, 2.5 gives 1, 0.5
    // gives -1, and -2.5 gives -4.
    if (value > 0)
        return static_cast<double>(stepsAbove(value, spacing) - 1) * spacing;
    return -static_cast<double>(stepsAbove(-value, spacing) + 2) * spacing;
}

double SnapGrid::widenUpper(double value, double spacing)
{
    // Mirrors widenLower: with spacing 1, 2.5 gives 4, 0 gives 1, and -2.5 gives -1.
    if (value > 0)
        return static_cast<double>(1 + stepsAbove(value, spacing) + 1) * spacing;
    return static_cast<double>(1 - stepsAbove(-value, spacing)) * spacing;
}

double SnapGrid::drawingSpacing(double size, double spacing, bool imperialUnits)
{
    // The negated test also catches a NaN size. Below 100 spacings the grid is drawn as set.
    if (!(size > 0) || !std::isfinite(size) || size / spacing < 100)
        return spacing;
    // A power of ten that splits the size into 10 to just under 100 parts: 250 gives 10. The
    // imperial case does the same in feet, so 250 feet gives 10 feet.
    if (!imperialUnits)
        return std::pow(10.0, std::floor(std::log10(size)) - 1);
    return std::pow(10.0, std::floor(std::log10(size / foot)) - 1) * foot;
}

bool SnapGrid::nearestNode(double value, double spacing, int intervals, double& node)
{
    if (!std::isfinite(value) || !(spacing > 0))
        return false;
    if (intervals < 1)
        intervals = 1;
    // Steps are counted on the absolute value and the sign is put back, so negative positions
    // mirror positive ones.
    const double direction = value >= 0 ? 1.0 : -1.0;
    const long long steps = stepsAbove(std::fabs(value), spacing);
    const double below = direction * static_cast<double>(steps) * spacing;
    const double above = below + direction * spacing;
    node = below;
    for (int j = 1; j < intervals; ++j) {
        const double candidate = below + direction * j * spacing / intervals;
        // Spacing 1 with 4 intervals and value 2.6 tries 2, 2.25, 2.5, 2.75 and 3 and picks 2.5.
        // On a tie the node nearer zero stays.
        if (std::fabs(candidate - value) < std::fabs(node - value))
            node = candidate;
    }
    // Needed for exact multiples too: value 3 at spacing 1 counts 2 steps, so it is reached only
    // as the upper node.
    if (std::fabs(above - value) < std::fabs(node - value))
        node = above;
    return true;
}

} // namespace clv
