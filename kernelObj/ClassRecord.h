#pragma once

#include "kernelObj/AttributeSets.h"
#include "kernelObj/Type.h"

#include <QList>
#include <QStringList>

namespace clf {

class BaseObjectFunction;
using ObjectFunctionList = QList<BaseObjectFunction*>;

// What each persistent class keeps once per process: its type, its nine
// attribute lists, its instance counter, whether it may be created by name,
// whether its prototype is registered, its alternative element tags and its
// object functions.
struct ClassRecord {
    Type type;
    AttributeSets attributes;
    int instanceCounter = 0;
    bool enabled = true;
    bool registered = false;
    QStringList alternativeTags;
    ObjectFunctionList functions;
};

// Builds a class type on first call: own identity, base registered first.
Type& buildClassType(Type& type, const std::type_info* own, Type& (*baseBuildId)(), const char* function);

} // namespace clf
