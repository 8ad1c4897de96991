#pragma once

#include "so/Drawn.h"

class SoComplexity;
class SoCylinder;
class SoDrawStyle;
class SoPointSet;
class SoRotation;
class SoSeparator;
class SoSphere;
class SoTranslation;
class SoVertexProperty;

namespace clf {
class Point;
}

namespace so {

class Support;

// The scene object of a model point: a screen-sized dot, a small sphere or a
// short upright cylinder, and the symbol of a point support hatched on it.
// A new point starts as a dot, hidden unless viewPoints is set.
class Point : public Drawn<Shape> {
public:
    enum Mode { Dot = 0, Sphere = 1, Cylinder = 2, Unbuilt = 3 };

    explicit Point(clf::Point* point);
    Point(const Point&) = delete;
    Point& operator=(const Point&) = delete;
    ~Point() override;

    virtual clf::Point* point() const;
    void update() override;
    void build() override;
    // The point colours of the settings; the edge colour stays.
    void loadColors() override;
    // Replaces the support symbol with one of the support; its cones pick this point.
    void hatch(clf::Object* support) override;

    void showAsDot();
    void showAsSphere();
    void showAsCylinder();
    // Sizes of 1000 or more and negative ones become 0; a radius of 0 stays
    // (the point turns back into a dot).
    void setSize(double radius);
    void setHeight(double height);
    void showAsNodeCylinder(double radius) override;

    int mode() const { return mode_; }
    double radius() const { return radius_; }
    double height() const { return height_; }
    SoSeparator* separator() const { return separator_; }
    SoVertexProperty* vertexProperty() const { return vertexProperty_; }
    SoPointSet* pointSet() const { return pointSet_; }
    SoTranslation* translation() const { return translation_; }
    SoSphere* sphere() const { return sphere_; }
    SoCylinder* cylinder() const { return cylinder_; }
    Support* supportSymbol() const { return support_; }
    // The complexity node every scene point shares.
    static SoComplexity* complexity() { return complexity_; }

protected:
    void removeCylinderNodes();
    void removeSphereNodes();
    void addCylinderNodes();
    void attachModeNodes();

private:
    void removeModeNodes();
    void switchTo(Mode mode);

    static inline SoComplexity* complexity_ = nullptr;

    int mode_ = Unbuilt;
    SoSeparator* separator_;
    SoTranslation* translation_ = nullptr;
    SoRotation* rotation_ = nullptr;
    SoVertexProperty* vertexProperty_ = nullptr;
    SoPointSet* pointSet_ = nullptr;
    double radius_ = 0.1;
    double height_ = 0.11;
    SoSphere* sphere_ = nullptr;
    SoCylinder* cylinder_ = nullptr;
    Support* support_ = nullptr;
};

} // namespace so
