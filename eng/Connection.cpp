/*
 * Defines the class level of Connection directly on clf::Object, with defaulted construction.
 */
#include "eng/Connection.h"

namespace eng {

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(Connection, clf::Object)

Connection::Connection() = default;

Connection::Connection(clf::PrototypeTag tag) : Object(tag) {}

Connection::~Connection() = default;

} // namespace eng
