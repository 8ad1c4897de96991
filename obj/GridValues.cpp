#include "obj/GridValues.h"

#include "kernel/Project.h"

namespace clf {

CLF_DEFINE_OBJECT_CLASS(GridValues, Object)

GridValues::GridValues(bool createValues, double value)
    : gridValues_(new Container<GridValue>(this, QStringLiteral("gridValues"), true))
{
    resetGrid(createValues, value);
}

GridValues::GridValues(PrototypeTag tag) : Object(tag) {}

GridValues::GridValues(const GridValues& other)
    : Object(other),
      xOrigin_(other.xOrigin_),
      yOrigin_(other.yOrigin_),
      dx_(other.dx_),
      dy_(other.dy_),
      nx_(other.nx_),
      ny_(other.ny_),
      gridValues_(new Container<GridValue>(this, QStringLiteral("gridValues"), true))
{
    clearParent();
    if (other.gridValues_)
        for (int i = 0; i < other.gridValues_->count(); ++i)
            if (const GridValue* source = other.gridValues_->at(i))
                gridValues_->add(new GridValue(*source));
}

GridValues::~GridValues()
{
    if (gridValues_)
        gridValues_->deleteAll();
    delete gridValues_;
}

void GridValues::declareAttributes() {}

void GridValues::resetGrid(bool createValues, double value)
{
    xOrigin_ = 0.0;
    yOrigin_ = 0.0;
    dx_ = 1.0;
    dy_ = -1.0;
    nx_ = 2;
    ny_ = 2;
    if (!gridValues_)
        return;
    gridValues_->deleteAll();
    // A grid read from a file takes its values from the file.
    if (!createValues || Project::isReadingFile)
        return;
    for (int column = 0; column < nx_; ++column)
        for (int row = 0; row < ny_; ++row)
            gridValues_->add(new GridValue(row, column, value));
}

} // namespace clf
