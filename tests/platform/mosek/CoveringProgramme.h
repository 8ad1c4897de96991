#pragma once

#include "platform/mosek/ClpTask.h"

#include <gtest/gtest.h>

// min sum x + 300 z: x_i + x_{i+1} + z >= 1 for the rows given (z, the last
// column, enters every row); x alternating 0, 1 is optimal.
inline void putCoveringProgramme(mosek::ClpTask& task, int rows)
{
    ASSERT_EQ(task.appendColumns(rows + 2), MSK_RES_OK);
    ASSERT_EQ(task.appendRows(rows), MSK_RES_OK);
    for (int i = 0; i < rows; ++i) {
        ASSERT_EQ(task.putEntry(i, i, 1.0), MSK_RES_OK);
        ASSERT_EQ(task.putEntry(i, i + 1, 1.0), MSK_RES_OK);
        ASSERT_EQ(task.putEntry(i, rows + 1, 1.0), MSK_RES_OK);
        ASSERT_EQ(task.putRowBound(i, MSK_BK_LO, 1.0, 0), MSK_RES_OK);
    }
    for (int j = 0; j < rows + 2; ++j) {
        ASSERT_EQ(task.putColumnBound(j, MSK_BK_LO, 0, 0), MSK_RES_OK);
        ASSERT_EQ(task.putCost(j, j == rows + 1 ? 300.0 : 1.0), MSK_RES_OK);
    }
}
