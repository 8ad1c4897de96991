/*
 * Turns DOM elements into plain strings, so that tests can compare XML trees with a single string
 * comparison, and parses XML text into the documents to compare.
 */
#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace testxml {

// Tag, sorted attributes and child elements, so that attribute order does not count.
inline QString canonical(const QDomElement& element)
{
    // No element can produce this word, since their texts begin with '<', so a missing element
    // never equals a present one.
    if (element.isNull())
        return QStringLiteral("null");
    QStringList attributes;
    const QDomNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.count(); ++i)
        attributes << map.item(i).toAttr().name() + "=" + map.item(i).toAttr().value();
    attributes.sort();
    QString text = "<" + element.tagName();
    if (!attributes.isEmpty())
        text += " " + attributes.join(' ');
    text += ">";
    // Only child elements are visited: text and comments do not count, but the order of the
    // children does.
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        text += canonical(child);
    return text + "</" + element.tagName() + ">";
}

inline QDomDocument parsed(const QString& xml)
{
    QDomDocument document;
    // A parse error fails the test without stopping it; the caller still gets the document.
    EXPECT_TRUE(document.setContent(xml)) << xml.toStdString();
    return document;
}

} // namespace testxml
