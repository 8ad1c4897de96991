#pragma once

#include "kernelObj/Object.h"

#include <QObject>
#include <QString>

namespace clf {

// A named user action on an object, offered by the property editor as a
// button and by the 3-D view's context menu as an entry, whatever the class.
class BaseObjectFunction : public QObject {
    Q_OBJECT

public:
    BaseObjectFunction(const QString& name, const QString& description);

    virtual void run(Object* object) = 0;
    virtual bool checkEnable(Object* object) = 0;

    QString name() const { return name_; }
    QString description() const { return description_; }
    // A function for one object only is offered disabled while several are selected.
    bool isForOneObjectOnly() const { return forOneObjectOnly_; }
    void setForOneObjectOnly(bool on) { forOneObjectOnly_ = on; }
    // Remembers the object by its key, so that a deleted or replaced object
    // is never reached through a stale pointer.
    void setObject(const Object* object);
    // The remembered object, or null when it no longer exists.
    Object* object() const;

public slots:
    // Runs the action on the remembered object.
    virtual void exec();

protected:
    static void reportCastFailure(const Object* object, const QString& function);

private:
    QString name_;
    QString description_;
    int objectKey_ = 0;
    bool forOneObjectOnly_ = false;
};

} // namespace clf
