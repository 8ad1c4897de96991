#pragma once

#include "kernelObj/ClassLevel.h"
#include "kernelObj/Container.h"
#include "kernelObj/ObjectClass.h"

#include "obj/GridValue.h"

namespace clf {

// A value given on a regular grid of points in the x-y plane: the origin
// (row 0, column 0), signed spacings dx and dy, nx columns and ny rows, and
// the values in the container "gridValues", column by column (row r of
// column c at c * ny + r). A new grid is 2 x 2 with one value everywhere,
// dx 1 and dy -1, so that row 0 is the top row. The grid owns its values.
class GridValues : public Object
{
    CLF_OBJECT_CLASS(GridValues)

public:
    explicit GridValues(bool createValues = true, double value = 1.0);
    explicit GridValues(PrototypeTag tag);
    // The other's grid and a copy of each of its values; no parent.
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

    XmlIOList* containers() override { return &level_.containers(); }
    XmlIOList* xmlChildren() override { return &level_.xmlChildren(); }

private:
    ClassLevel level_{QStringLiteral("clf::GridValues")};
    double xOrigin_ = 0.0;
    double yOrigin_ = 0.0;
    double dx_ = 1.0;
    double dy_ = -1.0;
    int nx_ = 2;
    int ny_ = 2;
    Container<GridValue>* gridValues_ = nullptr;
};

} // namespace clf
