#pragma once

#include "shape/Node.h"

#include <vector>

namespace geometry {
class Point;
}

namespace clf {

// Calculation nodes made through the current project, owned unless told
// otherwise.
class NodeList : public std::vector<Node*> {
public:
    NodeList() = default;
    NodeList(const NodeList&) = delete;
    NodeList& operator=(const NodeList&) = delete;
    ~NodeList();

    bool owns() const { return owns_; }
    void setOwns(bool owns) { owns_ = owns; }
    // Deletes every node and empties the list whatever owns says.
    void deleteAll();

    // The new node, or null when there is no current project to make it.
    Node* addNode(double x, double y, double z, const std::vector<MaskRecord>& entries, double value1,
                  double value2, double value3, std::vector<LoadMoments>& values, bool flag);
    Node* addNodeAt(double x, double y, double z, bool flag);
    Node* addNodeAtPoint(const geometry::Point& point, bool flag);

private:
    bool owns_ = true;
};

} // namespace clf
