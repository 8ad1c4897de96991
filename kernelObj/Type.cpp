/*
 * Identifies classes by the addresses of their type descriptors and answers whether one derives
 * from another. registerBase fills one process-wide map from class to base class, and inherits
 * climbs it link by link, so a class counts as derived only once the pairs up its chain are
 * registered. Readable names come from demangling the descriptor.
 */
#include "kernelObj/Type.h"

#include "clfbase/InternalError.h"
#include "kernelObj/Prototype.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace clf {

namespace {

// Process-wide (class -> base class); created on first use so that buildId
// works during static initialisation in any order.
std::map<const std::type_info*, const std::type_info*>& typeRegistry()
{
    // Never deleted, so lookups made by static destructors at exit still find the map.
    static auto* registry = new std::map<const std::type_info*, const std::type_info*>;
    return *registry;
}

} // namespace

Type::Type(const std::type_info* identity, const QString& displayName)
    : identity_(identity), displayName_(displayName)
{
}

QString Type::classNameOf(const std::type_info* identity)
{
    if (!identity)
        return QStringLiteral("unknown type");
    int status = 0;
    // The demangler returns a malloc buffer, hence std::free as deleter; on failure the mangled
    // name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(identity->name(), nullptr, nullptr, &status), std::free);
    QString name = status == 0 && demangled ? QString::fromLatin1(demangled.get())
                                            : QString::fromLatin1(identity->name());
    if (name.startsWith(QLatin1String("class ")))
        name.remove(0, 6);
    return name;
}

QString Type::className() const
{
    return classNameOf(identity_);
}

QString Type::name() const
{
    return displayName_.isEmpty() ? className() : displayName_;
}

void Type::setName(const QString& displayName)
{
    displayName_ = displayName;
    Prototype::aliases().insert(displayName, className());
}

bool Type::inherits(const Type& other) const
{
    const std::type_info* p = identity_;
    const std::type_info* q = other.identity_;
    const auto& registry = typeRegistry();
    for (;;) {
        // Tested before the registry is consulted, so even an unregistered class inherits root and
        // itself.
        if (q == root().identity_ || p == q)
            return true;
        // With C -> B and B -> A registered, C inherits A on the third round; an unregistered
        // class or a null base ends the walk with false.
        const auto found = registry.find(p);
        if (found == registry.end() || !found->second)
            return false;
        p = found->second;
    }
}

const Type& Type::root()
{
    static const Type* type = new Type(&typeid(Type));
    return *type;
}

const Type& Type::undefined()
{
    static const Type* type = new Type(nullptr);
    return *type;
}

bool Type::registerBase(const std::type_info* own, const std::type_info* base,
                        const char* buildIdFunction, int line, const char* file)
{
    auto& registry = typeRegistry();
    if (registry.count(own)) {
        internalError(QStringLiteral("ERROR: This Id already exists ") + QString::fromLatin1(own->name())
                          + QStringLiteral(" \n"),
                      buildIdFunction, line, file);
        return false;
    }
    registry.emplace(own, base);
    return true;
}

} // namespace clf
