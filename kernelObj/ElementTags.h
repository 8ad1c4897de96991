#pragma once

#include "kernelObj/AttributeRename.h"
#include "kernelObj/XmlIO.h"

#include <QDomElement>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace clf {

class Object;

// The deepest nesting of elements a document may have, the root element
// counting as level 1, for the reader and the writer alike. A plain part
// costs two levels (its element and its parts container), a part of a
// derived class one more per class level; models of this program stay far
// below. The tree builder and the writers recurse per level, so the limit
// keeps them well inside the stack.
constexpr int maximumElementDepth = 256;

// The element of a tag from e: e itself, a direct child, then depth first
// through e's first child and e's following siblings. "clf_Arc" is read as
// "clf_Curve" when an element itself is tested.
QDomElement findElement(const QString& tag, const QDomElement& start);

// The first container whose element tag equals tag; null when none or when
// the list is null.
XmlIO* findContainer(const XmlIOList* containers, const QString& tag);

// The rules and rows of older files; the project's constructor calls both.
void registerLegacyRenames();
void registerPolygonPointRenames();
const QList<AttributeRename>& attributeRenames();
// The first rule for (element tag, old name), or null.
const AttributeRename* findAttributeRename(const QString& elementTag, const QString& oldName);

// Unrecognised properties: rows (class, property, first value read).
void recordUnrecognizedProperty(const QString& className, const QString& property, const QString& value);
QList<QStringList> unrecognizedProperties();
void clearUnrecognizedProperties();
QStringList unrecognizedPropertiesHeader();
// Empty without rows; else "\n " and the title, the column titles joined by
// a tab, and one line per row.
QString unrecognizedPropertiesReport();

// Elements a read skipped, or read only in part, because the file is
// damaged: counted per kind, with the first one met, so that the reader
// names them in one warning line per kind instead of dropping them silently.
enum class DamagedElement {
    MissingBase,     // a class level whose first child is not its base level's element
    UnknownClass,    // a tag that names no registered class
    WrongContainer,  // a class that the container it stands in cannot hold
    Unreadable,      // an element whose object failed to read it
    UndefinedMeasure, // a measure that is no number or negative: kept and written, not drawn
};
// where: the element met, e.g. "clf_Part in parts_container".
void recordDamagedElement(DamagedElement kind, const QString& where);
// One line per kind met, in the order of the enum; empty when none.
QStringList damagedElementsReport();
void clearDamagedElements();

// The object of a child element: made from its tag, checked by accepts when
// given, then left to read the element. Null, with the damage recorded, when
// no registered class answers the tag, accepts refuses it or it fails to read
// the element (it is then deleted). A class that exists but is not enabled in
// this program gives null without a record: it is left out on purpose.
// holderTag names the element that holds the child, for the warning.
Object* readElementObject(const QDomElement& child, const QString& holderTag,
                          bool (*accepts)(const Object*) = nullptr);

// Property overrides of the command line, by file key (-2: given without a
// key) and lower-cased property name.
void addPropertyOverride(int key, const QString& name, const QString& value);
void copyPropertyOverridesForAll(int key);
QString propertyOverride(const Object* object, const QString& name);
bool hasPropertyOverrides();
void clearPropertyOverrides();

} // namespace clf
