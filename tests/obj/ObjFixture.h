#pragma once

#include "kernelObj/ElementTags.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/List.h"
#include "kernelObj/Object.h"
#include "kernelObj/Prototype.h"
#include "kernelObj/SearchAttributeList.h"
#include "kernelObj/SearchKey.h"
#include "obj/StructuralClasses.h"
#include "obj/StructuralHooks.h"
#include "shape/ShapeClasses.h"
#include "shape/scene/Arrow.h"

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QStringList>

#include <memory>

// A process with an application object and the structural classes
// registered; a fresh arrow scale and per-document tables; message boxes
// recorded instead of shown; the reading state in the test's hands.
class ObjTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clf::KernelHooks::reset();
        clf::installShapeHooks();
        clf::KernelHooks& hooks = clf::kernelHooks();
        hooks.applicationExists = true;
        hooks.isReadingFile = [this] { return reading; };
        hooks.messageBox = [this](int, const QString& text) {
            messages << text;
            return 0;
        };
        hooks.messageBoxButtons = [this](int, const QString& text, const QStringList&) {
            messages << text;
            return 0;
        };
        clf::registerShapeClasses();
        clf::installShapeHooks();
        clf::registerStructuralClasses();
        clf::List::instance().clear();
        clf::SearchKey::instance().clear();
        clf::SearchAttributeList::instance().clear();
        clf::clearUnrecognizedProperties();
        so::Arrow::resetScale();
    }
    void TearDown() override
    {
        clf::SearchKey::instance().clear();
        clf::SearchAttributeList::instance().clear();
        clf::clearUnrecognizedProperties();
        clf::KernelHooks::reset();
        clf::installShapeHooks();
        clf::StructuralHooks::reset();
    }

    // The object's element, written as the only child of "root"; null when
    // the object wrote an element with an empty tag.
    static QDomElement write(clf::Object& object, QDomDocument& document)
    {
        QDomElement root = document.createElement(QStringLiteral("root"));
        document.appendChild(root);
        const QDomElement element = object.writeXml(document, root, false);
        if (element.tagName().isEmpty())
            return QDomElement();
        root.appendChild(element);
        return element;
    }

    // Reads an element as the project reader does: made by class name, its
    // texts stored and applied while reading, then the after-read pass.
    template <class T>
    std::unique_ptr<T> read(const QDomElement& element)
    {
        reading = true;
        std::unique_ptr<clf::Object> object(
            clf::Prototype::createByClassName(QString(element.tagName()).replace(QLatin1String("_"), QLatin1String("::"))));
        auto* typed = dynamic_cast<T*>(object.get());
        if (!typed) {
            reading = false;
            return nullptr;
        }
        object.release();
        std::unique_ptr<T> result(typed);
        result->readXml(element, true);
        result->readAttributes();
        reading = false;
        result->initAfterReadAll();
        return result;
    }

    // Reads an element into an object made by the test, the same way.
    void readInto(clf::Object& object, const QDomElement& element)
    {
        reading = true;
        object.readXml(element, true);
        object.readAttributes();
        reading = false;
        object.initAfterReadAll();
    }

    // Parses a text as a document and answers its root element.
    static QDomElement parse(QDomDocument& document, const QString& text)
    {
        EXPECT_TRUE(document.setContent(text)) << text.toStdString();
        return document.documentElement();
    }

    bool reading = false;
    QStringList messages;
};

// An arrow that counts how often the scale made it update.
class CountingArrow : public so::Arrow
{
public:
    void update() override { ++updates; }
    int updates = 0;
};
