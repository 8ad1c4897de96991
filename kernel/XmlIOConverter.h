#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QObject>
#include <QString>
#include <QStringList>

namespace clf {

// The element of a tag nearest to e: e itself, else its first direct child of
// that tag, else the first element of that tag inside its first child's
// subtree. Unlike findElement it never reads one tag as another and never
// looks at e's following siblings.
QDomElement findNearestElement(const QString& tag, const QDomElement& e);

// Rewrites a project document of an older layout into the current one before
// any element is read: the old tree is copied into a new document under the
// current file-version tag through the virtual steps, which a product's
// converter overrides to rename, move and check elements. The base class
// changes nothing but the root tag.
class XmlIOConverter : public QObject {
    Q_OBJECT

public:
    // writeFlag 0 replaces the caller's document by the converted one; any
    // other value writes the converted document, compressed, to the file and
    // leaves the caller's document as it was.
    explicit XmlIOConverter(int writeFlag = 0);
    ~XmlIOConverter() override;

    int writeFlag() const { return writeFlag_; }
    // A child element of one of these tags is not copied itself: its first
    // child takes its place and holds the copies of the first child's
    // following siblings.
    QStringList& unwrapTags() { return unwrapTags_; }
    // A child element of one of these tags is left out with its subtree.
    QStringList& skipTags() { return skipTags_; }

    // True when the document was converted. On failure the caller's document
    // is exactly as it was: the renames run on a working copy.
    bool convertFile(QDomDocument& document, const QString& fileName);

    // ---- steps a product's converter overrides
    virtual QDomElement createElement(QDomDocument& newDocument, const QDomElement& oldElement,
                                      const QDomElement& oldParent);
    virtual void copyAttributes(QDomDocument& newDocument, const QDomElement& oldElement,
                                const QDomElement& oldParent, QDomElement& newElement);
    // False makes the whole conversion fail.
    virtual bool convertStructure(QDomElement& newRoot);
    virtual bool moveElements(QDomElement& newRoot);
    virtual bool finishConversion(QDomElement& newRoot);
    // Called on the old tree for every element below the root that has
    // content, an element before its descendants.
    virtual void renameElements(QDomDocument& oldDocument, QDomElement& oldElement);
    virtual bool postConversion(QDomElement& newRoot);

    // ---- restructuring operations for the steps (tags and names compared exactly)
    // When e has the parent tag: each direct child of the child tag is put
    // into a new wrapper element that takes its place; an empty child tag
    // appends one empty wrapper.
    static void wrapChildren(QDomDocument& document, QDomElement e, const QString& parentTag,
                             const QString& childTag, const QString& wrapperTag);
    // Every element of the child tag below e hands the attribute to its
    // nearest ancestor of the ancestor tag, which keeps a value it already
    // has; the attribute is removed from the child in every case.
    static bool moveAttributeUp(QDomElement e, const QString& childTag, const QString& ancestorTag,
                                const QString& name);
    // Every element of the parent tag below e hands the attribute to its
    // element of the descendant tag, which keeps a value it already has; the
    // attribute is removed from the parent in every case.
    static bool moveAttributeDown(QDomElement e, const QString& parentTag, const QString& descendantTag,
                                  const QString& name);
    // Every element of the tag below e whose parent is not of the new parent
    // tag becomes the last child element of its first sibling of that tag.
    // False, with an internal-error line, at the first one without such a
    // sibling; it and the later ones stay where they are.
    static bool moveNodeOneLevelDown(QDomElement e, const QString& tag, const QString& newParentTag);
    // moveNodeOneLevelDown for each tag in order, while every call succeeds.
    static bool moveNodesOneLevelDown(QDomElement e, const QStringList& tags, const QString& newParentTag);

protected:
    void renameAll(QDomDocument& oldDocument, QDomElement& element);
    void copyTree(QDomDocument& newDocument, const QDomElement& oldElement, QDomElement& newElement);

private:
    QDomElement copyElement(QDomDocument& newDocument, const QDomElement& oldElement, const QDomElement& oldParent);

    QStringList unwrapTags_;
    QStringList skipTags_;
    int writeFlag_ = 0;
};

} // namespace clf
