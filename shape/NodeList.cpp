/*
 * Collects nodes made by the kernel's createNode hook. The shorter add methods fill in empty area
 * data and end in addNode, which is where a node is filled and appended.
 */
#include "shape/NodeList.h"

#include "geometry/Point.h"
#include "kernelObj/KernelHooks.h"

namespace clf {

NodeList::~NodeList()
{
    if (owns_)
        for (Node* node : *this)
            delete node;
}

void NodeList::deleteAll()
{
    for (Node* node : *this)
        delete node;
    // Emptied so that the destructor does not delete the same nodes again.
    clear();
}

Node* NodeList::addNode(double x, double y, double z, const std::vector<MaskRecord>& entries, double value1,
                        double value2, double value3, std::vector<LoadMoments>& values, bool flag)
{
    Node* node = kernelHooks().createNode(nullptr, flag);
    // Nothing is appended and the caller's values stay untouched.
    if (!node)
        return nullptr;
    node->setX(x);
    node->setY(y);
    node->setZ(z);
    node->setMaskRecords(entries);
    node->setLoadingValue1(value1);
    node->setLoadingValue2(value2);
    node->setLoadingValue3(value3);
    // Leaves the caller's list empty, as its contents move into the node.
    node->setTermRecords(values);
    push_back(node);
    return node;
}

Node* NodeList::addNodeAt(double x, double y, double z, bool flag)
{
    std::vector<LoadMoments> none;
    return addNode(x, y, z, {}, 0.0, 0.0, 0.0, none, flag);
}

Node* NodeList::addNodeAtPoint(const geometry::Point& point, bool flag)
{
    return addNodeAt(point.x(), point.y(), point.z(), flag);
}

} // namespace clf
