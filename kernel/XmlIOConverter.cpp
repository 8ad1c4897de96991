/*
 * Converts a project document by building a new tree beside the old one. convertFile renames in a
 * copy of the old tree, copies that into a fresh document with copyTree, then hands the new root
 * to the structural steps in a fixed order and either returns the result or writes it to the file.
 * The steps defined here copy elements unchanged or do nothing. The remaining methods are tools
 * that rearrange a tree in place: QDomElement is a handle to a shared node, so changes reach the
 * caller's tree even where the element is passed by value.
 */
#include "kernel/XmlIOConverter.h"

#include "clfbase/InternalError.h"
#include "kernel/Application.h"
#include "kernel/Project.h"
#include "kernel/XmlFile.h"
#include "kernelObj/ElementTags.h"

#include <QDomNamedNodeMap>
#include <QList>

namespace clf {

// Looks at e, then at its children, then only below its first child. In a(b, c(x)) a search for x
// from a finds nothing, as x is not below b. A text or comment as first node ends the search too.
// A null element is the answer for "not found".
QDomElement findNearestElement(const QString& tag, const QDomElement& e)
{
    if (e.isNull())
        return QDomElement();
    if (e.tagName() == tag)
        return e;
    const QDomElement child = e.firstChildElement(tag);
    if (!child.isNull())
        return child;
    if (!e.firstChild().isElement())
        return QDomElement();
    return e.firstChild().toElement().elementsByTagName(tag).item(0).toElement();
}

XmlIOConverter::XmlIOConverter(int writeFlag)
    : QObject(nullptr)
    , writeFlag_(writeFlag)
{
}

XmlIOConverter::~XmlIOConverter() = default;

bool XmlIOConverter::convertFile(QDomDocument& document, const QString& fileName)
{
    // The name given here becomes the document type, which the writer puts out as "<!DOCTYPE
    // Quellmarch>".
    QDomDocument converted(QStringLiteral("Quellmarch"));
    // The new root takes the current tag whatever the old root was called. copyTree brings over
    // only what lies below the old root, not its attributes.
    QDomElement newRoot = converted.createElement(Project::currentFileTag());
    converted.appendChild(newRoot);

    // The renames change the tree they run on; a copy keeps the caller's
    // document intact when the conversion fails.
    QDomDocument old = document.cloneNode(true).toDocument();
    QDomElement oldRoot = old.documentElement();
    // Has to run before the copy: copyTree compares tags with skipTags_ and unwrapTags_, and so
    // sees the names after renaming.
    renameAll(old, oldRoot);
    copyTree(converted, oldRoot, newRoot);
    moveElements(newRoot);
    // The only step that can stop the conversion; the answers of the others are not looked at.
    if (!convertStructure(newRoot)) {
        if (Application::exists())
            Application::instance()->messageBox(tr("Conversion failed."), Application::Critical,
                                                Application::Ok);
        return false;
    }
    postConversion(newRoot);
    finishConversion(newRoot);
    // With 0 the caller's document now refers to the new tree and no file is touched. Otherwise
    // the file is written compressed and the caller's document keeps its old content.
    if (writeFlag_ == 0) {
        document = converted;
        return true;
    }
    return writeXmlFile(converted, fileName, true);
}

QDomElement XmlIOConverter::createElement(QDomDocument& newDocument, const QDomElement& oldElement,
                                          const QDomElement& oldParent)
{
    Q_UNUSED(oldParent)
    return newDocument.createElement(oldElement.tagName());
}

void XmlIOConverter::copyAttributes(QDomDocument& newDocument, const QDomElement& oldElement,
                                    const QDomElement& oldParent, QDomElement& newElement)
{
    Q_UNUSED(newDocument)
    Q_UNUSED(oldParent)
    const QDomNamedNodeMap attributes = oldElement.attributes();
    // Runs after createElement, so an old attribute replaces one of the same name that was set
    // there.
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        newElement.setAttribute(attribute.name(), attribute.value());
    }
}

bool XmlIOConverter::convertStructure(QDomElement& newRoot)
{
    Q_UNUSED(newRoot)
    return true;
}

bool XmlIOConverter::moveElements(QDomElement& newRoot)
{
    Q_UNUSED(newRoot)
    return true;
}

bool XmlIOConverter::finishConversion(QDomElement& newRoot)
{
    Q_UNUSED(newRoot)
    return true;
}

void XmlIOConverter::renameElements(QDomDocument& oldDocument, QDomElement& oldElement)
{
    Q_UNUSED(oldDocument)
    Q_UNUSED(oldElement)
}

bool XmlIOConverter::postConversion(QDomElement& newRoot)
{
    Q_UNUSED(newRoot)
    return true;
}

void XmlIOConverter::renameAll(QDomDocument& oldDocument, QDomElement& element)
{
    // Parents come before their children. The next sibling is asked of child after its renaming,
    // so renameElements must leave child in its place in the tree; a detached one would end the
    // loop early. Elements without any child node are not handed to it.
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.hasChildNodes())
            renameElements(oldDocument, child);
        renameAll(oldDocument, child);
    }
}

// Calls copyTree for the children, which calls back here for each of them, so the recursion is as
// deep as the tree.
QDomElement XmlIOConverter::copyElement(QDomDocument& newDocument, const QDomElement& oldElement,
                                        const QDomElement& oldParent)
{
    QDomElement copy = createElement(newDocument, oldElement, oldParent);
    copyAttributes(newDocument, oldElement, oldParent, copy);
    copyTree(newDocument, oldElement, copy);
    return copy;
}

void XmlIOConverter::copyTree(QDomDocument& newDocument, const QDomElement& oldElement, QDomElement& newElement)
{
    static const QString support = QStringLiteral("support");
    // The writer lists the supported versions afresh.
    if (oldElement.tagName() == support)
        return;
    // Only elements are visited, so text and comments of the old tree do not reach the new one.
    for (QDomElement child = oldElement.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == support || skipTags_.contains(tag))
            continue;
        if (unwrapTags_.contains(tag)) {
            // The wrapper goes, its first child takes its place and the other children move into
            // that one: w(a, b, c) becomes a(b, c), with b and c behind a's own children. An empty
            // wrapper disappears, and so do a wrapper's attributes.
            const QDomElement first = child.firstChildElement();
            if (first.isNull())
                continue;
            QDomElement firstCopy = copyElement(newDocument, first, oldElement);
            newElement.appendChild(firstCopy);
            for (QDomElement next = first.nextSiblingElement(); !next.isNull(); next = next.nextSiblingElement())
                firstCopy.appendChild(copyElement(newDocument, next, oldElement));
            continue;
        }
        newElement.appendChild(copyElement(newDocument, child, oldElement));
    }
}

void XmlIOConverter::wrapChildren(QDomDocument& document, QDomElement e, const QString& parentTag,
                                  const QString& childTag, const QString& wrapperTag)
{
    if (e.tagName() != parentTag)
        return;
    // Without a child tag nothing is wrapped; one empty wrapper is added at the end instead.
    if (childTag.isEmpty()) {
        e.appendChild(document.createElement(wrapperTag));
        return;
    }
    for (QDomElement child = e.firstChildElement(childTag); !child.isNull();) {
        QDomElement wrapper = document.createElement(wrapperTag);
        e.insertBefore(wrapper, child);
        wrapper.appendChild(child);
        // The search goes on from the wrapper, because child now sits inside it and has lost its
        // former siblings. p(a, b, a) becomes p(w(a), b, w(a)).
        child = wrapper.nextSiblingElement(childTag);
    }
}

bool XmlIOConverter::moveAttributeUp(QDomElement e, const QString& childTag, const QString& ancestorTag,
                                     const QString& name)
{
    for (QDomElement child = e.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == childTag && child.hasAttribute(name)) {
            QDomElement ancestor = child.parentNode().toElement();
            while (!ancestor.isNull() && ancestor.tagName() != ancestorTag)
                ancestor = ancestor.parentNode().toElement();
            // The first value found wins: with t=1 and t=2 on two children of the same ancestor,
            // the ancestor gets t=1. The attribute leaves the child in any case, also when no such
            // ancestor exists.
            if (!ancestor.isNull() && !ancestor.hasAttribute(name))
                ancestor.setAttribute(name, child.attribute(name));
            child.removeAttribute(name);
        }
        moveAttributeUp(child, childTag, ancestorTag, name);
    }
    return true;
}

bool XmlIOConverter::moveAttributeDown(QDomElement e, const QString& parentTag, const QString& descendantTag,
                                       const QString& name)
{
    for (QDomElement child = e.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        // An element without children has nowhere to pass the attribute, so it keeps it.
        if (!child.hasChildNodes())
            continue;
        if (child.tagName() == parentTag && child.hasAttribute(name)) {
            const QDomElement first = child.firstChildElement();
            QDomElement target = findElement(descendantTag, first);
            if (target.isNull())
                target = findNearestElement(descendantTag, first);
            // findElement may answer an element read as another tag.
            if (!target.isNull() && target.tagName() == descendantTag && !target.hasAttribute(name))
                target.setAttribute(name, child.attribute(name));
            // Removed even if no target was found or the target already had a value of its own,
            // which is kept.
            child.removeAttribute(name);
        }
        moveAttributeDown(child, parentTag, descendantTag, name);
    }
    return true;
}

bool XmlIOConverter::moveNodeOneLevelDown(QDomElement e, const QString& tag, const QString& newParentTag)
{
    // The list is taken first: moving nodes reorders the live one.
    QList<QDomElement> nodes;
    const QDomNodeList found = e.elementsByTagName(tag);
    for (int i = 0; i < found.count(); ++i)
        nodes.append(found.item(i).toElement());

    for (QDomElement& node : nodes) {
        QDomElement parent = node.parentNode().toElement();
        // Nodes already in place are left alone, so a second run moves nothing more.
        if (parent.tagName() == newParentTag)
            continue;
        QDomElement newParent = parent.firstChildElement(newParentTag);
        // Happens when both tags are the same: a node cannot become its own parent, so the next
        // sibling of that tag is taken.
        if (newParent == node)
            newParent = node.nextSiblingElement(newParentTag);
        // Nodes handled before this one stay moved, so after false the tree may be half changed.
        if (newParent.isNull()) {
            CLF_INTERNAL_ERROR(QStringLiteral("Could not find new parent for this node to move down"));
            return false;
        }
        // Appending behind the last element keeps the nodes in document order: p(n, x1, x2)
        // becomes p(n(x1, x2)). With no element inside, the node goes to the very front, before
        // any text.
        const QDomElement last = newParent.lastChildElement();
        if (last.isNull())
            newParent.insertBefore(node, newParent.firstChild());
        else
            newParent.insertAfter(node, last);
    }
    return true;
}

bool XmlIOConverter::moveNodesOneLevelDown(QDomElement e, const QStringList& tags, const QString& newParentTag)
{
    // The order of the tags decides the order inside the new parent. The first failure ends the
    // loop, and moves made for earlier tags remain.
    for (const QString& tag : tags)
        if (!moveNodeOneLevelDown(e, tag, newParentTag))
            return false;
    return true;
}

} // namespace clf
