#include "clv/explorer/ObjectHandles.h"

#include "kernelObj/List.h"
#include "kernelObj/Object.h"
#include "kernelObj/Type.h"

#include <QHash>
#include <QRandomGenerator>

namespace clv {

namespace {

struct Entry {
    const clf::Object* object = nullptr;
    int key = 0;
};

struct Table {
    quint64 token = 0;
    quint64 last = 0;
    QHash<quint64, Entry> entries;
};

Table& table()
{
    static Table instance = [] {
        Table made;
        // Never 0, so that an empty or zeroed payload never matches.
        while (made.token == 0)
            made.token = QRandomGenerator::system()->generate64();
        return made;
    }();
    return instance;
}

} // namespace

quint64 ObjectHandles::token()
{
    return table().token;
}

quint64 ObjectHandles::handleFor(clf::Object* object)
{
    if (!object)
        return 0;
    const int key = clf::List::instance().keyOf(object);
    if (key <= 0)
        return 0;
    Table& handles = table();
    const quint64 handle = ++handles.last;
    handles.entries.insert(handle, Entry{object, key});
    return handle;
}

clf::Object* ObjectHandles::resolve(quint64 handle, const clf::Type& type)
{
    const Table& handles = table();
    const auto found = handles.entries.constFind(handle);
    if (found == handles.entries.constEnd())
        return nullptr;
    // The registry answers by address and key without touching the object:
    // a deleted object is no longer in it.
    clf::Object* object = clf::List::instance().find(found->key);
    if (object != found->object)
        return nullptr;
    if (type.typeInfo() && !object->isA(type))
        return nullptr;
    return object;
}

} // namespace clv
