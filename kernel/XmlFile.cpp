#include "kernel/XmlFile.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QSaveFile>


namespace clf {

namespace {

// qCompress data: a four-byte big-endian length, then a zlib stream whose
// two-byte header is a multiple of 31 and names the deflate method. Checking
// it first keeps arbitrary bytes from being taken for a huge length.
bool looksCompressed(const QByteArray& bytes)
{
    if (bytes.size() < 6)
        return false;
    const auto cmf = static_cast<unsigned char>(bytes.at(4));
    const auto flg = static_cast<unsigned char>(bytes.at(5));
    return (cmf & 0x0F) == 8 && (cmf >> 4) <= 7 && ((cmf << 8) | flg) % 31 == 0;
}

QString tr(const char* text)
{
    return QCoreApplication::translate("clf::Project", text);
}

} // namespace

QString XmlFileProblem::describe(const QString& fileName) const
{
    switch (kind) {
    case None:
        return QString();
    case CannotOpen:
        return tr("File %1 could not be opened.").arg(fileName);
    case Empty:
        return tr("File %1 is empty.").arg(fileName);
    case NotXml:
        return tr("File %1 is not a project file: %2 at line %3, column %4.")
            .arg(fileName, parserMessage)
            .arg(line)
            .arg(column);
    case Corrupted:
        return tr("File %1 is corrupted: its compressed content cannot be read.").arg(fileName);
    }
    return QString();
}

bool writeXmlFile(const QDomDocument& document, const QString& fileName, bool compress)
{
    QByteArray bytes = document.toByteArray(1);
    if (compress)
        bytes = qCompress(bytes);

    QSaveFile file(fileName);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool readXmlFile(const QString& fileName, QDomDocument& document, XmlFileProblem* problem)
{
    XmlFileProblem local;
    XmlFileProblem& result = problem ? *problem : local;
    result = XmlFileProblem();

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        result.kind = XmlFileProblem::CannotOpen;
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    if (bytes.isEmpty()) {
        result.kind = XmlFileProblem::Empty;
        return false;
    }

    QString message;
    int line = 0;
    int column = 0;
    if (document.setContent(bytes, false, &message, &line, &column))
        return true;

    if (!looksCompressed(bytes)) {
        result.kind = XmlFileProblem::NotXml;
        result.parserMessage = message;
        result.line = line;
        result.column = column;
        return false;
    }
    const QByteArray text = qUncompress(bytes);
    if (!text.isEmpty() && document.setContent(text, false))
        return true;
    result.kind = XmlFileProblem::Corrupted;
    return false;
}

} // namespace clf
