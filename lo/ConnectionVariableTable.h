#pragma once

namespace lo {

// Numbers the term flags 1, 2, 4, 8, 16 and 32 that a connection mask
// holds, in increasing order from 0: mask 8 + 16 + 32 gives 8 → 0,
// 16 → 1, 32 → 2 and size 3. Absent flags, and any other value, answer -1.
class ConnectionVariableTable {
public:
    ConnectionVariableTable();

    void build(int mask);
    int index(int flag) const;
    int size() const { return size_; }

private:
    int entries_[33];
    int size_ = 0;
};

} // namespace lo
