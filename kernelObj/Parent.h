#pragma once

#include <QDomDocument>
#include <QDomElement>

#include <ostream>

class QTextStream;

namespace clf {

class Object;

// The owner link of a model object and the per-object steps of reading and
// writing a document.
class Parent {
public:
    Parent() = default;
    Parent(const Parent& other) = default;
    Parent& operator=(const Parent&) = delete;
    virtual ~Parent() = default;

    // Removes and deletes the object; nothing at this level.
    virtual void deleteObject() {}
    virtual const Object* parent() const { return parent_; }
    virtual Object* parent() { return parent_; }
    // Refused (false) when a parent is already set.
    virtual bool setParent(Object* object);
    virtual void print(QTextStream& stream) const;
    virtual std::ostream& dump(std::ostream& stream) const { return stream; }

    virtual QDomElement writeXml(QDomDocument& document, QDomElement element, bool useGivenElement);
    virtual bool readXml(const QDomElement& element, bool reportUnrecognised);
    virtual bool readAttributes() { return true; }
    virtual void applyPropertyOverrides() {}
    virtual bool prepareWrite() { return true; }
    virtual bool prepareWriteAll() { return prepareWrite(); }
    virtual void initAfterRead() {}
    virtual void finishAfterRead() {}
    virtual void initAfterReadAll() { initAfterRead(); }
    virtual void finishAfterReadAll() { finishAfterRead(); }
    virtual void prepareRead() {}
    virtual void prepareReadAll() { prepareRead(); }

    // A new default object of the same class (prototype factory); null here.
    virtual Parent* create() const { return nullptr; }
    virtual void setParentKey(int key) { parentKey_ = key; }
    int parentKey() const { return parentKey_; }
    // Forgets the parent without any hook.
    void clearParent() { parent_ = nullptr; }

protected:
    // Called by setParent after the parent is stored.
    virtual void parentChanged() {}

private:
    Object* parent_ = nullptr;
    // "P" as read from the file until the owner is resolved, then 0.
    int parentKey_ = -1;
};

} // namespace clf
