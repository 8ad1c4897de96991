/*
 * Keeps a process-wide table from class name to prototype object and makes new objects by asking
 * the prototype found. Registration fills the table; the create and find variants all reduce to
 * one lookup by name, which also accepts display names through the alias table.
 */
#include "kernelObj/Prototype.h"

#include "kernelObj/Object.h"
#include "kernelObj/Type.h"

namespace clf {

Prototype& Prototype::instance()
{
    // Made on first use, so registration during static start-up works in any order, and never
    // destroyed.
    static Prototype* registry = new Prototype;
    return *registry;
}

NameMap& Prototype::aliases()
{
    static NameMap* map = new NameMap(true);
    return *map;
}

void Prototype::add(const QString& className, Object* prototype)
{
    prototypes_[className] = prototype;
}

Object* Prototype::lookup(const QString& name) const
{
    if (prototypes_.empty())
        return nullptr;
    auto found = prototypes_.find(name);
    // Aliases come second, so a real class name wins over an equal display name.
    if (found == prototypes_.end())
        found = prototypes_.find(aliases().value(name));
    return found == prototypes_.end() ? nullptr : found->second;
}

Object* Prototype::create(const QString& className)
{
    Object* prototype = instance().lookup(className);
    if (!prototype)
        return nullptr;
    Object* object = dynamic_cast<Object*>(prototype->create());
    // The enabled state is asked of the new object, so it has to be made first and deleted again
    // when its class is disabled.
    if (object && !object->isClassEnabled()) {
        delete object;
        return nullptr;
    }
    return object;
}

Object* Prototype::createByClassName(const String& className)
{
    return create(className.toQString());
}

Object* Prototype::createByType(const Type& type)
{
    return create(type.className());
}

Object* Prototype::find(const QString& className)
{
    return instance().lookup(className);
}

Object* Prototype::find(const Type& type)
{
    return find(type.className());
}

QStringList Prototype::classNames()
{
    QStringList names;
    for (const auto& entry : instance().prototypes_)
        names << entry.first;
    return names;
}

void registerPrototype(Object* prototype, const String& className)
{
    Prototype::instance().add(className.toQString(), prototype);
}

} // namespace clf
