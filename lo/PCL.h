#pragma once

#include <memory>
#include <new>
#include <utility>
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
    // worker threads), group after group, and owns them; the groups are left
    // empty. When memory runs out: every entry is deleted, then as add.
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
private:
    // Leaves new slots unwritten: adopt fills millions of them on the
    // workers, which a zeroing resize would first touch on one thread.
    template <typename T>
    struct UnwrittenSlots : std::allocator<T> {
        template <typename Other>
        struct rebind {
            using other = UnwrittenSlots<Other>;
        };
        UnwrittenSlots() = default;
        template <typename Other>
        UnwrittenSlots(const UnwrittenSlots<Other>& /*other*/) noexcept
        {
        }
        template <typename Slot>
        void construct(Slot* slot) noexcept
        {
            ::new (static_cast<void*>(slot)) Slot;
        }
        template <typename Slot, typename... Arguments>
        void construct(Slot* slot, Arguments&&... arguments)
        {
            ::new (static_cast<void*>(slot)) Slot(std::forward<Arguments>(arguments)...);
        }
    };
    using Entries = std::vector<PotentialConnection*, UnwrittenSlots<PotentialConnection*>>;

public:
    Entries::const_iterator begin() const { return entries_.begin(); }
    Entries::const_iterator end() const { return entries_.end(); }

protected:
    // Appends one entry; the tests let it fail.
    virtual void store(PotentialConnection* entry) { entries_.push_back(entry); }
    // Room for that many entries more at the end, their slots unwritten; the
    // tests let it fail.
    virtual void extend(std::size_t count) { entries_.resize(entries_.size() + count); }

private:
    Entries entries_;
    Zone* zone_;
};

} // namespace lo
