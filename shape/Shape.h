#pragma once

#include "clfbase/BoundingBox.h"
#include "clfbase/Color.h"
#include "geometry/Point.h"
#include "geometry/Vector.h"
#include "kernelObj/BaseContainer.h"
#include "kernelObj/Container.h"
#include "kernelObj/ObjectClass.h"

#include <QList>

#include <memory>
#include <vector>

// The document passes of a shape level (with CLF_OBJECT_CLASS_WITH_HANDED_LEVEL):
// a read first lets the children the shape holds prepare, and its base
// levels report every attribute they do not know; readAttributes then
// registers the shape with its points and lines again.
#define CLF_DEFINE_SHAPE_LEVEL_READ(Class, BaseClass)                       \
    bool Class::readXml(const QDomElement& start, bool)                     \
    {                                                                       \
        prepareReadAll();                                                   \
        return level_.readXml<BaseClass>(*this, start, true);               \
    }
#define CLF_DEFINE_SHAPE_LEVEL_READ_ATTRIBUTES(Class, BaseClass)            \
    bool Class::readAttributes()                                            \
    {                                                                       \
        const bool result = level_.readAttributes<BaseClass>(*this);        \
        addObserver();                                                      \
        return result;                                                      \
    }

namespace so {
class Annotation;
}

namespace clf {

class ConcaveHandler;
class Line;
class Point;
class NodeList;
class PointMove;
class PointPosition;
class StraightLine;

// The base of every drawable shape: colours, colour lists, the shapes that
// depend on this one (observers), the object it stands for when picked, a
// displacement, per-load-case position points and markers, and the common
// transformations, which all end in the one pure transform().
//
// A shape stands in the containers of one part, its parent, which owns it;
// every other list (observers, vertex and edge lists, end points) only refers.
// Its class level merges its attributes into the element of the most derived
// class instead of nesting an element of its own.
class Shape : public Object
{
    CLF_OBJECT_CLASS(Shape)

public:
    Shape();
    explicit Shape(PrototypeTag tag);
    Shape(const Shape&) = delete;
    ~Shape() override;

    static void declareAttributes();

    // ---- kinds, geometry and queries
    virtual XmlIOList* memberList() { return nullptr; }
    BaseContainer<Shape>* observers();
    const BaseContainer<Shape>* observers() const;
    // Whether anything observes this shape, without making the list.
    bool hasObservers() const { return observers_ && observers_->count() > 0; }
    virtual void* reservedQuery() { return nullptr; }
    virtual BoundingBox boundingBox() const = 0;
    virtual geometry::Point centroid() const = 0;
    virtual int numPoints() const = 0;
    virtual int positionToLine(const Line& line) const;
    virtual int positionToSegment(const geometry::Point* a, const geometry::Point* b) const;
    virtual int positionToPoint(const geometry::Point& point) const;
    virtual int positionToPoint(const double& x, const double& y, const double& z) const;
    virtual int crossingsWithLine(const Line& line) const;
    virtual int crossingsWithSegment(const geometry::Point* a, const geometry::Point* b) const;
    virtual bool isPoint() const = 0;
    virtual bool isLine() const = 0;
    virtual bool isFacet() const = 0;
    virtual bool isSolid() const = 0;

    // ---- transformations (axis flags: 1 x, 2 y, 4 z; any other does nothing)
    virtual void translate(double dx, double dy, double dz);
    virtual void translateAlongAxis(int axis, double distance);
    virtual void translate(const geometry::Vector& vector);
    // False, and nothing moved, for a centre that is not defined.
    virtual bool scaleAbout(double sx, double sy, double sz, const geometry::Point& centre);
    virtual void scale(double sx, double sy, double sz);
    virtual void scaleAlongAxis(int axis, double factor);
    virtual void scaleAbout(double factor, const geometry::Point& centre);
    virtual void scale(double factor);
    virtual bool rotateAbout(const geometry::Point& centre, double rx, double ry, double rz);
    virtual void rotateAbout(double rx, double ry, double rz, double cx, double cy, double cz);
    virtual void rotate(double rx, double ry, double rz);
    virtual void rotateAboutAxis(int axis, double angle);
    virtual void transform(double dx, double dy, double dz, double sx, double sy, double sz, double rx, double ry,
                           double rz) = 0;
    // Recomputes the position points of the current load case.
    virtual void setDisplacement();

    // ---- points along the shape
    virtual bool isInternal(const geometry::Point& point) const;
    virtual double fillPointsNumber(const geometry::Vector& spacing) const;
    virtual void createInternalPoints(NodeList& nodes, const geometry::Vector& spacing, bool flag);
    virtual void createAllInternalPoints(NodeList& nodes, const geometry::Vector& spacing);
    virtual bool potentialPoints(std::vector<geometry::Point>& list, const geometry::Vector& spacing);

    // ---- colours
    virtual String defaultColor() const { return QStringLiteral("0, 255, 0, 255"); }
    virtual String defaultSelectColor() const { return QStringLiteral("250, 50, 250, 170"); }
    virtual String defaultEdgeColor() const { return QStringLiteral("0, 0, 255, 255"); }
    virtual int defaultStat() const { return 1; }

    // ---- editing
    virtual void replacePoint(Point* oldPoint, Point* newPoint);
    virtual bool isSelectable() const { return true; }
    virtual void setThisObject(Object* object);
    virtual ConcaveHandler* concaveHandler() { return nullptr; }
    // Rows of point moves; the caller owns those answered.
    virtual void setGeometryData(const QList<PointMove*>& rows);
    virtual QList<PointMove*> geometryData() const;

    // ---- Object and interfaces
    void deleteObject() override;
    void print(QTextStream& stream) const override;
    QDomElement writeXml(QDomDocument& document, QDomElement element, bool useGivenElement) override;
    bool readXml(const QDomElement& element, bool reportUnrecognised) override;
    bool readAttributes() override;
    void applyPropertyOverrides() override;
    Shape* shape() override { return this; }
    const Object* thisObject() const override { return thisObject_; }
    Object* thisObject() override { return thisObject_; }
    // Made on first request while scene objects are enabled.
    so::Base* sceneObject() override;
    void update() override;

    int stat() const { return stat_; }
    void setStat(const int& stat) { stat_ = stat; }

    // Colour of kind 1 (display), 2 (selection) or 4 (edge); any other kind sets nothing.
    void setColor(const Color& color, int kind);
    // The texts written as "dCol", "sCol", "eCol", and their setters.
    String displayColorText() const { return colorText(1); }
    String selectColorText() const { return colorText(2); }
    String edgeColorText() const { return colorText(4); }
    void setDisplayColorText(const String& text) { applyColorText(1, text); }
    void setSelectColorText(const String& text) { applyColorText(2, text); }
    void setEdgeColorText(const String& text) { applyColorText(4, text); }

    // Colour lists by kind: 1, 2, and every other kind (the main list). The
    // colours are owned elsewhere; a list never used does not exist.
    void setColorAt(Color* color, int index, int kind);
    bool removeColor(const Color& color, int kind);
    void clearColors();
    // Empty, after the internal-error line, for a list never used.
    const std::vector<Color*>& colorsBegin(int kind);
    int colorCount(int kind) const;

    // Copies of the template along the shape, at the shape's internal points.
    void placeMarkers(const so::Annotation& markerTemplate, const Color& color, const geometry::Vector& offset);
    void clearMarkers();
    // Takes one marker out of the list without deleting it (its master goes).
    void removeMarker(so::Annotation* marker);
    const std::vector<so::Annotation*>* markers() const { return markers_.get(); }

    Container<PointPosition>* positionPoints();

    // A non-zero hold count keeps the shape from deleteObject.
    int holdCount() const { return holdCount_; }
    void hold() { ++holdCount_; }
    void release()
    {
        if (holdCount_ > 0)
            --holdCount_;
    }

    // Adds the shape to / removes it from this one's observers; a shape is
    // listed once.
    void addObserverShape(Shape* shape);
    void removeObserverShape(Shape* shape);
    // The first straight line observing both this shape and the other.
    StraightLine* sharedLine(Shape* other);

    // Deletes the shape when nothing refers to it any more: no parent, no
    // observer, hold count 0. Answers whether it was deleted.
    bool deleteIfUnreferenced();

protected:
    // Makes the scene object through the scene layer's factory, when one is installed.
    void makeSceneObject();
    // Called once a scene object exists: takes the colour texts applied while
    // there was none.
    void adoptSceneObject(so::Base* scene);
    // The shapes this one observes; the destructor leaves their observer lists.
    virtual std::vector<Shape*> observedShapes() const { return {}; }
    // Leaves the observer lists of every observed shape and deletes those that
    // are left without parent, observer or hold; run by the most derived
    // destructor while the shape is still whole.
    void detachFromObserved();
    // The first half of it for a destructor that lets go of more in between:
    // leaves the observer lists of the observed shapes and of the shapes among
    // children (emptied), each once, and answers them for deleteIfUnreferenced.
    std::vector<Shape*> leaveObserved(XmlIOList* children = nullptr);
    // The displacement, absent until a derived shape makes it.
    std::unique_ptr<geometry::Vector>& displacementVector() { return displacement_; }

private:
    String colorText(int kind) const;
    void applyColorText(int kind, const String& text);
    std::unique_ptr<std::vector<Color*>>& colorList(int kind);
    const std::vector<Color*>* colorList(int kind) const;
    void setFacetDefaultColor();

    int stat_ = 1;
    std::unique_ptr<geometry::Vector> displacement_;
    std::unique_ptr<std::vector<Color*>> mainColors_;
    std::unique_ptr<std::vector<Color*>> selectColors_;
    std::unique_ptr<std::vector<Color*>> normalColors_;
    mutable std::unique_ptr<BaseContainer<Shape>> observers_;
    Object* thisObject_ = nullptr;
    std::unique_ptr<std::vector<so::Annotation*>> markers_;
    std::vector<Container<PointPosition>*> positionPoints_;
    int holdCount_ = 0;
    // Per kind (1, 2, 4) the colour text last applied, for a shape without
    // scene object; empty until one is applied.
    QString keptColors_[3];
};

} // namespace clf
