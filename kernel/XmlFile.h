#pragma once

#include <QString>

class QDomDocument;

namespace clf {

// Writes the document with an indentation of one space, as UTF-8 text or, when
// compress is set, in qCompress form. The text goes to a temporary file in the
// target's folder that replaces the target only when every byte was written,
// so a failed write keeps the previous file.
bool writeXmlFile(const QDomDocument& document, const QString& fileName, bool compress);

// Why reading a document from a file failed.
struct XmlFileProblem {
    enum Kind { None, CannotOpen, Empty, NotXml, Corrupted };
    Kind kind = None;
    QString parserMessage;  // NotXml: the parser's text of the plain parse
    int line = 0;
    int column = 0;

    // A line for the output naming the file, empty when there is no problem.
    QString describe(const QString& fileName) const;
};

// Fills the document from a file: the bytes as plain XML first, else as
// qCompress data. Answers false, with the reason in problem, when neither works.
bool readXmlFile(const QString& fileName, QDomDocument& document, XmlFileProblem* problem = nullptr);

} // namespace clf
