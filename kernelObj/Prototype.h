#pragma once

#include "clfbase/String.h"
#include "kernelObj/NameMap.h"

#include <QString>
#include <QStringList>

#include <map>

namespace clf {

class Object;
class Type;

// Creation of objects by class name: one prototype per concrete persistent
// class, registered at start-up, asked for new objects of its own class.
class Prototype {
public:
    static Prototype& instance();
    // The alias table: display name -> class name (filled by Type::setName).
    static NameMap& aliases();

    // Stores the prototype of a class name, replacing an earlier one.
    void add(const QString& className, Object* prototype);
    // A new object of the named class (or of the class a display name
    // stands for); null when unknown or when the class is disabled.
    static Object* create(const QString& className);
    static Object* createByClassName(const String& className);
    static Object* createByType(const Type& type);
    // The prototype itself, or null.
    static Object* find(const QString& className);
    static Object* find(const Type& type);
    // Every class name with a prototype, in order.
    static QStringList classNames();

private:
    Prototype() = default;
    Object* lookup(const QString& name) const;

    std::map<QString, Object*> prototypes_;
};

void registerPrototype(Object* prototype, const String& className);

} // namespace clf
