#pragma once

#include <map>
#include <utility>
#include <vector>

namespace clf {

class Object;

// The key registry: issues keys 1, 2, 3, ... and maps keys to objects and
// back. It does not own the objects.
class List {
public:
    static List& instance();

    // Issues the next key and registers the object; answers the key.
    int add(Object* object);
    // 0 when the object is not registered.
    int keyOf(const Object* object) const;
    Object* find(int key) const;
    void remove(const Object* object);
    // Empties both maps; the next key is 1.
    void clear();
    // After a file was read: objects read carry their file keys again, the
    // others get keys above the largest file key in the order of their keys.
    void restoreFileKeys();

    int size() const { return static_cast<int>(objects_.size()); }
    // Every registered object with its key, in key order.
    std::vector<std::pair<int, Object*>> entries() const;
    // Calls visit(key, object) for each, in key order, allocating nothing:
    // for a pass that must not fail part way once it has begun.
    template <class Visit>
    void forEachEntry(Visit&& visit) const
    {
        for (const auto& [key, object] : objects_)
            visit(key, object);
    }
    int lastKey() const { return counter_; }

private:
    List() = default;
    void insert(std::map<int, Object*>& objects, std::map<const Object*, int>& keys, int key, Object* object);
    void showCorruptedKeysWarning();

    bool warningShown_ = false;
    int counter_ = 0;
    std::map<int, Object*> objects_;
    std::map<const Object*, int> keys_;
};

} // namespace clf
