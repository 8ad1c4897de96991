#pragma once

#include <ClpInterior.hpp>
#include <ClpMatrixBase.hpp>

namespace mosek {

// The barrier's matrix A by columns and by rows (a Cholesky's row copy),
// fetched once for forming A D A': each fetch is a virtual call.
struct NormalMatrixArrays {
    NormalMatrixArrays(const ClpInterior* model, const ClpMatrixBase* rowCopy)
        : columnStart(model->clpMatrix()->getVectorStarts()),
          columnLength(model->clpMatrix()->getVectorLengths()), row(model->clpMatrix()->getIndices()),
          element(model->clpMatrix()->getElements()), columns(model->clpMatrix()->getNumCols()),
          rowStart(rowCopy->getVectorStarts()), rowLength(rowCopy->getVectorLengths()),
          column(rowCopy->getIndices()), elementByRow(rowCopy->getElements())
    {
    }

    const CoinBigIndex* columnStart;
    const int* columnLength;
    const int* row;
    const double* element;
    int columns;
    const CoinBigIndex* rowStart;
    const int* rowLength;
    const int* column;
    const double* elementByRow;
};

} // namespace mosek
