/*
 * Finds, builds and diagnoses the XML elements of a document, and keeps the tables this needs in
 * one process-wide object. Registration fills the rename and obsolete rows; during a read, the
 * record functions collect unrecognized properties and damaged elements. The report functions turn
 * these into text but leave them in place until the matching clear function is called. Property
 * overrides are stored by file key and looked up by object. Nothing here locks the tables, so use
 * from several threads needs ordering from outside.
 */
#include "kernelObj/ElementTags.h"

#include "kernelObj/NameMap.h"
#include "clfbase/InternalError.h"
#include "kernelObj/Object.h"
#include "kernelObj/Prototype.h"
#include "kernelObj/SearchKey.h"

#include <QCoreApplication>
#include <QPair>

#include <memory>

namespace clf {

namespace {

struct Tables {
    QList<AttributeRename> renames;
    QList<QPair<QString, QString>> obsolete;
    QList<QStringList> unrecognized;
    QMap<int, QPair<int, QString>> damaged;  // kind -> count, first met
    QMap<int, QMap<QString, QString>> overrides;
    NameMap propertyAliases{false};
};

Tables& tables()
{
    // Allocated once and never deleted, so the tables can still be used while other static objects
    // are destroyed at exit.
    static Tables* t = new Tables;
    return *t;
}

// Depth first without recursion on siblings, so that long sibling runs
// cannot exhaust the stack.
QDomElement search(const QString& tag, QDomElement e)
{
    for (; !e.isNull(); e = e.nextSibling().toElement()) {
        QString own = e.tagName();
        if (own == QLatin1String("clf_Arc"))
            own = QStringLiteral("clf_Curve");
        if (own == tag)
            return e;
        // A direct child wins over a deeper match that stands earlier: searching t from a in
        // a(b(t), t) returns the second t. This test compares the raw tag, so a clf_Arc child
        // wanted as clf_Curve is left to the descent below, which tests it as an element itself.
        const QDomElement child = e.firstChildElement(tag);
        if (!child.isNull())
            return child;
        if (e.firstChild().isElement()) {
            const QDomElement inner = search(tag, e.firstChild().toElement());
            if (!inner.isNull())
                return inner;
        }
        if (!e.nextSibling().isElement())
            break;
    }
    return QDomElement();
}

} // namespace

QDomElement findElement(const QString& tag, const QDomElement& start)
{
    return search(tag, start);
}

XmlIO* findContainer(const XmlIOList* containers, const QString& tag)
{
    if (!containers)
        return nullptr;
    for (XmlIO* container : *containers)
        if (container && container->xmlTag() == tag)
            return container;
    return nullptr;
}

// Fills the obsolete list, not renames: recordUnrecognizedProperty drops a matching class and
// property without adding a row. A second call appends the same rows again, which changes no
// answer, since one match is enough.
void registerLegacyRenames()
{
    static const char* const rows[][2] = {
        {"MultiArc", "Arc"},
        {"Arc", "Arc"},
        {"Ring", "RJ"},
        {"Span", "autoCalcAngles"},
        {"Span", "uniformThk"},
        {"Span", "bedJointsNormalIntrados"},
        {"Span", "lAngle"},
        {"Span", "rAngle"},
        {"Span", "userDef"},
        {"Ring", "userDef"},
        {"Shape", "EC"},
        {"Shape", "DC"},
        {"eng::Project", "pointLoadCounter"},
        {"eng::Project", "lineLoadCounter"},
        {"eng::Project", "pressureLoadCounter"},
        {"eng::Project", "swLoadCounter"},
        {"eng::Zone", "adjacentBodies"},
    };
    for (const auto& row : rows)
        tables().obsolete.append({QString::fromLatin1(row[0]), QString::fromLatin1(row[1])});
}

void registerPolygonPointRenames()
{
    for (const char* old : {"p1", "p2", "p3", "p4"})
        tables().renames.append(AttributeRename(QStringLiteral("clf_Polygon"), QString::fromLatin1(old),
                                                QStringLiteral("points"), 1));
}

const QList<AttributeRename>& attributeRenames()
{
    return tables().renames;
}

// The pointer leads into the rename list, whose elements a later registration may move, so it
// should not be kept across one.
const AttributeRename* findAttributeRename(const QString& elementTag, const QString& oldName)
{
    for (const AttributeRename& rule : tables().renames)
        if (rule.elementTag() == elementTag && rule.oldName() == oldName)
            return &rule;
    return nullptr;
}

void recordUnrecognizedProperty(const QString& className, const QString& property, const QString& value)
{
    for (const auto& row : tables().obsolete)
        if (row.first == className && row.second == property)
            return;
    tables().unrecognized.append(QStringList{className, property, value});
}

QList<QStringList> unrecognizedProperties()
{
    return tables().unrecognized;
}

void clearUnrecognizedProperties()
{
    tables().unrecognized.clear();
}

QStringList unrecognizedPropertiesHeader()
{
    return {QCoreApplication::translate("QObject", "Class"), QCoreApplication::translate("QObject", "Property"),
            QCoreApplication::translate("QObject", "First value read")};
}

QString unrecognizedPropertiesReport()
{
    const QList<QStringList>& rows = tables().unrecognized;
    if (rows.isEmpty())
        return QString();
    QString text = QStringLiteral("\n ") + QCoreApplication::translate("QObject", "Unrecognized properties: \n");
    text += unrecognizedPropertiesHeader().join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (const QStringList& row : rows)
        text += QLatin1Char(' ') + row.join(QLatin1Char('\t')) + QLatin1Char('\n');
    return text;
}

void recordDamagedElement(DamagedElement kind, const QString& where)
{
    // operator[] creates a missing entry with count 0, so just the first call for a kind stores
    // its place: after three calls the entry holds 3 and the first place met.
    auto& entry = tables().damaged[static_cast<int>(kind)];
    if (entry.first++ == 0)
        entry.second = where;
}

QStringList damagedElementsReport()
{
    // Singular and plural of each kind; %1 the count, %2 the first element met.
    static const char* const texts[][2] = {
        {"Warning: %1 element was read without its base element, which must come first (%2).",
         "Warning: %1 elements were read without their base element, which must come first (first: %2)."},
        {"Warning: %1 element of an unknown class was skipped (%2).",
         "Warning: %1 elements of an unknown class were skipped (first: %2)."},
        {"Warning: %1 element was skipped: its container cannot hold its class (%2).",
         "Warning: %1 elements were skipped: their container cannot hold their class (first: %2)."},
        {"Warning: %1 element that could not be read was skipped (%2).",
         "Warning: %1 elements that could not be read were skipped (first: %2)."},
        {"Warning: %1 element holds a measure that is no number or negative; it is kept but not drawn (%2).",
         "Warning: %1 elements hold a measure that is no number or negative; they are kept but not drawn "
         "(first: %2)."},
    };
    QStringList lines;
    const auto& damaged = tables().damaged;
    for (auto it = damaged.cbegin(); it != damaged.cend(); ++it) {
        const int count = it.value().first;
        // The kind's number is the row in texts, so the rows must keep the enum's order and a new
        // kind needs a row of its own. UnknownClass is 1: three such elements take texts[1][1], a
        // single one texts[1][0].
        const char* text = texts[it.key()][count == 1 ? 0 : 1];
        lines << QCoreApplication::translate("QObject", text).arg(count).arg(it.value().second);
    }
    return lines;
}

void clearDamagedElements()
{
    tables().damaged.clear();
}

Object* readElementObject(const QDomElement& child, const QString& holderTag, bool (*accepts)(const Object*))
{
    const QString tag = child.tagName();
    // Every underscore becomes a scope mark: clf_Part gives clf::Part.
    const QString className = QString(tag).replace(QLatin1Char('_'), QStringLiteral("::"));
    const QString where = tag + QStringLiteral(" in ") + holderTag;
    std::unique_ptr<Object> object(Prototype::create(className));
    if (!object) {
        if (!Prototype::find(className))
            recordDamagedElement(DamagedElement::UnknownClass, where);
        return nullptr;
    }
    // Checked before it reads, so that a file can neither confuse types nor
    // leave a file key behind.
    if (accepts && !accepts(object.get())) {
        CLF_INTERNAL_ERROR(QStringLiteral("Element %1 cannot be held in %2; it is skipped").arg(tag, holderTag));
        recordDamagedElement(DamagedElement::WrongContainer, where);
        return nullptr;
    }
    if (!object->readXml(child, true)) {
        recordDamagedElement(DamagedElement::Unreadable, where);
        return nullptr;
    }
    // From here the caller owns the object; on the earlier returns the unique_ptr deletes it.
    return object.release();
}

void addPropertyOverride(int key, const QString& name, const QString& value)
{
    // Lower-cased because propertyOverride searches by the lower-cased name; the aliases are
    // applied only here, not in that lookup. A repeated property for the same key replaces the
    // earlier value.
    const QString property = tables().propertyAliases.value(name).toLower();
    tables().overrides[key][property] = value;
}

void copyPropertyOverridesForAll(int key)
{
    auto& overrides = tables().overrides;
    const auto forAll = overrides.constFind(-2);
    if (forAll == overrides.constEnd())
        return;
    // Copied before the loop, because overrides[key] may insert into the very map that forAll
    // points into. The copied values replace those already set for key: with a=5 under -2 and a=3
    // under 7, copying to 7 leaves a=5 there. A value meant to win for one key must therefore be
    // added after this call.
    const QMap<QString, QString> values = forAll.value();
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        overrides[key][it.key()] = it.value();
}

QString propertyOverride(const Object* object, const QString& name)
{
    if (!object)
        return QString();
    // The object's own key only: the key of the part or definition that
    // holds it names that object, and the run checks the override there.
    const int own = SearchKey::instance().fileKey(object->key());
    const auto& overrides = tables().overrides;
    // constFind, unlike operator[], adds no empty entry for a key without overrides; such an entry
    // would make hasPropertyOverrides answer true. There is no fallback to -2 here: those values
    // reach a key through copyPropertyOverridesForAll.
    const auto found = overrides.constFind(own);
    return found == overrides.constEnd() ? QString() : found->value(name.toLower());
}

bool hasPropertyOverrides()
{
    return !tables().overrides.isEmpty();
}

void clearPropertyOverrides()
{
    tables().overrides.clear();
}

} // namespace clf
