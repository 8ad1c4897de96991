#pragma once

#include <QtGlobal>

namespace clf {
class Object;
class Type;
}

namespace clv {

// The object references of the explorers' drag payload. A payload names an
// object by a handle of this run (never reused while the program runs),
// behind a token made at start-up, so that a payload of another run, of
// another program or a forged one never turns into a pointer: a handle
// resolves only while its object is alive and still holds the key it had.
class ObjectHandles {
public:
    // The token that starts every payload of this run.
    static quint64 token();
    // A new handle naming the object; 0 for an object without a key.
    static quint64 handleFor(clf::Object* object);
    // The live object a handle of this run names, when it is of the type
    // (any type for the undefined one); null otherwise.
    static clf::Object* resolve(quint64 handle, const clf::Type& type);
};

} // namespace clv
