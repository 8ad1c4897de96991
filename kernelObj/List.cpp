/*
 * Keeps two maps in step, key to object and object to key, and issues keys from a counter. After a
 * file is read, restoreFileKeys() rebuilds both maps from the pairs held by SearchKey, so those
 * must still be there when it runs. Unequal map sizes show that a key was used twice, and add()
 * turns that into a single warning.
 */
#include "kernelObj/List.h"

#include "kernelObj/KernelHooks.h"
#include "kernelObj/SearchKey.h"

#include <QCoreApplication>

namespace clf {

List& List::instance()
{
    // Not deleted at exit, because object destructors call remove() on the registry and may run
    // that late.
    static List* list = new List;
    return *list;
}

void List::insert(std::map<int, Object*>& objects, std::map<const Object*, int>& keys, int key, Object* object)
{
    // emplace leaves an existing entry alone. When two objects bring the same key, the first stays
    // in objects while both stand in keys, which makes the sizes differ.
    objects.emplace(key, object);
    keys.emplace(object, key);
}

int List::add(Object* object)
{
    ++counter_;
    insert(objects_, keys_, counter_, object);
    // Example: two objects that share file key 5 leave one entry in objects and two in keys; the
    // next add() makes it two against three and the warning appears.
    if (!warningShown_ && objects_.size() != keys_.size()) {
        warningShown_ = true;
        showCorruptedKeysWarning();
    }
    return counter_;
}

void List::showCorruptedKeysWarning()
{
    KernelHooks& hooks = kernelHooks();
    const QString address = hooks.supportAddress;
    const QString subject = QStringLiteral("%1 file with corrupted keys").arg(hooks.displayName());
    const QString link = QStringLiteral("<a href=\"mailto:%1?subject=%2\">%1</a>").arg(address, subject);
    const QString text = QCoreApplication::translate(
                             "QObject",
                             "Object keys used in this file have become corrupted.%1This affects command-line usage "
                             "only, other modes of use will still function correctly. If you wish to use this file "
                             "with the command-line interface, please save it and email to %2 for checking.")
                             .arg(QStringLiteral("<br><br>"), link);
    hooks.messageBox(0, text);
}

int List::keyOf(const Object* object) const
{
    const auto found = keys_.find(object);
    return found == keys_.end() ? 0 : found->second;
}

Object* List::find(int key) const
{
    const auto found = objects_.find(key);
    return found == objects_.end() ? nullptr : found->second;
}

std::vector<std::pair<int, Object*>> List::entries() const
{
    return {objects_.begin(), objects_.end()};
}

void List::remove(const Object* object)
{
    const auto found = keys_.find(object);
    if (found == keys_.end())
        return;
    // With a shared key the entry may name another object, which must stay findable, so it is
    // erased only if it names this one.
    const auto entry = objects_.find(found->second);
    if (entry != objects_.end() && entry->second == object)
        objects_.erase(entry);
    keys_.erase(found);
}

void List::clear()
{
    objects_.clear();
    keys_.clear();
    counter_ = 0;
    warningShown_ = false;
}

void List::restoreFileKeys()
{
    const SearchKey& search = SearchKey::instance();
    // Example: live keys 1, 2 and 3 with file keys 10, none and 12 become 10, 13 and 12. Counting
    // starts at the largest file key, so a new key cannot meet one from the file.
    counter_ = search.largestFileKey();
    std::map<int, Object*> objects;
    std::map<const Object*, int> keys;
    for (const auto& [liveKey, object] : objects_) {
        const int fileKey = search.fileKey(liveKey);
        const int key = fileKey != -1 ? fileKey : ++counter_;
        insert(objects, keys, key, object);
    }
    // The new maps are built aside and swapped in last, so the loop does not walk a map that is
    // being changed.
    objects_.swap(objects);
    keys_.swap(keys);
}

} // namespace clf
