#pragma once

#include <map>

namespace clf {

// Numbers under which objects are written to an export, by their key: the
// structural definitions' comma-separated export clears it, fills it and
// asks the grids for their lines with it.
class KeyReorder {
public:
    KeyReorder() = default;
    virtual ~KeyReorder() = default;

    // The process-wide one, made on first use (at start-up) and kept to exit.
    static KeyReorder& instance();

    void clear();
    // The number recorded for the key, or -1.
    int lookup(int key) const;
    // Records the next number for a key that has none yet; answers the key's number.
    int add(int key);
    int nextNumber() const { return next_; }

private:
    std::map<int, int> keys_;
    int next_ = 1;
};

} // namespace clf
