#pragma once

#include "kernelObj/ElementTags.h"  // maximumElementDepth

#include <QByteArray>
#include <QString>

class QDomDocument;
class QIODevice;

namespace clf {

// The most attributes one element may carry. The DOM finds an element's
// attributes one by one from the first, so its readers take a time that
// grows with the square of their number; no element of this program carries
// a hundred.
constexpr int maximumAttributes = 1024;

// The largest project file read, plain or once uncompressed: far above any
// real slab (the sample is a few kilobytes), far below what would exhaust
// the memory of the document tree built from it.
constexpr qint64 maximumProjectFileBytes = qint64(512) * 1024 * 1024;

// Writes the document with an indentation of one space, as UTF-8 text or, when
// compress is set, in qCompress form. Attributes are written in name order, so
// an unchanged document gives the same bytes in every process. The text goes
// to a temporary file in the target's folder that replaces the target only
// when every byte was written, so a failed write keeps the previous file. A
// document the reader would refuse (too deep, an element with too many
// attributes) is not written.
bool writeXmlFile(const QDomDocument& document, const QString& fileName, bool compress);

// The text writeXmlFile writes; empty when the reader would refuse it (too
// deep, or an element with too many attributes).
QByteArray documentText(const QDomDocument& document);

// Why reading a document from a file failed.
struct XmlFileProblem {
    enum Kind {
        None, CannotOpen, Empty, NotXml, Corrupted, TooDeep, TooManyAttributes, EntityDeclarations, NotRegularFile,
        TooLarge, OutOfMemory
    };
    Kind kind = None;
    QString parserMessage;  // NotXml: the parser's text of the plain parse
    int line = 0;
    int column = 0;

    // A line for the output naming the file, empty when there is no problem.
    QString describe(const QString& fileName) const;
};

// Fills the document from a file: the bytes as plain XML first, else as
// qCompress data. Before any tree is built, a pass over the text refuses
// nesting deeper than maximumElementDepth, elements with more than
// maximumAttributes attributes and document types that declare entities.
// Anything but a regular file (a device, a FIFO) and files, or compressed
// contents, larger than maximumProjectFileBytes are refused before they are
// read. Memory that runs out on the way is told as such, not as damage.
// Answers false, with the reason in problem, when the file is not read.
bool readXmlFile(const QString& fileName, QDomDocument& document, XmlFileProblem* problem = nullptr);

// At most limit bytes of the device, read as they come: QIODevice::read(n)
// takes n bytes of memory first, however little the file holds.
QByteArray readAtMost(QIODevice& device, qint64 limit);

// The same for bytes already in memory.
bool readXmlBytes(const QByteArray& bytes, QDomDocument& document, XmlFileProblem* problem = nullptr);

// The name of a file's root element, plain or compressed, read without
// building the document (empty where readXmlFile would refuse the file
// before parsing, or no element starts).
QString rootElementName(const QString& fileName);

} // namespace clf
