#pragma once

#include "att/XmlAttributes.h"

#include <QList>
#include <QStringList>

namespace clf {

// Per document: the XML descriptors of each class level met while writing or
// reading, so that a level's list is built once per document. The first
// object of a level in a document is the one checked for unrecognised
// attributes.
class SearchAttributeList {
public:
    static SearchAttributeList& instance();

    void addClass(const QString& className);
    // Belongs to the class name added last.
    void addAttributes(const XmlAttributes& attributes);
    bool contains(const QString& className) const { return classNames_.contains(className); }
    int indexOf(const QString& className) const { return classNames_.indexOf(className); }
    XmlAttributes attributes(int index) const;
    void clear();

private:
    SearchAttributeList() = default;

    QStringList classNames_;
    QList<XmlAttributes> attributes_;
};

} // namespace clf
