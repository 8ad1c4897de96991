#pragma once

namespace clf {

struct SubzoneVertex;

// An x-monotone piece of the outline, reached from its parent across a
// vertical cut at cutX.
struct Subzone {
    SubzoneVertex* entry = nullptr;
    int parent = -1;
    double cutX = 0.0;
    bool visited = false;
    int areaHandlerIndex = -1;
};

} // namespace clf
