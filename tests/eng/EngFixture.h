#pragma once

#include "eng/EngineClasses.h"
#include "eng/EngineHooks.h"
#include "eng/Load.h"
#include "kernel/Settings.h"
#include "obj/ObjFixture.h"

#include <QList>

#include <memory>
#include <vector>

// The structural fixture with the engine classes registered, and a reader
// of several elements as the project reader runs its passes over a file.
class EngTest : public ObjTest
{
protected:
    void SetUp() override
    {
        ObjTest::SetUp();
        eng::registerEngineClasses();
        setUnitPreferences(false, true);
    }
    void TearDown() override
    {
        setUnitPreferences(false, true);
        eng::EngineHooks::reset();
        ObjTest::TearDown();
    }

    // The cached preferences new load definitions read, set in memory so
    // that no test reads the user's settings store.
    static void setUnitPreferences(bool imperial, bool rounded)
    {
        clf::Settings* settings = clf::Settings::instance();
        settings->setIsImperialUnits(imperial);
        settings->setIsRoundedUnitValues(rounded);
    }

    // Every element made by class name and read, then every object's
    // attributes applied (so references between them resolve), then the
    // after-read pass. Objects whose class is unknown are left out.
    std::vector<std::unique_ptr<clf::Object>> readAll(const QList<QDomElement>& elements)
    {
        std::vector<std::unique_ptr<clf::Object>> objects;
        reading = true;
        for (const QDomElement& element : elements) {
            std::unique_ptr<clf::Object> object(clf::Prototype::createByClassName(
                QString(element.tagName()).replace(QLatin1String("_"), QLatin1String("::"))));
            if (!object)
                continue;
            object->readXml(element, true);
            objects.push_back(std::move(object));
        }
        for (auto& object : objects)
            object->readAttributes();
        reading = false;
        for (auto& object : objects)
            object->initAfterReadAll();
        return objects;
    }

    // Writes each object as a child of one root; answers the elements.
    static QList<QDomElement> writeAll(const QList<clf::Object*>& objects, QDomDocument& document)
    {
        QDomElement root = document.createElement(QStringLiteral("root"));
        document.appendChild(root);
        QList<QDomElement> elements;
        for (clf::Object* object : objects) {
            const QDomElement element = object->writeXml(document, root, false);
            root.appendChild(element);
            elements << element;
        }
        return elements;
    }
};

// A concrete engine load that counts its refreshes.
class CountingLoad : public eng::Load
{
public:
    using eng::Load::Load;
    QString locationText() const override { return QString(); }
    QString valueText() const override { return QString(); }
    void update() override
    {
        ++updates;
        eng::Load::update();
    }
    int updates = 0;
};

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[' << list.join(QStringLiteral("|")).toStdString() << ']';
}
QT_END_NAMESPACE
