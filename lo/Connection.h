#pragma once

#include "lo/ConnectionVariables.h"

#include "eng/Connection.h"
#include "clfbase/SlotPool.h"
#include "kernelObj/BaseContainer.h"
#include "shape/Shape.h"

#include "geometry/Point.h"
#include "geometry/Vector.h"

#include <QTextStream>

namespace clf {
class FileWriter;
class Shape;
}

namespace mpl {
class Constraint;
class Variable;
}

namespace ult {
class CalculationPoint;
}

namespace lo {

class Intersection;
class Node;
class PotentialConnection;
class Zone;

// A member of the programme between two nodes, child of its zone: its
// programme variables, its terms through the zone's definitions, and after
// a solve its result shape or scene line. Abstract: the discontinuity and
// the product's vover line derive from it.
class Connection : public eng::Connection
{
    CLF_OBJECT_CLASS_WITH_LEVEL(Connection)

public:
    // Red, green, blue and opacity of the connections' scene lines.
    struct Color {
        int red = 255;
        int green = 255;
        int blue = 255;
        int alpha = 255;
    };

    // The first programme makes about 19,000 at 4477 nodes: slots of the
    // pool, as the programme's columns and rows.
    static void* operator new(std::size_t size) { return clf::SlotPool::allocate(size); }
    static void operator delete(void* slot, std::size_t size) noexcept { clf::SlotPool::release(slot, size); }

    Connection(Node* start = nullptr, Node* end = nullptr);
    explicit Connection(PotentialConnection* potential);
    explicit Connection(clf::PrototypeTag tag);
    Connection(const Connection&) = delete;
    // Removes its scene line from the viewer; forgets the result shape.
    ~Connection() override;

    static void declareAttributes();
    static Color& color();

    // ---- the layer's operations
    virtual bool addToProblem() = 0;
    // Whether it takes part in the mechanism (a connection with a common
    // zone counting as active when asked).
    virtual bool isActive(bool commonZoneCounts) const = 0;
    virtual Node* startNode() { return start_; }
    virtual const Node* startNode() const { return start_; }
    virtual Node* endNode() { return end_; }
    virtual const Node* endNode() const { return end_; }
    virtual ult::CalculationPoint* startPoint();
    virtual const ult::CalculationPoint* startPoint() const;
    virtual ult::CalculationPoint* endPoint();
    virtual const ult::CalculationPoint* endPoint() const;
    virtual double length() const;
    // x, y, z of the start point, then of the end point.
    virtual void endCoordinates(double* coordinates) const;
    virtual geometry::Vector direction() const;
    virtual geometry::Point midPoint() const;
    virtual Zone* zone();
    virtual const Zone* zone() const;
    virtual double violation() { return 1.0; }
    virtual bool updateLP() { return true; }
    // Marks the columns for removal; the rows stay.
    virtual void removeVariables();
    // Whether it runs along an edge of its solid in the direction that
    // keeps the solid (or the solid above) on the one side.
    virtual bool runsAlongBoundary();
    virtual void updateResultDisplay();
    virtual void buildResultGeometry() = 0;
    // The "line" block, when active.
    virtual QTextStream& writeGeometry(QTextStream& stream);
    virtual bool hasCommonZone() const { return false; }
    // One line of value 0 and weight 0, when active.
    virtual void drawMechanism(clf::FileWriter* writer);
    virtual void exportLPVariables(QTextStream& stream);
    // The caller owns the answer.
    virtual Intersection* intersect(const Connection* other) const;
    // The movements of the whole, the start and the end; left as given.
    virtual void reservedHook(geometry::Vector& whole, geometry::Vector& start, geometry::Vector& end)
    {
        Q_UNUSED(whole) Q_UNUSED(start) Q_UNUSED(end)
    }
    virtual geometry::Vector zeroVector() const { return geometry::Vector(0.0, 0.0, 0.0); }
    // Its terms taken out again: addToProblem with every coefficient 0.
    virtual void resetCoefficients();
    // Takes its terms from the old end's rows into the new end's; false
    // (nothing changed) when old is neither end.
    virtual bool replaceNode(Node* oldNode, Node* newNode);
    virtual QString label() const { return QString(); }
    virtual void showActive() = 0;
    virtual void showInactive() = 0;

    // ---- variables, by type 1, 2, 4, 8, 16 or 32; null without a zone
    mpl::Variable* variable(int type) const;
    mpl::Constraint* constraint(int type) const;
    ConnectionVariables& variables() { return variables_; }
    // The zone's table for this connection, null without a zone.
    const ConnectionVariableTable* variableTable() const;

    // ---- display after a solve
    void showLine();
    void removeLine();
    void clearResultShape() { resultShape_ = nullptr; }
    bool hasSceneLine() const { return sceneLine_ != 0; }
    clf::Shape* resultShape() const { return resultShape_; }
    void setResultShape(clf::Shape* shape) { resultShape_ = shape; }
    BaseContainer<clf::Shape>& shapes() { return shapes_; }

    // ---- exports, written only when active
    void writeBarRow(QTextStream& stream);
    void writeLineBlock(QTextStream& stream);

    // ---- object
    void highlight() override;
    void unhighlight() override;
    void showVisual() override;
    void hideVisual() override;

private:
    BaseContainer<clf::Shape> shapes_{clf::String(QStringLiteral("BaseContainer"))};
    clf::Shape* resultShape_ = nullptr;
    int sceneLine_ = 0;
    Node* start_ = nullptr;
    Node* end_ = nullptr;
    ConnectionVariables variables_;
};

} // namespace lo
