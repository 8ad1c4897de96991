// The edge symbols and flow-boundary markings of so::Line: both live in
// separators of their own in the current project scene's supports and
// flow-boundary groups, sized by the project's diagonal.

#include "so/Line.h"

#include "kernelObj/KernelHooks.h"
#include "obj/BaseSupport.h"
#include "shape/Point.h"
#include "so/Project.h"
#include "kernelObj/Product.h"

#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoIndexedLineSet.h>
#include <Inventor/nodes/SoPackedColor.h>
#include <Inventor/nodes/SoSeparator.h>

#include <QCoreApplication>

#include <cmath>

namespace so {

namespace {

// Positions are worked out in double; only put() narrows them to the float that the coordinate
// node stores.
struct V {
    double x, y, z;
    V operator+(const V& o) const { return {x + o.x, y + o.y, z + o.z}; }
    V operator-(const V& o) const { return {x - o.x, y - o.y, z - o.z}; }
    V operator*(double f) const { return {x * f, y * f, z * f}; }
};

V mid(const V& a, const V& b)
{
    return (a + b) * 0.5;
}

void put(SoCoordinate3* coordinates, int index, const V& p)
{
    coordinates->point.set1Value(index, static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
}

// The caller supplies the offset of the first index, so it must match the number of indices each
// earlier mark wrote; -1 ends a polyline.
void putIndices(SoIndexedLineSet* lines, int at, std::initializer_list<int> values)
{
    for (int value : values)
        lines->coordIndex.set1Value(at++, value);
}

// set1Value overwrites or extends but never shrinks, so without this a shorter redraw would leave
// the tail of the previous marks visible.
void empty(SoCoordinate3* coordinates, SoIndexedLineSet* lines)
{
    coordinates->point.setNum(0);
    lines->coordIndex.setNum(0);
}

// How many marks fit, or -1 when the count is not a number or too large.
int markCount(double quotient)
{
    // Checked before the cast, because converting an infinite or oversized double to int is
    // undefined. 7.9 gives 7, while 10000.5 gives -1.
    if (!std::isfinite(quotient) || quotient < 0.0 || quotient > Line::maximumMarks)
        return -1;
    return static_cast<int>(std::floor(quotient));
}

} // namespace

// What one redraw needs: u is the unit direction from first to last, or zero when the ends
// coincide; n is the side vector as it was passed in, not normalised here.
struct Line::Frame {
    V first, last, u, n;
    double length, diagonal, hatchWidth, allowance;
};

// By the support's type code, so a translated type text changes nothing:
// "Symmetry" 1, "Fixed" 4, "Customized" 5, "Free (Evolving)" 6,
// "Partially Fixed" 7, "Knife-Edge" 8.
int Line::symbolOf(int supportType)
{
    switch (supportType) {
    case 1:
        return SymmetryLine;
    case 4:
        return Hatch;
    case 5:
        return Crosses;
    case 6:
        return LargeChevrons;
    case 7:
        return SmallChevrons;
    case 8:
        return KnifeEdge;
    default:
        return NoSymbol;
    }
}

void Line::buildDecorations()
{
    auto makeSeparator = [this](SoSeparator*& separator, SoDrawStyle*& style, SoPackedColor*& color, unsigned value,
                                SoCoordinate3*& coordinates, SoIndexedLineSet*& lines) {
        separator = new SoSeparator;
        separator->ref();
        style = new SoDrawStyle;
        color = new SoPackedColor;
        color->orderedRGBA.setValue(value);
        coordinates = new SoCoordinate3;
        coordinates->point.setNum(0);
        lines = new SoIndexedLineSet;
        markPickable(lines);
        // Style and colour must come before the line set, since Inventor applies them only to what
        // is traversed later.
        separator->addChild(style);
        separator->addChild(color);
        separator->addChild(coordinates);
        separator->addChild(lines);
    };
    makeSeparator(symbolSeparator_, symbolDrawStyle_, symbolColor_, symbolColor, symbolCoordinates_, symbolLineSet_);
    makeSeparator(flowSeparator_, flowDrawStyle_, flowColor_, flowColor, flowCoordinates_, flowLineSet_);
    // Without a project scene the nodes stay out of any group rather than
    // reach a scene that is gone.
    if (Project* project = Project::current()) {
        project->addSupportNode(symbolSeparator_);
        project->addFlowBoundaryNode(flowSeparator_);
    }
}

void Line::releaseDecorations()
{
    // The separators double as the built flag: the redraw and clear methods test them before
    // touching the child nodes, so they are reset to null below.
    if (!symbolSeparator_)
        return;
    if (Project* project = Project::current()) {
        project->removeSupportNode(symbolSeparator_);
        project->removeFlowBoundaryNode(flowSeparator_);
    }
    for (SoSeparator* separator : {symbolSeparator_, flowSeparator_}) {
        separator->removeAllChildren();
        separator->unref();
    }
    symbolSeparator_ = nullptr;
    flowSeparator_ = nullptr;
}

// Stores the state first, then redraws from it. The two points are kept as pointers, not copied,
// so that later updates see moved ends; they must stay valid while updates can run.
void Line::setSupportDecoration(clf::Object* support, int flowKind, clf::Point* first, clf::Point* last,
                                const geometry::Vector& side, const bool& oneSided)
{
    // A null support or one of another class gives no symbol, but the flow marking is still drawn
    // by its own kind.
    auto* boundary = dynamic_cast<clf::BaseSupport*>(support);
    symbolKind_ = boundary ? symbolOf(boundary->type()) : NoSymbol;
    flowKind_ = flowKind;
    oneSided_ = oneSided;
    firstPoint_ = first;
    lastPoint_ = last;
    side_ = side;
    if (!isBuilt())
        build();
    if (!symbolSeparator_)
        return;
    // Needed although updateDecoration() empties the nodes too: on a change from a hatch to no
    // symbol that method returns early, and only this call resets symbolShown_.
    clearDecoration();
    updateDecoration();
    updateFlowBoundary();
}

void Line::clearDecoration()
{
    if (!symbolShown_ || !symbolSeparator_)
        return;
    empty(symbolCoordinates_, symbolLineSet_);
    symbolShown_ = false;
}

bool Line::frame(Frame& f) const
{
    if (!firstPoint_ || !lastPoint_)
        return false;
    f.first = {firstPoint_->x(), firstPoint_->y(), firstPoint_->z()};
    f.last = {lastPoint_->x(), lastPoint_->y(), lastPoint_->z()};
    const V d = f.last - f.first;
    f.length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Coinciding ends would divide by zero. With u zero and length 0, hatches and chevrons count
    // no marks, while drawStrokes() still draws one stroke.
    f.u = f.length > 0.0 ? d * (1.0 / f.length) : V{0, 0, 0};
    f.n = {side_.x(), side_.y(), side_.z()};
    const clf::KernelHooks& hooks = clf::kernelHooks();
    f.diagonal = hooks.hasCurrentProject() ? hooks.boundingBoxDiagonal() : 1.0;
    if (!std::isfinite(f.diagonal) || f.diagonal <= 0.0)
        f.diagonal = 1.0;
    clf::Settings& values = settings();
    f.hatchWidth = values.hatchWidth();
    // Distance that keeps one-sided hatches and chevrons off the edge. With diagonal 10 and line
    // width 0.02 it is 0.5 * 10 * 0.02 * 0.3 = 0.03.
    f.allowance = values.lineIsDot() ? 0.0 : 0.5 * f.diagonal * values.lineWidth() * 0.3;
    return std::isfinite(f.hatchWidth) && f.hatchWidth > 0.0 && std::isfinite(f.allowance)
           && std::isfinite(f.length);
}

void Line::updateDecoration()
{
    if (!symbolSeparator_)
        return;
    // Emptied before the early returns, so a missing end or unusable size leaves no old marks
    // behind.
    empty(symbolCoordinates_, symbolLineSet_);
    if (symbolKind_ == NoSymbol)
        return;
    Frame f;
    if (!frame(f))
        return;
    symbolDrawStyle_->lineWidth = 2.0f;
    switch (symbolKind_) {
    case SymmetryLine:
        drawAlong(symbolCoordinates_, symbolLineSet_, symbolDrawStyle_, 0.5, 0xF18F, f);
        break;
    case Crosses:
    case Hatch:
        drawHatch(symbolKind_ == Hatch ? 2 : 1, f);
        break;
    case LargeChevrons:
        drawChevrons(0.04, f);
        break;
    case SmallChevrons:
        drawChevrons(0.025, f);
        break;
    case KnifeEdge:
        drawStrokes(symbolCoordinates_, symbolLineSet_, symbolDrawStyle_, f);
        break;
    default:
        return;
    }
    // An edge too short for a single mark, or a count refused by markCount(), leaves no points and
    // so counts as not shown.
    symbolShown_ = symbolCoordinates_->point.getNum() > 0;
}

void Line::updateFlowBoundary()
{
    if (!flowSeparator_)
        return;
    empty(flowCoordinates_, flowLineSet_);
    Frame f;
    if (flowKind_ == 0 || !frame(f))
        return;
    flowDrawStyle_->lineWidth = 2.0f;
    if (flowKind_ == 1)
        drawAlong(flowCoordinates_, flowLineSet_, flowDrawStyle_, 1.1, 0xFF0F, f);
    else if (flowKind_ == 2)
        drawStrokes(flowCoordinates_, flowLineSet_, flowDrawStyle_, f);
}

// A chain or dashed line along the edge: beside it when one-sided, else on it.
void Line::drawAlong(SoCoordinate3* coordinates, SoIndexedLineSet* lines, SoDrawStyle* style, double shift,
                     unsigned short pattern, const Frame& f)
{
    // The shift is a multiple of this offset, which keeps two one-sided lines on the same edge
    // apart: with hatch width 1 and diagonal 100, o is 3.5, so the symmetry line sits at 1.75 and
    // the flow line at 3.85 times n.
    const double o = f.hatchWidth * f.diagonal * 0.035;
    V a = f.first;
    V b = f.last;
    if (oneSided_) {
        a = a + f.n * (shift * o);
        b = b + f.n * (shift * o);
    } else {
        // Replaces the height of the ends rather than adding to it.
        a.z = 0.1;
        b.z = 0.1;
    }
    put(coordinates, 0, a);
    put(coordinates, 1, b);
    putIndices(lines, 0, {0, 1});
    style->linePattern = pattern;
}

// Strokes across the edge, centred on it, each drawn just above and below.
void Line::drawStrokes(SoCoordinate3* coordinates, SoIndexedLineSet* lines, SoDrawStyle* style, const Frame& f)
{
    // Serves as both spacing and stroke length. With a = 2 and length 11, count is 5 and rest is
    // 1, so six strokes stand at 0.5, 2.5 and so on to 10.5; hence the loop includes count.
    const double a = f.hatchWidth * f.diagonal * 0.04;
    const int count = markCount(f.length / a);
    if (count < 0)
        return;
    const double rest = f.length - count * a;
    const V p = f.first - f.n * (a / 2) + f.u * (rest / 2);
    const V q = f.first + f.n * (a / 2) + f.u * (rest / 2);
    const V e{0, 0, 0.001};
    for (int i = 0; i <= count; ++i) {
        const V s = f.u * (i * a);
        put(coordinates, 4 * i, p + s + e);
        put(coordinates, 4 * i + 1, q + s + e);
        put(coordinates, 4 * i + 2, p + s - e);
        put(coordinates, 4 * i + 3, q + s - e);
        putIndices(lines, 6 * i, {4 * i, 4 * i + 1, -1, 4 * i + 2, 4 * i + 3, -1});
    }
    // The style node is reused between kinds, so a pattern left by drawAlong() must be reset to
    // solid.
    style->linePattern = 0xFFFF;
}

// Type 2 draws adjoining single diagonals, type 1 separate crosses. Both rise by h over a run of
// w.
void Line::drawHatch(int type, const Frame& f)
{
    const clf::Product& product = clf::product();
    const double h = f.hatchWidth * f.diagonal * product.hatchWidth;
    const double w = h;
    double gap = 0.0;
    int count;
    double start;
    if (type == 2) {
        count = markCount(f.length / w);
        start = (f.length - count * w) / 2;
    } else {
        gap = product.hatchGap * f.diagonal;
        // n crosses have n - 1 gaps between them, so one gap is added to the length before
        // dividing. With w = 2, gap = 1 and length 10, 11 / 3 gives 3 crosses covering 8, and
        // start is (10 - 9 + 1) / 2 = 1.
        count = markCount((gap + f.length) / (gap + w));
        start = (f.length - count * (gap + w) + gap) / 2;
    }
    if (count < 0)
        return;
    V p;
    V q;
    // p and q are opposite corners of the first mark's box: one-sided it stands on the n side of
    // the edge, otherwise it straddles the edge at height 0.1.
    if (oneSided_) {
        p = f.first + f.u * start + f.n * f.allowance;
        q = p + f.u * w + f.n * h;
    } else {
        p = f.first + f.u * start - f.n * (h / 2);
        q = f.first + f.n * (h / 2) + f.u * (w + start);
        p.z = 0.1;
        q.z = 0.1;
    }
    for (int i = 0; i < count; ++i) {
        if (type == 2) {
            const V s = f.u * (i * w);
            put(symbolCoordinates_, 2 * i, p + s);
            put(symbolCoordinates_, 2 * i + 1, q + s);
            putIndices(symbolLineSet_, 3 * i, {2 * i, 2 * i + 1, -1});
        } else {
            const V s = f.u * (i * (w + gap));
            const V a = p + s;
            const V b = q + s;
            put(symbolCoordinates_, 4 * i, a);
            put(symbolCoordinates_, 4 * i + 1, b);
            // The second diagonal joins the other two corners, found by moving p forward and q
            // back by w.
            put(symbolCoordinates_, 4 * i + 2, a + f.u * w);
            put(symbolCoordinates_, 4 * i + 3, b - f.u * w);
            putIndices(symbolLineSet_, 6 * i, {4 * i, 4 * i + 1, -1, 4 * i + 2, 4 * i + 3, -1});
        }
    }
    symbolDrawStyle_->linePattern = 0xFFFF;
}

// Draws a pair of chevrons per cell, pointing away from each other along the edge. The factor
// scales the chevrons but not the gap, which follows the diagonal alone.
void Line::drawChevrons(double factor, const Frame& f)
{
    const double h = f.hatchWidth * f.diagonal * factor;
    const double w = h;
    const double gap = 0.02 * f.diagonal;
    const int count = markCount((gap + f.length) / (gap + w));
    if (count < 0)
        return;
    const double start = (f.length - count * (gap + w) + gap) / 2;
    V p;
    V q;
    if (oneSided_) {
        p = f.first + f.u * start + f.n * f.allowance;
        q = p + f.u * w + f.n * h;
    } else {
        p = f.first + f.u * start - f.n * (h / 2);
        q = f.first + f.n * (h / 2) + f.u * (w + start);
        p.z = 0.1;
        q.z = 0.1;
    }
    const V c = f.u * w;
    for (int i = 0; i < count; ++i) {
        const V s = f.u * ((w + gap) * i);
        put(symbolCoordinates_, 6 * i, p + s - c * 0.1);
        // q - c lies straight across from p, so the midpoint is halfway up. Moved back 0.6 w
        // against 0.1 w for the two ends, it forms a tip 0.5 w deep; the second chevron mirrors
        // this beyond the far side of the cell.
        put(symbolCoordinates_, 6 * i + 1, mid(p + s, q + s - c) - c * 0.6);
        put(symbolCoordinates_, 6 * i + 2, q + s - c * 1.1);
        put(symbolCoordinates_, 6 * i + 3, p + s + c * 1.1);
        put(symbolCoordinates_, 6 * i + 4, mid(p + s + c, q + s) + c * 0.6);
        put(symbolCoordinates_, 6 * i + 5, q + s + c * 0.1);
        // Each pair takes six points and eight indices, which is why the offsets step by 6 and 8.
        putIndices(symbolLineSet_, 8 * i, {6 * i, 6 * i + 1, 6 * i + 2, -1, 6 * i + 3, 6 * i + 4, 6 * i + 5, -1});
    }
    symbolDrawStyle_->linePattern = 0xFFFF;
}

} // namespace so
