#pragma once

#include "geometry/LoadMoments.h"

#include <array>
#include <cstddef>
#include <vector>

namespace geometry {
class Point;
}

namespace clf {

struct PartCorners;

// Per-index record of a node: a bit number, two bit masks and a fourth value.
// For the concave parts of an outline: edge count, beyond, next and touching
// masks (shape/area/PartMask.h).
using MaskRecord = std::array<int, 4>;

// The common base of the node classes of the analysis layers: the position,
// per-index mask records, three cumulative loading-function values and the
// term records kept with the node. It is not a model object.
class Node {
public:
    Node();
    // The position is copied from the point's x, y and z.
    explicit Node(const geometry::Point& point);
    // Designates the point without owning it: its owner keeps it alive for
    // as long as the node exists.
    explicit Node(geometry::Point* sharedPoint);
    Node(const Node& other);
    Node& operator=(const Node& other);
    virtual ~Node();

    virtual void setX(double value);
    virtual double x() const;
    virtual void setY(double value);
    virtual double y() const;
    virtual void setZ(double value);
    virtual double z() const;

    const geometry::Point& position() const { return *position_; }
    geometry::Point* positionPointer() const { return position_; }
    // The area data (mask records, loading values, term records) of other.
    void copyAreaData(const Node& other);
    void setMaskRecords(const std::vector<MaskRecord>& records) { maskRecords_ = records; }
    const std::vector<MaskRecord>& maskRecords() const { return maskRecords_; }
    const MaskRecord& maskRecord(int index) const { return maskRecords_.at(static_cast<std::size_t>(index)); }

    void setLoadingValue1(double value) { loadingValue1_ = value; }
    void setLoadingValue2(double value) { loadingValue2_ = value; }
    void setLoadingValue3(double value) { loadingValue3_ = value; }
    double loadingValue1() const { return loadingValue1_; }
    double loadingValue2() const { return loadingValue2_; }
    double loadingValue3() const { return loadingValue3_; }

    // Takes over the contents of the list.
    void setTermRecords(std::vector<LoadMoments>& records) { termRecords_.swap(records); records.clear(); }
    const std::vector<LoadMoments>& termRecords() const { return termRecords_; }

    bool flag() const { return flag_; }
    void setFlag(bool flag) { flag_ = flag; }

    // Whether the straight line between the two nodes stays clear of every
    // concave part, judged from their mask records and the parts' corners.
    // Only the parts that both nodes and the corner lists hold are compared,
    // so nodes filled before the outline was cut again are never read past
    // their records. Throws 1008 or 1027 for masks that name no corner or
    // several.
    static bool canConnectAcrossParts(const Node& node, const Node& other, const std::vector<PartCorners>& corners);

    // The first loading term of the straight segment from this node to the other.
    double loadingTerm(const Node& other) const;
    // Zeroes the record, then stores the three terms as its force, x-moment
    // and y-moment (the fourth to sixth values).
    void loadingTerms(LoadMoments& result, const Node& other) const;

private:
    geometry::Point* position_;
    bool ownsPosition_ = true;
    std::vector<MaskRecord> maskRecords_;
    double loadingValue1_ = 0.0;
    double loadingValue2_ = 0.0;
    double loadingValue3_ = 0.0;
    std::vector<LoadMoments> termRecords_;
    bool flag_ = true;
};

} // namespace clf
