#pragma once

#include "so/Drawn.h"

#include <QString>

#include <array>

class SoComplexity;
class SoCoordinate3;
class SoCoordinate4;
class SoCube;
class SoCylinder;
class SoDrawStyle;
class SoIndexedLineSet;
class SoNurbsCurve;
class SoPackedColor;
class SoRotationXYZ;
class SoSeparator;
class SoTexture2;
class SoTranslation;
class SoVertexProperty;

namespace clf {
class Line;
class Point;
}

namespace so {

// The scene object of a straight model line (zone and solid edges, vover
// lines, design outlines) in one of six styles: a thin line, a cylinder, one
// or three boxes, one or two circular arcs. Its three colour lists colour it
// with stripe textures: list 0 the line, cylinder, middle box and arcs; with
// three boxes list 1 the left one and list 2 the right one.
class Line : public Drawn<Facet> {
public:
    enum Style { Plain = 0, Cylinder = 1, Bar = 2, TripleBar = 3, Arc = 4, DoubleArc = 5 };
    // The colour of the edge symbol while the line is not highlighted.
    static constexpr unsigned symbolColor = 0x464646FFu;

    explicit Line(clf::Line* line);
    ~Line() override;

    // Edge symbols and flow-boundary markings follow moved ends only while set.
    static bool decorationsEnabled;
    static void setDecorationsEnabled(bool enabled) { decorationsEnabled = enabled; }

    virtual clf::Line* line() const;
    virtual bool isPlain() const { return style_ == Plain; }
    virtual bool isCylinder() const { return style_ == Cylinder; }
    virtual bool isBar() const { return style_ == Bar; }
    virtual bool isTripleBar() const { return style_ == TripleBar; }
    virtual bool isArc() const { return style_ == Arc; }
    virtual bool isDoubleArc() const { return style_ == DoubleArc; }
    // Once an arc sweep is set the straight styles can no longer be chosen.
    virtual bool isStraight() const { return sweep1_ == 0.0; }
    virtual void showAsLine();
    virtual void showAsCylinder();
    virtual void showAsBar();
    virtual void showAsTripleBar();
    virtual void showAsArc(double sweep);
    virtual void showAsDoubleArc(double sweep1, double sweep2);
    virtual double radius() const { return radius_; }
    // Out of 0 to below 1000 the line turns plain with radius 0.
    virtual void setRadius(const double& radius);
    virtual double width() const { return width_; }
    virtual void setWidth(const double& width);
    virtual void setLineWidth(const double& width);
    virtual void setDecorationLineWidth(const double& width);

    // Edge symbols by support name; the flow-boundary marking by kind.
    enum Symbol { NoSymbol = 0, Crosses = 1, Hatch = 2, SymmetryLine = 3, LargeChevrons = 4, SmallChevrons = 5,
                  KnifeEdge = 6 };
    static int symbolOf(int supportType);
    void setSupportDecoration(clf::Object* support, int flowKind, clf::Point* first, clf::Point* last,
                              const geometry::Vector& side, const bool& oneSided) override;
    void clearDecoration();
    // Redraw from the ends; nothing for sizes that are not numbers, not
    // positive, or that would need more than maximumMarks marks.
    void updateDecoration();
    void updateFlowBoundary();
    static constexpr double maximumMarks = 10000.0;
    static constexpr unsigned flowColor = 0x960505FFu;

    int symbolKind() const { return symbolKind_; }
    bool isSymbolShown() const { return symbolShown_; }
    SoSeparator* symbolSeparator() const { return symbolSeparator_; }
    SoCoordinate3* symbolCoordinates() const { return symbolCoordinates_; }
    SoIndexedLineSet* symbolLineSet() const { return symbolLineSet_; }
    SoDrawStyle* symbolDrawStyle() const { return symbolDrawStyle_; }
    SoSeparator* flowSeparator() const { return flowSeparator_; }
    SoCoordinate3* flowCoordinates() const { return flowCoordinates_; }
    SoIndexedLineSet* flowLineSet() const { return flowLineSet_; }
    SoDrawStyle* flowDrawStyle() const { return flowDrawStyle_; }
    SoPackedColor* flowColorNode() const { return flowColor_; }

    void build() override;
    void update() override;
    void loadColors() override;
    void setColor(int& red, int& green, int& blue, int& alpha, unsigned kinds) override;
    void setColor(const clf::Color& color, unsigned kinds) override;
    void setColor(const unsigned& packed, unsigned kinds) override;
    void highlight() override;
    void unhighlight() override;
    void updateTexture() override;

    int style() const { return style_; }
    SoSeparator* strip(int index) const { return strips_[static_cast<std::size_t>(index)]; }
    SoTexture2* texture(int index) const { return textures_[static_cast<std::size_t>(index)]; }
    SoVertexProperty* vertexProperty() const { return vertexProperty_; }
    SoIndexedLineSet* lineSet() const { return lineSet_; }
    SoCylinder* cylinder() const { return cylinder_; }
    SoCube* bar(int index) const { return bars_[static_cast<std::size_t>(index)]; }
    SoTranslation* centreTranslation() const { return centre_; }
    SoTranslation* sideTranslation(bool positive) const { return positive ? positiveSide_ : negativeSide_; }
    SoCoordinate4* arcCoordinates(int index) const { return index == 1 ? arcCoordinates1_ : arcCoordinates2_; }
    SoPackedColor* symbolColorNode() const { return symbolColor_; }
    SoDrawStyle* bodyDrawStyle() const { return bodyDrawStyle_; }

private:
    struct Frame;
    void buildDecorations();
    void releaseDecorations();
    bool frame(Frame& f) const;
    void drawAlong(SoCoordinate3* coordinates, SoIndexedLineSet* lines, SoDrawStyle* style, double shift,
                   unsigned short pattern, const Frame& f);
    void drawStrokes(SoCoordinate3* coordinates, SoIndexedLineSet* lines, SoDrawStyle* style, const Frame& f);
    void drawHatch(int type, const Frame& f);
    void drawChevrons(double factor, const Frame& f);
    void attachStyleNodes();
    void removeStyleNodes();
    void switchStyle(Style style);

    int style_ = Plain;
    double radius_ = 1.0;
    double width_ = 1.0;
    SoVertexProperty* vertexProperty_ = nullptr;
    SoIndexedLineSet* lineSet_ = nullptr;
    SoDrawStyle* bodyDrawStyle_ = nullptr;
    SoDrawStyle* symbolDrawStyle_ = nullptr;
    SoPackedColor* symbolColor_ = nullptr;
    SoSeparator* symbolSeparator_ = nullptr;
    SoSeparator* lineSeparator_;
    std::array<SoSeparator*, 3> strips_{};
    SoCylinder* cylinder_ = nullptr;
    std::array<SoCube*, 3> bars_{};
    SoTranslation* centre_ = nullptr;
    SoRotationXYZ* rotationX_ = nullptr;
    SoRotationXYZ* rotationY_ = nullptr;
    SoRotationXYZ* rotationZ_ = nullptr;
    SoTranslation* negativeSide_ = nullptr;
    SoTranslation* positiveSide_ = nullptr;
    SoComplexity* complexity_ = nullptr;
    std::array<SoTexture2*, 3> textures_{};
    SoCoordinate4* arcCoordinates1_ = nullptr;
    SoNurbsCurve* arcCurve1_ = nullptr;
    double sweep1_ = 0.0;
    int symbolKind_ = NoSymbol;
    int flowKind_ = 0;
    bool symbolShown_ = false;
    bool oneSided_ = false;
    clf::Point* firstPoint_ = nullptr;
    clf::Point* lastPoint_ = nullptr;
    geometry::Vector side_;
    SoCoordinate3* symbolCoordinates_ = nullptr;
    SoIndexedLineSet* symbolLineSet_ = nullptr;
    SoSeparator* flowSeparator_ = nullptr;
    SoDrawStyle* flowDrawStyle_ = nullptr;
    SoPackedColor* flowColor_ = nullptr;
    SoCoordinate3* flowCoordinates_ = nullptr;
    SoIndexedLineSet* flowLineSet_ = nullptr;
    SoCoordinate4* arcCoordinates2_ = nullptr;
    SoNurbsCurve* arcCurve2_ = nullptr;
    double sweep2_ = 0.0;
};

} // namespace so
