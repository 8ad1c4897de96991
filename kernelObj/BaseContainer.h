#pragma once

#include "kernelObj/BaseBaseContainer.h"
#include "kernelObj/ConstIterator.h"
#include "clfbase/InternalError.h"
#include "kernelObj/Iterator.h"
#include "kernelObj/Object.h"
#include "kernelObj/Prototype.h"
#include "clfbase/String.h"
#include "kernelObj/XmlIO.h"
#include "kernelObj/ElementTags.h"

#include <QDomDocument>
#include <QDomElement>

#include <memory>
#include <type_traits>
#include <unordered_set>
#include <vector>

// A named, ordered list of element pointers that takes part in element input
// and output as "<name>_container". It never owns its elements: the object
// holding it decides what to delete (deleteAll, deleteObjects).
template <class T>
class BaseContainer : public BaseBaseContainer<T*>, public clf::XmlIO
{
public:
    explicit BaseContainer(const clf::String& name) : name_(name) {}
    ~BaseContainer() override = default;

    const clf::String& name() const { return name_; }

    Iterator<T*> begin() { return Iterator<T*>(this, 0); }
    Iterator<T*> end() { return Iterator<T*>(this, this->count()); }
    ConstIterator<T*> constBegin() const { return ConstIterator<T*>(this, 0); }
    ConstIterator<T*> constEnd() const { return ConstIterator<T*>(this, this->count()); }

    // Appends even a null element.
    virtual bool add(T* element)
    {
        this->append(element);
        return true;
    }

    // Destroys every element once, even one held twice, then empties the container.
    void deleteAll()
    {
        const std::vector<T*> elements = snapshot();
        std::unordered_set<T*> deleted;
        for (T* element : elements)
            if (element && deleted.insert(element).second)
                delete element;
        this->clear();
    }

    // Each element deselects itself, releases its visual and deletes itself;
    // one held twice is deleted once.
    void deleteObjects()
    {
        if constexpr (std::is_base_of_v<clf::Parent, T>) {
            const std::vector<T*> elements = snapshot();
            // Checked before anything is deleted, so a failure leaves no dangling entry.
            for (T* element : elements)
                if (!element)
                    throw clf::Exception("BaseContainer should be used only with classes which have remove function");
            std::unordered_set<T*> deleted;
            for (T* element : elements)
                if (deleted.insert(element).second)
                    element->deleteObject();
        }
        this->clear();
    }

    QString xmlTag() const override { return name_.toQString() + QStringLiteral("_container"); }
    bool omitWhenEmpty() const override { return true; }
    bool isEmpty() const override { return this->count() == 0; }

    QDomElement writeXml(QDomDocument& document, QDomElement parent, bool /*useGivenElement*/) override
    {
        QDomElement element = document.createElement(xmlTag());
        if constexpr (std::is_base_of_v<clf::Parent, T>) {
            for (int i = 0; i < this->count(); ++i) {
                T* item = this->slot(i);
                if (!item)
                    throw clf::Exception("BaseContainer should be used only with classes which have xmlElement function");
                if constexpr (std::is_base_of_v<clf::Object, T>)
                    if (!item->isWritten())
                        continue;
                const QDomElement written = item->writeXml(document, parent, false);
                if (!written.isNull() && !written.tagName().isEmpty())
                    element.appendChild(written);
            }
        }
        parent.appendChild(element);
        return element;
    }

    // Creates one object per child element by its tag; damaged children are
    // skipped and counted (readElementObject).
    bool readXml(const QDomElement& start, bool /*reportUnrecognised*/) override
    {
        const QDomElement element = clf::findElement(xmlTag(), start);
        if (element.isNull())
            return false;
        if constexpr (std::is_polymorphic_v<T>) {
            const auto holds = [](const clf::Object* object) { return dynamic_cast<const T*>(object) != nullptr; };
            for (QDomElement child = element.firstChildElement(); !child.isNull();
                 child = child.nextSiblingElement()) {
                clf::Object* object = clf::readElementObject(child, xmlTag(), holds);
                if (object)
                    this->append(dynamic_cast<T*>(object));
            }
        }
        return true;
    }

    bool readAttributes() override
    {
        forEachElement([](clf::Parent* e) { e->readAttributes(); });
        return true;
    }
    void applyPropertyOverrides() override
    {
        forEachElement([](clf::Parent* e) { e->applyPropertyOverrides(); });
    }
    bool prepareWrite() override
    {
        forEachElement([](clf::Parent* e) { e->prepareWrite(); });
        return true;
    }
    bool prepareWriteAll() override
    {
        forEachElement([](clf::Parent* e) { e->prepareWriteAll(); });
        return true;
    }
    void initAfterReadAll() override
    {
        forEachElement([](clf::Parent* e) { e->initAfterReadAll(); });
    }
    void finishAfterReadAll() override
    {
        forEachElement([](clf::Parent* e) { e->finishAfterReadAll(); });
    }
    void prepareRead() override
    {
        forEachElement([](clf::Parent* e) { e->prepareRead(); });
    }
    void prepareReadAll() override
    {
        forEachElement([](clf::Parent* e) { e->prepareReadAll(); });
    }
    virtual void initAfterReadEach()
    {
        forEachElement([](clf::Parent* e) { e->initAfterRead(); });
    }
    virtual void finishAfterReadEach()
    {
        forEachElement([](clf::Parent* e) { e->finishAfterRead(); });
    }

private:
    // Re-reads the count before every step, so that elements appended by a
    // call are visited too; null entries are passed over.
    template <class F>
    void forEachElement(F call)
    {
        if constexpr (std::is_base_of_v<clf::Parent, T>) {
            for (int i = 0; i < this->count(); ++i)
                if (T* element = this->slot(i))
                    call(element);
        }
    }

    std::vector<T*> snapshot() const
    {
        std::vector<T*> elements;
        for (int i = 0; i < this->count(); ++i)
            elements.push_back(this->slot(i));
        return elements;
    }

    clf::String name_;
};
