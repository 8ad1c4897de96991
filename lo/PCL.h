#pragma once

#include <vector>

namespace lo {

class Node;
class PotentialConnection;
class Zone;

// A zone's store of potential connections, which the adaptive solve picks
// from. Owns them.
class PCL {
public:
    explicit PCL(Zone* zone) : zone_(zone) {}
    PCL(const PCL&) = delete;
    PCL& operator=(const PCL&) = delete;
    virtual ~PCL();

    // The zone's new potential connection between the nodes, appended. When
    // memory runs out the entry is released and std::bad_alloc goes on, so
    // that the solve ends with its one out-of-memory line rather than running
    // on a thinned ground structure.
    virtual PotentialConnection* add(Node* start, Node* end);
    // Appends entries made elsewhere (the zone's fill makes them on its
    // worker threads), group after group, and owns them; each stored entry's
    // slot is set to null. When memory runs out: every entry not stored is
    // deleted, then as add.
    void adopt(std::vector<std::vector<PotentialConnection*>>& groups);
    // For a fill whose entries could not be made: std::bad_alloc, as add.
    [[noreturn]] void refuseMore() const;
    // Room for that many entries; false when the memory cannot be had.
    bool reserve(std::size_t count)
    {
        try {
            if (entries_.capacity() < count)
                entries_.reserve(count);
            return true;
        } catch (...) {
            return false;
        }
    }
    // Deletes every entry in order and empties the list.
    void clear();

    Zone* zone() const { return zone_; }
    int size() const { return static_cast<int>(entries_.size()); }
    std::vector<PotentialConnection*>::const_iterator begin() const { return entries_.begin(); }
    std::vector<PotentialConnection*>::const_iterator end() const { return entries_.end(); }

protected:
    // Appends one entry; the tests let it fail.
    virtual void store(PotentialConnection* entry) { entries_.push_back(entry); }

private:
    std::vector<PotentialConnection*> entries_;
    Zone* zone_;
};

} // namespace lo
