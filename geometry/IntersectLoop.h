#pragma once

#include <QStringList>

#include <vector>

namespace geometry {

// One closed loop of the line network: at each step the line taken, the
// node reached, the junction used there (its position in the node's list)
// and that junction's type. The lists grow with the walk, so a loop of any
// length is kept whole.
struct IntersectLoop {
    std::vector<int> lineIndices;
    std::vector<int> nodeIndices;
    std::vector<int> junctionIndices;
    std::vector<int> junctionTypes;
    int length = 0;
    int straightCount = 0;
    QStringList layers;

    void setStep(int step, int line, int node, int junction, int type)
    {
        const auto at = static_cast<std::size_t>(step);
        if (lineIndices.size() <= at) {
            lineIndices.resize(at + 1, -1);
            nodeIndices.resize(at + 1, -1);
            junctionIndices.resize(at + 1, -1);
            junctionTypes.resize(at + 1, 0);
        }
        lineIndices[at] = line;
        nodeIndices[at] = node;
        junctionIndices[at] = junction;
        junctionTypes[at] = type;
    }
};

} // namespace geometry
