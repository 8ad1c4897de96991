#pragma once

class SoNode;

namespace so {

// A straight line between two fixed points with its own colour, drawn by the
// scene-object library (LineSegment) and made through the kernel hook
// createSegment: layers without Coin (connections, vover lines) hold it by
// this interface and hand its root to the viewer (addAnnotation).
class Segment {
public:
    virtual ~Segment() = default;
    virtual void show() = 0;
    virtual void hide() = 0;
    // Components 0 to 1.
    virtual void setColor(float red, float green, float blue) = 0;
    // The node the owner adds to, and removes from, a scene group or the viewer.
    virtual SoNode* rootNode() const = 0;
};

} // namespace so
