#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>

namespace clf {

// The document-tree interface of objects and containers. Reading runs in
// whole-tree passes: readXml stores texts and file keys, readAttributes
// applies them and resolves references, then the after-read steps.
class XmlIO {
public:
    virtual ~XmlIO() = default;
    // Writes into element when useGivenElement is set (merged class levels),
    // else into a new element that the caller appends. An element with an
    // empty tag means nothing was written.
    virtual QDomElement writeXml(QDomDocument& document, QDomElement element, bool useGivenElement) = 0;
    virtual bool readXml(const QDomElement& element, bool reportUnrecognised) = 0;
    virtual bool readAttributes() = 0;
    virtual void applyPropertyOverrides() = 0;
    virtual bool prepareWrite() = 0;
    virtual bool prepareWriteAll() = 0;
    virtual void initAfterReadAll() = 0;
    virtual void finishAfterReadAll() = 0;
    virtual void prepareRead() = 0;
    virtual void prepareReadAll() = 0;
    virtual QString xmlTag() const = 0;
    // The owner skips writing this child when it is empty.
    virtual bool omitWhenEmpty() const = 0;
    virtual bool isEmpty() const { return false; }
};

// An object's named containers or further document-tree children.
using XmlIOList = QList<XmlIO*>;

} // namespace clf
