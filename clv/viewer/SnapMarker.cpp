#include "clv/viewer/SnapMarker.h"

#include "clv/viewer/SnapMarkerSymbol.h"

#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoIndexedLineSet.h>
#include <Inventor/nodes/SoPickStyle.h>
#include <Inventor/nodes/SoScale.h>
#include <Inventor/nodes/SoTranslation.h>

namespace clv {

namespace {

// Made by the first marker and kept until exit.
SoBaseColor* sharedColour()
{
    static SoBaseColor* colour = [] {
        auto* node = new SoBaseColor;
        node->ref();
        node->rgb.setValue(1, 0, 0);
        return node;
    }();
    return colour;
}

} // namespace

SoScale* SnapMarker::sharedScale()
{
    static SoScale* scale = [] {
        auto* node = new SoScale;
        node->ref();
        node->scaleFactor.setValue(1, 1, 0);
        return node;
    }();
    return scale;
}

void SnapMarker::setSize(float size)
{
    sharedScale()->scaleFactor.setValue(size, size, 0);
}

SnapMarker::SnapMarker(int kind)
    : kind_(kind)
{
    // Before the camera a pick meets the marker with the ray of the last
    // pick: as built (above the plane, at the origin) it took the next click
    // from the model after a click near the origin, shown or not.
    auto* unpickable = new SoPickStyle;
    unpickable->style = SoPickStyle::UNPICKABLE;
    addChild(unpickable);
    style_ = new SoDrawStyle;
    style_->lineWidth = 2;
    style_->style = SoDrawStyle::INVISIBLE;
    addChild(style_);
    addChild(sharedColour());
    translation_ = new SoTranslation;
    translation_->translation.setValue(0, 0, 1);
    addChild(translation_);
    addChild(sharedScale());
    coordinates_ = new SoCoordinate3;
    lines_ = new SoIndexedLineSet;
    const SnapMarkerSymbol symbol = SnapMarkerSymbol::ofKind(kind);
    for (int i = 0; i < symbol.vertices.size(); ++i)
        coordinates_->point.set1Value(i, float(symbol.vertices[i].x()), float(symbol.vertices[i].y()), 0);
    int index = 0;
    for (int i = 0; i + 1 < symbol.segments.size(); i += 2) {
        lines_->coordIndex.set1Value(index++, symbol.segments[i]);
        lines_->coordIndex.set1Value(index++, symbol.segments[i + 1]);
        lines_->coordIndex.set1Value(index++, -1);
    }
    if (index == 0)
        lines_->coordIndex.setNum(0);
    addChild(coordinates_);
    addChild(lines_);
}

SnapMarker::~SnapMarker()
{
    removeAllChildren();
}

void SnapMarker::show()
{
    style_->style = SoDrawStyle::LINES;
}

void SnapMarker::hide()
{
    style_->style = SoDrawStyle::INVISIBLE;
}

bool SnapMarker::isShown() const
{
    return style_->style.getValue() == SoDrawStyle::LINES;
}

void SnapMarker::moveTo(float x, float y)
{
    translation_->translation.setValue(x, y, -1);
}

} // namespace clv
