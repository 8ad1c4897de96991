/*
 * Fills a class's Type on the first call and registers its base, building that too; later calls
 * return it unchanged.
 */
#include "kernelObj/ClassRecord.h"

namespace clf {

Type& buildClassType(Type& type, const std::type_info* own, Type& (*baseBuildId)(), const char* function)
{
    if (type.typeInfo())
        return type;
    type = Type(own);
    const Type& base = baseBuildId ? baseBuildId() : Type::undefined();
    Type::registerBase(own, base.typeInfo(), function, __LINE__, __FILE__);
    return type;
}

} // namespace clf
