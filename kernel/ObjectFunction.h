/*
 * Lets code that holds only a general object run a member function of T on it, or ask whether that
 * is enabled. Both calls downcast first; an object that is not a T, null included, is reported
 * under the operation's name and then nothing runs, or the answer is false.
 */
#pragma once

#include "kernel/BaseObjectFunction.h"
#include "kernelObj/Type.h"

#include <typeinfo>

namespace clf {

// An action bound to member functions of the model class T.
template <class T>
class ObjectFunction : public BaseObjectFunction {
public:
    using RunMember = void (T::*)();
    using EnableMember = bool (T::*)();

    ObjectFunction(const QString& name, const QString& description, RunMember runMember)
        : BaseObjectFunction(name, description), runMember_(runMember)
    {
    }

    virtual void setCheckEnableFunction(EnableMember enableMember) { enableMember_ = enableMember; }

    void run(Object* object) override
    {
        T* target = dynamic_cast<T*>(object);
        if (!target) {
            reportCastFailure(object, functionName("run"));
            return;
        }
        // A null member pointer makes the run do nothing.
        if (runMember_)
            (target->*runMember_)();
    }

    bool checkEnable(Object* object) override
    {
        T* target = dynamic_cast<T*>(object);
        if (!target) {
            reportCastFailure(object, functionName("checkEnable"));
            return false;
        }
        // Without an enable function, the action is enabled for every T.
        return enableMember_ ? (target->*enableMember_)() : true;
    }

private:
    static QString functionName(const char* operation)
    {
        return QStringLiteral("clf::ObjectFunction<") + Type::classNameOf(&typeid(T)) + QStringLiteral(">::") +
               QLatin1String(operation);
    }

    RunMember runMember_;
    EnableMember enableMember_ = nullptr;
};

} // namespace clf
