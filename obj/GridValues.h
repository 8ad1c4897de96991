#pragma once

#include "kernelObj/ClassLevel.h"
#include "kernelObj/Container.h"
#include "kernelObj/ObjectClass.h"

#include "kernelObj/SpatialValues.h"
#include "obj/GridValue.h"

#include <QStringList>

namespace clf {

class KeyReorder;

// Spatial values given on a regular grid of points in the x-y plane: the origin
// (row 0, column 0), signed spacings dx and dy, nx columns and ny rows, and
// the values in the container "gridValues", column by column (row r of
// column c at c * ny + r). A new grid is 2 x 2 with one value everywhere,
// dx 1 and dy -1, so that row 0 is the top row. The grid owns its values.
class GridValues : public SpatialValues
{
    CLF_OBJECT_CLASS_WITH_LEVEL(GridValues)

public:
    explicit GridValues(bool createValues = true, double value = 1.0);
    explicit GridValues(PrototypeTag tag);
    // The other's grid, a copy of each of its values and its switch; no parent.
    GridValues(const GridValues& other);
    GridValues& operator=(const GridValues&) = delete;
    ~GridValues() override;

    static void declareAttributes();

    // The 2 x 2 grid at the origin, its values destroyed first; with
    // createValues, four values of the given value, column by column.
    void resetGrid(bool createValues, double value);

    double xOrigin() const { return xOrigin_; }
    double yOrigin() const { return yOrigin_; }
    double dx() const { return dx_; }
    double dy() const { return dy_; }
    int nx() const { return nx_; }
    int ny() const { return ny_; }
    // Stored as given: the values are neither checked nor resized.
    void setXOrigin(const double& value) { xOrigin_ = value; }
    void setYOrigin(const double& value) { yOrigin_ = value; }
    void setDx(const double& value) { dx_ = value; }
    void setDy(const double& value) { dy_ = value; }
    void setNx(const int& value) { nx_ = value; }
    void setNy(const int& value) { ny_ = value; }

    Container<GridValue>* gridValues() const { return gridValues_; }

    // Geometry exactly (not a number equals nothing), then the values position by position.
    bool operator==(const GridValues& other) const;
    bool operator!=(const GridValues& other) const { return !(*this == other); }
    // The mesh size for drawing: |the smaller signed spacing| / 5.
    double resolution() const;
    // 2 to 999 points each way, finite numbers and spacings other than 0:
    // what a function can be made of.
    bool isUsable() const;
    // Whether every point of the grid has a finite value.
    bool hasEveryValue() const;

    // The export block of the grid, numbered through keys when given (no
    // number there: no lines). Throws "Index out of range\n" for a grid
    // holding fewer than nx * ny values.
    QStringList csvLines(const KeyReorder* keys) const;
    // The blocks of every grid of the current project's "spatialValues".
    static QStringList projectCsvLines(const KeyReorder* keys);

    // The bilinear function of the values (a point without a value is 0,
    // values outside the table are left out); none for an unusable grid.
    SpatialFunction* createSpatialFunction() const override;

    // Out of the current project's "spatialValues", then destroyed.
    void deleteObject() override;
    so::Base* sceneObject() override;
    void createSceneObject() override;
    // The values read belong to the grid; its drawing is rebuilt and hidden.
    void initAfterRead() override;

private:
    double xOrigin_ = 0.0;
    double yOrigin_ = 0.0;
    double dx_ = 1.0;
    double dy_ = -1.0;
    int nx_ = 2;
    int ny_ = 2;
    Container<GridValue>* gridValues_ = nullptr;
};

} // namespace clf
