/*
 * Draws a line in one of several styles, from a plain stroke to bars and arcs, on three strips
 * below one separator. build() makes the nodes of all styles once and keeps references to them; a
 * change of style then takes the old nodes out of the strips, attaches the new ones and calls
 * update(), which places them between the model's end points. Each strip starts with three
 * permanent nodes, one of them a texture that carries the model's colour lists. Colour changes and
 * selection work on these textures separately from the geometry.
 */
#include "so/Line.h"

#include "clfbase/Numeric.h"
#include "kernelObj/KernelHooks.h"
#include "shape/Line.h"
#include "shape/Point.h"
#include "so/ArcCurves.h"
#include "so/TextureSize.h"

#include <Inventor/nodes/SoComplexity.h>
#include <Inventor/nodes/SoCoordinate4.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoCylinder.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoIndexedLineSet.h>
#include <Inventor/nodes/SoNurbsCurve.h>
#include <Inventor/nodes/SoPackedColor.h>
#include <Inventor/nodes/SoRotationXYZ.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTexture2.h>
#include <Inventor/nodes/SoTranslation.h>
#include <Inventor/nodes/SoVertexProperty.h>

#include <cmath>
#include <vector>

namespace so {

// Shared by all lines: while it is false, update() leaves the symbols as they are.
bool Line::decorationsEnabled = true;

namespace {

// Keeps values that are not finite out of the Coin fields; they become 0.
float finite(double value)
{
    return std::isfinite(value) ? static_cast<float>(value) : 0.0f;
}

} // namespace

Line::Line(clf::Line* line) : Drawn<Facet>(line)
{
    lineSeparator_ = new SoSeparator;
    addNode(lineSeparator_);
    // The loop variable is a reference to the pointer, so the new separators are stored in strips_
    // itself.
    for (SoSeparator*& strip : strips_) {
        strip = new SoSeparator;
        strip->ref();
        lineSeparator_->addChild(strip);
    }
    setName("Line");
    clf::Settings& values = settings();
    radius_ = values.pointDefaultRadius();
    applyColor();
    // Without both ends nothing is built here; update() does it once they exist.
    if (line && line->firstPoint() && line->lastPoint()) {
        build();
        if (!values.viewLines())
            hide();
        init();
    }
}

Line::~Line()
{
    releaseDecorations();
    // Runs while the built flag still holds and the strips still exist, as it needs both.
    removeStyleNodes();
    for (SoSeparator* strip : strips_) {
        strip->removeAllChildren();
        strip->unref();
    }
    lineSeparator_->removeAllChildren();
    if (isBuilt()) {
        // Has to name the same sixteen nodes as the list in build(), so that each ref() there is
        // matched by one unref().
        for (SoNode* node : std::vector<SoNode*>{vertexProperty_, lineSet_, cylinder_, bars_[0], bars_[1], bars_[2],
                                                 centre_, rotationX_, rotationY_, rotationZ_, negativeSide_,
                                                 positiveSide_, arcCoordinates1_, arcCurve1_, arcCoordinates2_,
                                                 arcCurve2_})
            node->unref();
    }
    removeNode(lineSeparator_);
}

clf::Line* Line::line() const
{
    // The cast is unchecked and relies on the constructor, which accepts nothing but a clf::Line;
    // null stays null.
    return static_cast<clf::Line*>(object());
}

void Line::build()
{
    if (isBuilt())
        return;
    // Set before anything else, because attachStyleNodes() below would otherwise call build()
    // again.
    setBuilt();
    complexity_ = new SoComplexity;
    complexity_->textureQuality = 0.1f;
    bodyDrawStyle_ = new SoDrawStyle;
    bodyDrawStyle_->lineWidth = 5.0f;
    // The strips share the complexity and draw style nodes but have a texture each.
    // removeStyleNodes() counts on exactly these three children at the front.
    for (std::size_t i = 0; i < 3; ++i) {
        textures_[i] = new SoTexture2;
        textures_[i]->model = SoTexture2::DECAL;
        textures_[i]->wrapS = SoTexture2::REPEAT;
        textures_[i]->wrapT = SoTexture2::REPEAT;
        strips_[i]->addChild(complexity_);
        strips_[i]->addChild(textures_[i]);
        strips_[i]->addChild(bodyDrawStyle_);
    }
    buildDecorations();

    vertexProperty_ = new SoVertexProperty;
    lineSet_ = new SoIndexedLineSet;
    markPickable(lineSet_);
    cylinder_ = new SoCylinder;
    markPickable(cylinder_);
    for (SoCube*& bar : bars_) {
        bar = new SoCube;
        markPickable(bar);
    }
    centre_ = new SoTranslation;
    rotationX_ = new SoRotationXYZ;
    rotationX_->axis = SoRotationXYZ::X;
    rotationY_ = new SoRotationXYZ;
    rotationY_->axis = SoRotationXYZ::Y;
    rotationZ_ = new SoRotationXYZ;
    rotationZ_->axis = SoRotationXYZ::Z;
    negativeSide_ = new SoTranslation;
    positiveSide_ = new SoTranslation;
    arcCoordinates1_ = new SoCoordinate4;
    arcCurve1_ = new SoNurbsCurve;
    markPickable(arcCurve1_);
    arcCoordinates2_ = new SoCoordinate4;
    arcCurve2_ = new SoNurbsCurve;
    markPickable(arcCurve2_);
    // A style's nodes leave the scene when another style is chosen; without these references Coin
    // would delete them then.
    for (SoNode* node : std::vector<SoNode*>{vertexProperty_, lineSet_, cylinder_, bars_[0], bars_[1], bars_[2],
                                             centre_, rotationX_, rotationY_, rotationZ_, negativeSide_,
                                             positiveSide_, arcCoordinates1_, arcCurve1_, arcCoordinates2_,
                                             arcCurve2_})
        node->ref();
    attachStyleNodes();
}

void Line::attachStyleNodes()
{
    if (!isBuilt()) {
        build();
        return; // build attaches
    }
    SoSeparator* strip0 = strips_[0];
    // In Coin the transformation nearest the shape acts first: the bar is turned about z, then y,
    // then x, and moved last. The side offset stands before the rotations and is therefore
    // measured along the scene's axes, not the bar's.
    auto placed = [this](SoSeparator* strip, SoNode* side, SoCube* bar) {
        strip->addChild(centre_);
        if (side)
            strip->addChild(side);
        strip->addChild(rotationX_);
        strip->addChild(rotationY_);
        strip->addChild(rotationZ_);
        strip->addChild(bar);
    };
    switch (style_) {
    case Plain:
        strip0->addChild(lineSet_);
        break;
    case Cylinder:
        strip0->addChild(centre_);
        strip0->addChild(rotationX_);
        strip0->addChild(rotationY_);
        strip0->addChild(rotationZ_);
        strip0->addChild(cylinder_);
        break;
    case Bar:
        placed(strip0, nullptr, bars_[0]);
        break;
    case TripleBar:
        placed(strip0, nullptr, bars_[0]);
        placed(strips_[1], negativeSide_, bars_[1]);
        placed(strips_[2], positiveSide_, bars_[2]);
        break;
    case Arc:
        strip0->addChild(arcCoordinates1_);
        strip0->addChild(arcCurve1_);
        break;
    case DoubleArc:
        strip0->addChild(arcCoordinates1_);
        strip0->addChild(arcCurve1_);
        strip0->addChild(arcCoordinates2_);
        strip0->addChild(arcCurve2_);
        break;
    default:
        break;
    }
    // Values of a style out of use are not kept current, so the nodes just attached take the
    // present end points here.
    update();
}

// Takes out exactly what the current style added; both arc styles' nodes
// go, so a switch between Arc and DoubleArc leaves no stale curve behind.
void Line::removeStyleNodes()
{
    if (!isBuilt())
        return;
    // The three shared strip nodes stay at the front of every strip.
    for (SoSeparator* strip : strips_)
        while (strip->getNumChildren() > 3)
            strip->removeChild(strip->getNumChildren() - 1);
}

void Line::switchStyle(Style style)
{
    removeStyleNodes();
    // Has to change between the two calls, because attachStyleNodes() chooses the nodes by it.
    style_ = style;
    attachStyleNodes();
}

void Line::showAsLine()
{
    if (style_ == Plain || !isStraight())
        return;
    switchStyle(Plain);
}

void Line::showAsCylinder()
{
    if (style_ == Cylinder || !isStraight())
        return;
    switchStyle(Cylinder);
}

void Line::showAsBar()
{
    if (style_ == Bar || !isStraight())
        return;
    switchStyle(Bar);
}

void Line::showAsTripleBar()
{
    if (style_ == TripleBar || !isStraight())
        return;
    switchStyle(TripleBar);
}

void Line::showAsArc(double sweep)
{
    // A sweep of zero describes no arc and is refused, as is one that is not finite; the current
    // style then stays.
    if (style_ == Arc || sweep == 0.0 || !std::isfinite(sweep))
        return;
    removeStyleNodes();
    // Stored before the nodes are attached, since attaching ends in update(), which computes the
    // curve from it.
    sweep1_ = sweep;
    style_ = Arc;
    attachStyleNodes();
}

void Line::showAsDoubleArc(double sweep1, double sweep2)
{
    // Both sweeps must be usable; if one is not, neither is stored.
    if (style_ == DoubleArc || sweep1 == 0.0 || sweep2 == 0.0 || !std::isfinite(sweep1) || !std::isfinite(sweep2))
        return;
    removeStyleNodes();
    sweep1_ = sweep1;
    sweep2_ = sweep2;
    style_ = DoubleArc;
    attachStyleNodes();
}

void Line::setRadius(const double& radius)
{
    if (radius == radius_)
        return;
    if (radius_ == 0.0) {
        showAsLine();
        return;
    }
    // Written as a negated range so that a value that is not a number fails it too. A radius of
    // 1000 or -1 is stored as 0 and the plain style is asked for.
    if (!(radius >= 0.0 && radius < 1000.0)) {
        radius_ = 0.0;
        showAsLine();
        return;
    }
    radius_ = radius;
    update();
}

void Line::setWidth(const double& width)
{
    if (width == width_)
        return;
    if (width_ == 0.0 || !std::isfinite(width) || width < 0.0) {
        showAsLine();
        return;
    }
    width_ = width;
    update();
}

void Line::setLineWidth(const double& width)
{
    if (bodyDrawStyle_)
        bodyDrawStyle_->lineWidth = finite(width);
}

void Line::setDecorationLineWidth(const double& width)
{
    if (symbolDrawStyle_)
        symbolDrawStyle_->lineWidth = finite(width);
}

void Line::update()
{
    if (clf::kernelHooks().isReadingFile())
        return;
    clf::Line* model = line();
    if (!isBuilt()) {
        // A line without both ends is built when it has them.
        if (!model || !model->firstPoint() || !model->lastPoint())
            return;
        build();
        return; // build updates
    }
    // A built line that has lost an end keeps its last geometry and refreshes just its colours.
    if (!model || !model->firstPoint() || !model->lastPoint()) {
        updateTexture();
        return;
    }
    const clf::Point& first = *model->firstPoint();
    const clf::Point& last = *model->lastPoint();
    const double factor = thicknessFactor();
    const double thick = std::isfinite(thickness()) ? thickness() : 0.0;
    switch (style_) {
    case Plain:
        // set1Value() extends the field as needed, so it holds 21 places of which the index list
        // names two, 10 and 20. The numbers here and in coordIndex have to match.
        vertexProperty_->vertex.set1Value(10, finite(first.x()), finite(first.y()), finite(first.z()));
        vertexProperty_->vertex.set1Value(20, finite(last.x()), finite(last.y()), finite(last.z()));
        lineSet_->vertexProperty = vertexProperty_;
        lineSet_->coordIndex.set1Value(0, 10);
        lineSet_->coordIndex.set1Value(1, 20);
        break;
    case Arc:
    case DoubleArc: {
        // Arcs are raised by half the drawn thickness: a thickness of 0.4 with factor 1 lifts them
        // by 0.2.
        const double lift = thick * factor * 0.5;
        const geometry::Point s(first.x(), first.y(), first.z() + lift);
        const geometry::Point e(last.x(), last.y(), last.z() + lift);
        setArcNurbsBySweep(arcCoordinates1_, arcCurve1_, s, e, sweep1_);
        if (style_ == DoubleArc)
            setArcNurbsBySweep(arcCoordinates2_, arcCurve2_, s, e, sweep2_);
        break;
    }
    default: {
        const double dx = first.x() - last.x();
        const double dy = first.y() - last.y();
        const double dz = first.z() - last.z();
        const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
        // Finds the turns that bring the y axis, along which Coin's cylinders and cubes have their
        // height, onto first - last. a1 turns the y-z part onto y, leaving y1 as its length and z1
        // near 0; a2 is then 0, or a half turn when dx is negative; a3 tilts y towards x. For
        // first (3,4,0) and last (0,0,0), a1 and a2 are 0, a3 = atan2(-3, 4) = -0.64 and the
        // length is 5; y turned by a3 about z gives (0.6, 0.8, 0), the line's direction.
        const double a1 = std::atan2(dz, dy);
        const double y1 = std::cos(-a1) * dy - std::sin(-a1) * dz;
        const double z1 = std::sin(-a1) * dy + std::cos(-a1) * dz;
        // The tolerance keeps rounding noise in dx and z1 from producing an arbitrary angle.
        const double a2 = clf::compareWithTolerance(dx, "==", 0.0) ? 0.0 : std::atan2(z1, dx);
        const double a3 = std::atan2(-(std::cos(-a2) * dx + std::sin(-a2) * z1), y1);
        // Coin centres cylinders and cubes on their origin, so they are moved to the middle of the
        // line.
        centre_->translation.setValue(finite((first.x() + last.x()) / 2), finite((first.y() + last.y()) / 2),
                                      finite((first.z() + last.z()) / 2));
        rotationX_->angle = finite(a1);
        rotationY_->angle = finite(a2);
        rotationZ_->angle = finite(a3);
        if (style_ == Cylinder) {
            cylinder_->height = finite(length);
            cylinder_->radius = finite(radius_ * factor);
            break;
        }
        for (SoCube* bar : bars_) {
            bar->height = finite(length);
            bar->depth = finite(thick * factor);
        }
        bars_[0]->width = finite(width_ * factor);
        if (style_ == TripleBar) {
            // The side bars are half as wide as the middle one.
            bars_[1]->width = finite(width_ * 0.5 * factor);
            bars_[2]->width = finite(width_ * 0.5 * factor);
            // (first - last) x z, in the plan.
            double sx = dy;
            double sy = -dx;
            const double plan = std::hypot(sx, sy);
            // The side bars' centres lie 0.75 widths from the axis, half the middle bar plus half
            // a side bar, so the bars touch. Width 0.4 with factor 1 gives 0.3: the middle bar
            // reaches 0.2 and a side bar covers 0.2 to 0.4. A vertical line has no direction in
            // plan; its scale is 0 and the bars share one centre.
            const double scale = plan > 0.0 ? width_ * 1.5 * 0.5 * factor / plan : 0.0;
            sx *= scale;
            sy *= scale;
            positiveSide_->translation.setValue(finite(sx), finite(sy), 0.0f);
            negativeSide_->translation.setValue(finite(-sx), finite(-sy), 0.0f);
        }
        break;
    }
    }
    if (symbolShown_ && decorationsEnabled) {
        clearDecoration();
        updateDecoration();
        updateFlowBoundary();
    }
    updateTexture();
}

void Line::loadColors()
{
    clf::Settings& values = settings();
    // Kind 1 is the normal colour and kind 2 the one for a selected line.
    Facet::setColor(values.lineDefaultColor(), 1u);
    Facet::setColor(values.lineSelectColor(), 2u);
}

void Line::setColor(int& red, int& green, int& blue, int& alpha, unsigned kinds)
{
    Facet::setColor(red, green, blue, alpha, kinds);
}

void Line::setColor(const clf::Color& color, unsigned kinds)
{
    Facet::setColor(color, kinds);
}

void Line::setColor(const unsigned& packed, unsigned kinds)
{
    Facet::setColor(packed, kinds);
    updateTexture();
}

void Line::highlight()
{
    // A DECAL texture covers the colour beneath it, so the images are emptied to let the selection
    // colour show. Before build() the pointers are null.
    for (SoTexture2* texture : textures_)
        if (texture)
            texture->image.setValue(SbVec2s(0, 0), 0, nullptr);
    if (symbolColor_)
        symbolColor_->orderedRGBA.setValue(selectColorValue());
    Facet::highlight();
}

void Line::unhighlight()
{
    if (symbolColor_)
        symbolColor_->orderedRGBA.setValue(symbolColor);
    // Comes before updateTexture(), which does nothing while the line is selected.
    Facet::unhighlight();
    clf::Line* model = line();
    if (model && model->colorCount(0) > 0)
        updateTexture();
}

void Line::updateTexture()
{
    if (isSelected() || !isBuilt())
        return;
    clf::Line* model = line();
    // List 0 decides for the whole line: when it is empty, all three textures are cleared whatever
    // the other lists hold.
    if (!model || model->colorCount(0) == 0) {
        for (SoTexture2* texture : textures_)
            texture->image.setValue(SbVec2s(0, 0), 0, nullptr);
        return;
    }
    // List 0 colours texture 0, list 1 texture 2 (the left bar), list 2 texture 1.
    const int textureOfList[3] = {0, 2, 1};
    for (int list = 0; list < 3; ++list) {
        const int count = model->colorCount(list);
        if (count == 0)
            continue;
        const std::vector<clf::Color*>& colors = model->colorsBegin(list);
        const int side = textureSize(count);
        std::vector<unsigned char> pixels(static_cast<std::size_t>(side * 4), 0);
        for (int j = 0; j < side; ++j) {
            // The colours repeat until the texture is full: 3 colours on 4 pixels give 0, 1, 2, 0.
            const clf::Color* color = colors[static_cast<std::size_t>(j % count)];
            if (!color) {
                CLF_INTERNAL_ERROR(QStringLiteral("New NULL color is used!"));
                // The pixel keeps its four zero bytes, alpha included.
                continue;
            }
            unsigned char* pixel = &pixels[static_cast<std::size_t>(j * 4)];
            pixel[0] = static_cast<unsigned char>(color->red());
            pixel[1] = static_cast<unsigned char>(color->green());
            pixel[2] = static_cast<unsigned char>(color->blue());
            pixel[3] = static_cast<unsigned char>(color->alpha());
        }
        // The image is one pixel wide and side pixels high with four bytes per pixel, so the
        // colours follow each other along one direction. The field copies the bytes, so the local
        // vector may go.
        textures_[static_cast<std::size_t>(textureOfList[list])]->image.setValue(
            SbVec2s(1, static_cast<short>(side)), 4, pixels.data());
    }
}

} // namespace so
