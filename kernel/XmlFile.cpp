/*
 * Turns XML documents into bytes and back, plain or compressed. Reading goes through readXmlFile
 * to readXmlBytes, which tries the bytes as text, then uncompresses them if their header allows
 * it; on both ways checkMarkup runs before the DOM parser, because the parser builds the whole
 * tree at once. Writing goes the other way: DocumentWriter walks the tree into a string,
 * documentText drops it if a limit was broken, and writeXmlFile compresses and saves it.
 * rootElementName repeats the steps of the reader, but stops at the first start tag. Failures
 * travel as an XmlFileProblem, which only describe turns into a message.
 */
#include "kernel/XmlFile.h"

#include "kernel/Compression.h"
#include "platform/system/FileOutput.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstring>
#include <vector>

namespace clf {

namespace {

// qCompress data: a four-byte big-endian length, then a zlib stream whose
// two-byte header is a multiple of 31 and names the deflate method. Checking
// it first keeps arbitrary bytes from being taken for a huge length.
bool looksCompressed(const QByteArray& bytes)
{
    // Four bytes of length and two of zlib header are the least that can be tested; anything
    // shorter would be read past its end below.
    if (bytes.size() < 6)
        return false;
    const auto cmf = static_cast<unsigned char>(bytes.at(4));
    const auto flg = static_cast<unsigned char>(bytes.at(5));
    // For example 78 9C: the low half of 78 is 8 (deflate), the high half 7 is the largest window
    // allowed, and 0x789C = 30876 = 31 * 996.
    return (cmf & 0x0F) == 8 && (cmf >> 4) <= 7 && ((cmf << 8) | flg) % 31 == 0;
}

// The uncompressed length qCompress data declares.
qint64 declaredSize(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    // Needs at least four bytes, which both callers have ensured through looksCompressed. Widening
    // before the shift keeps a first byte of 80 or more positive: 80 00 00 00 gives 2147483648,
    // where a 32-bit int would overflow.
    return (qint64(data[0]) << 24) | (qint64(data[1]) << 16) | (qint64(data[2]) << 8) | qint64(data[3]);
}

// A document can only begin with markup, after a byte-order mark and blanks.
bool startsLikeText(const QByteArray& bytes)
{
    int i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    // A UTF-16 byte-order mark is enough; the "<" after it is not looked for, as blanks and markup
    // take two bytes each there.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return true;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return i < bytes.size() && bytes[i] == '<';
}

// The markup of UTF-16 text as 8-bit text, for the pass below.
QByteArray markupBytes(const QByteArray& bytes)
{
    // Without a byte-order mark a zero among the first two bytes gives UTF-16 away: a leading "<"
    // is 3C 00 in little-endian order. The byte comparisons of checkMarkup would miss "<!--" in
    // such text, since zeros stand between its characters.
    const bool wide = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")
        || (bytes.size() >= 2 && (bytes[0] == '\0' || bytes[1] == '\0'));
    if (!wide)
        return bytes;
    // The codec follows the byte-order mark; the little-endian one is only the fallback for text
    // without a mark.
    QTextCodec* codec = QTextCodec::codecForUtfText(bytes, QTextCodec::codecForName("UTF-16LE"));
    return codec->toUnicode(bytes).toUtf8();
}

// Answers the position behind the text found, or end when it is missing, so that an unclosed
// comment or section simply finishes the caller's loop.
const char* find(const char* from, const char* end, const char* text)
{
    const size_t length = std::strlen(text);
    const char* found = std::search(from, end, text, text + length);
    return found == end ? end : found + length;
}

bool startsWith(const char* at, const char* end, const char* text)
{
    // The length is compared first, so memcmp stays inside the buffer. "at" must not lie beyond
    // "end": the negative difference would become a huge size_t.
    const size_t length = std::strlen(text);
    return static_cast<size_t>(end - at) >= length && std::memcmp(at, text, length) == 0;
}

// Past the ">" of a document type declaration; sets declaresEntities when its
// internal subset declares an entity.
const char* skipDocumentType(const char* p, const char* end, bool& declaresEntities)
{
    // Holds the quote character that is open, or 0. Inside quotes only the same character counts,
    // so a ">" or "[" in an identifier changes nothing.
    char quote = 0;
    bool inSubset = false;
    while (p < end) {
        const char c = *p;
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (inSubset && startsWith(p, end, "<!--")) {
            // Comments are jumped over whole: an apostrophe in one would otherwise open a quote
            // and hide the declarations after it.
            p = find(p + 4, end, "-->");
            continue;
        } else if (inSubset && startsWith(p, end, "<!ENTITY")) {
            // The caller gives up on this flag at once, so the position answered no longer
            // matters.
            declaresEntities = true;
            return end;
        } else if (c == '[') {
            inSubset = true;
        } else if (c == ']') {
            inSubset = false;
        } else if (c == '>' && !inSubset) {
            // Only a ">" outside the brackets ends the declaration. In "<!DOCTYPE a [<!ELEMENT b
            // ANY>]>" the first ">" is passed over and the last one ends it.
            return p + 1;
        }
        ++p;
    }
    return end;
}

// The pass over the text before any tree is built: it follows only the
// markup (tags, comments, sections, the document type), so it takes linear
// time and no memory, and stops at the first level beyond the limit. It does
// not judge whether the text is XML; the parser does that afterwards.
XmlFileProblem::Kind checkMarkup(const QByteArray& text)
{
    // Keeps the converted text alive for the whole loop, since p and end point into it.
    const QByteArray bytes = markupBytes(text);
    const char* p = bytes.constData();
    const char* const end = p + bytes.size();
    int depth = 0;
    while (p < end) {
        p = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(end - p)));
        if (!p || ++p >= end)
            break;
        if (*p == '/') {
            // Surplus end tags stop at zero; a negative depth would let the elements after them
            // nest deeper than the limit unnoticed.
            depth = std::max(0, depth - 1);
            p = find(p, end, ">");
        } else if (*p == '?') {
            p = find(p, end, "?>");
        } else if (startsWith(p, end, "!--")) {
            p = find(p + 3, end, "-->");
        } else if (startsWith(p, end, "![CDATA[")) {
            // Tags inside a section are character data, so "<![CDATA[<a><a>]]>" adds no level.
            p = find(p, end, "]]>");
        } else if (startsWith(p, end, "!DOCTYPE")) {
            bool declaresEntities = false;
            p = skipDocumentType(p, end, declaresEntities);
            if (declaresEntities)
                return XmlFileProblem::EntityDeclarations;
        } else if (*p == '!') {
            p = find(p, end, ">");
        } else {
            // A start tag ends at the first ">" outside quotes, and its attributes are counted by
            // the "=" outside quotes: <a b="x>y=z"> has one attribute and ends at its last
            // character.
            char quote = 0;
            int attributes = 0;
            const char* q = p;
            for (; q < end; ++q) {
                if (quote) {
                    if (*q == quote)
                        quote = 0;
                } else if (*q == '"' || *q == '\'') {
                    quote = *q;
                } else if (*q == '=') {
                    if (++attributes > maximumAttributes)
                        return XmlFileProblem::TooManyAttributes;
                } else if (*q == '>') {
                    break;
                }
            }
            // An unclosed tag is not judged here; the parser reports it with line and column.
            if (q >= end)
                break;
            // An element closed by "/>" opens no level: "<a><b/></a>" reaches depth 1. Reading
            // q[-1] is valid even for "<>", where it is the "<" itself.
            if (q[-1] != '/' && ++depth > maximumElementDepth)
                return XmlFileProblem::TooDeep;
            p = q + 1;
        }
    }
    return XmlFileProblem::None;
}

// The lookup context is fixed, so the messages are translated only by entries filed under
// "clf::Project"; others show the source text.
QString tr(const char* text)
{
    return QCoreApplication::translate("clf::Project", text);
}

// ---- the text of a document

// Escapes as the DOM's own writer does, so that every value reads back as it
// was; characters XML 1.0 cannot carry at all become character references.
void appendEscaped(QString& out, const QString& value, bool attribute)
{
    const int size = value.size();
    for (int i = 0; i < size; ++i) {
        const QChar c = value.at(i);
        const ushort code = c.unicode();
        // Works on UTF-16 units. Both halves of a surrogate pair lie far above 0x20, so such
        // characters pass through unchanged.
        if (c == QLatin1Char('<')) {
            out += QLatin1String("&lt;");
        } else if (c == QLatin1Char('&')) {
            out += QLatin1String("&amp;");
        } else if (attribute && c == QLatin1Char('"')) {
            // Attributes are written in double quotes, so only there would this character end the
            // value; in text it stays as it is.
            out += QLatin1String("&quot;");
        } else if (c == QLatin1Char('>') && i >= 2 && value.at(i - 1) == QLatin1Char(']')
                   && value.at(i - 2) == QLatin1Char(']')) {
            // Character data must not contain "]]>", so "a]]>b" becomes "a]]&gt;b", while the ">"
            // in "a > b" stays.
            out += QLatin1String("&gt;");
        } else if ((attribute && (code == 0x9 || code == 0xA)) || code == 0xD
                   || (code < 0x20 && code != 0x9 && code != 0xA)) {
            // A parser turns a literal tab or line feed in an attribute into a blank, and a
            // carriage return anywhere into a line feed. As references they survive: a line feed
            // in an attribute is written "&#xa;".
            out += QLatin1String("&#x") + QString::number(code, 16) + QLatin1Char(';');
        } else {
            out += c;
        }
    }
}

// Builds the text of one document; write() resets neither text nor refused, so each document needs
// a writer of its own. Once refused is set, text holds a torn beginning and must be dropped, as
// documentText does.
class DocumentWriter {
public:
    QString text;
    // Nested deeper than the limit, or an element with too many attributes:
    // the reader would refuse the file.
    bool refused = false;

    void write(const QDomDocument& document)
    {
        QDomNode node = document.firstChild();
        bool typeWritten = false;
        // QDom holds the XML declaration as a processing instruction. It has to go out before the
        // document type, because nothing may precede it in a file.
        if (node.isProcessingInstruction() && node.nodeName() == QLatin1String("xml")) {
            writeLeaf(node, 0);
            node = node.nextSibling();
        }
        writeType(document.doctype(), typeWritten);
        // Iterative, so that the writer's stack does not grow with the depth.
        int depth = 0;
        while (!node.isNull()) {
            if (node.isElement() && node.hasChildNodes()) {
                // depth counts the open elements, this one included, while the indentation counts
                // its ancestors only: the root makes depth 1 and is written at indentation 0.
                if (++depth > maximumElementDepth) {
                    refused = true;
                    return;
                }
                openElement(node.toElement(), depth - 1);
                if (refused)
                    return;
                node = node.firstChild();
                continue;
            }
            // An element without children takes a level too: with depth already at the limit it is
            // refused, though it never raises depth itself.
            if (node.isElement() && depth + 1 > maximumElementDepth) {
                refused = true;
                return;
            }
            writeLeaf(node, depth);
            if (refused)
                return;
            // The last child closes its parent, and that parent may be a last child as well. In
            // "<a><b/></a>" the step after b closes a at depth 0, then reaches the document and
            // ends the walk.
            while (!node.isNull() && node.nextSibling().isNull()) {
                node = node.parentNode();
                if (node.isNull() || node.isDocument())
                    return;
                --depth;
                closeElement(node.toElement(), depth);
            }
            node = node.nextSibling();
        }
    }

private:
    void indent(int depth) { text += QString(depth, QLatin1Char(' ')); }

    void endLineUnlessTextFollows(const QDomNode& node)
    {
        // A line break in front of text would be read back as part of that text, so it is left out
        // there. The tests on neighbouring text in the methods below have the same reason:
        // "<a>x</a>" stays on one line.
        if (!node.nextSibling().isText())
            text += QLatin1Char('\n');
    }

    void writeType(const QDomDocumentType& type, bool& written)
    {
        if (written || type.isNull() || type.name().isEmpty())
            return;
        // Only the name and the identifiers are written; an internal subset does not go into the
        // text.
        written = true;
        text += QLatin1String("<!DOCTYPE ") + type.name();
        if (!type.publicId().isEmpty()) {
            text += QLatin1String(" PUBLIC \"") + type.publicId() + QLatin1Char('"');
            if (!type.systemId().isEmpty())
                text += QLatin1String(" \"") + type.systemId() + QLatin1Char('"');
        } else if (!type.systemId().isEmpty()) {
            text += QLatin1String(" SYSTEM \"") + type.systemId() + QLatin1Char('"');
        }
        text += QLatin1String(">\n");
    }

    void startTag(const QDomElement& element, int depth)
    {
        if (!element.previousSibling().isText())
            indent(depth);
        text += QLatin1Char('<') + element.tagName();
        const QDomNamedNodeMap attributes = element.attributes();
        if (attributes.count() > maximumAttributes) {
            refused = true;
            return;
        }
        std::vector<QDomAttr> sorted;
        sorted.reserve(static_cast<size_t>(attributes.count()));
        for (int i = 0; i < attributes.count(); ++i)
            sorted.push_back(attributes.item(i).toAttr());
        // QDom keeps attributes in a hash, whose order may differ between runs. Names compare by
        // character code, so "B" comes before "a".
        std::sort(sorted.begin(), sorted.end(),
                  [](const QDomAttr& a, const QDomAttr& b) { return a.name() < b.name(); });
        for (const QDomAttr& attribute : sorted) {
            text += QLatin1Char(' ') + attribute.name() + QLatin1String("=\"");
            appendEscaped(text, attribute.value(), true);
            text += QLatin1Char('"');
        }
    }

    void openElement(const QDomElement& element, int depth)
    {
        startTag(element, depth);
        text += QLatin1Char('>');
        if (!element.firstChild().isText())
            text += QLatin1Char('\n');
    }

    void closeElement(const QDomElement& element, int depth)
    {
        if (!element.lastChild().isText())
            indent(depth);
        text += QLatin1String("</") + element.tagName() + QLatin1Char('>');
        endLineUnlessTextFollows(element);
    }

    void writeLeaf(const QDomNode& node, int depth)
    {
        // The order of these branches matters: QDom answers isText() for a CDATA section too, so
        // the section is tested first, or it would be written as escaped text. Nodes of a kind
        // without a branch leave nothing in the text.
        if (node.isElement()) {
            startTag(node.toElement(), depth);
            text += QLatin1String("/>");
            endLineUnlessTextFollows(node);
        } else if (node.isCDATASection()) {
            QString value = node.nodeValue();
            // A section cannot hold its own end mark, so it is split: "a]]>b" becomes one section
            // with "a]]" and a second with ">b", which together read as the old value.
            value.replace(QLatin1String("]]>"), QLatin1String("]]]]><![CDATA[>"));
            text += QLatin1String("<![CDATA[") + value + QLatin1String("]]>");
        } else if (node.isText()) {
            appendEscaped(text, node.nodeValue(), false);
        } else if (node.isComment()) {
            if (!node.previousSibling().isText())
                indent(depth);
            QString value = node.nodeValue();
            value.replace(QLatin1String("--"), QLatin1String("- -"));
            text += QLatin1String("<!--") + value + (value.endsWith(QLatin1Char('-')) ? QLatin1String(" ") : QLatin1String(""))
                + QLatin1String("-->");
            endLineUnlessTextFollows(node);
        } else if (node.isProcessingInstruction()) {
            const QDomProcessingInstruction instruction = node.toProcessingInstruction();
            text += QLatin1String("<?") + instruction.target() + QLatin1Char(' ') + instruction.data()
                + QLatin1String("?>\n");
        }
    }
};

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
    case TooDeep:
        return tr("File %1 is not read: its elements nest deeper than %2 levels, the most a project file may have.")
            .arg(fileName)
            .arg(maximumElementDepth);
    case TooManyAttributes:
        return tr("File %1 is not read: an element carries more than %2 attributes, the most a project file may have.")
            .arg(fileName)
            .arg(maximumAttributes);
    case EntityDeclarations:
        return tr("File %1 is not read: its document type declares entities, which project files never do.")
            .arg(fileName);
    case NotRegularFile:
        return tr("File %1 is not read: it is not a regular file.").arg(fileName);
    case TooLarge:
        // The limit is shown in whole megabytes: 512 * 1024 * 1024 bytes give 512.
        return tr("File %1 is not read: its content is larger than %2 MB, the most a project file may have.")
            .arg(fileName)
            .arg(maximumProjectFileBytes / (1024 * 1024));
    case OutOfMemory:
        return tr("File %1 is not read: the program ran out of memory while reading it.").arg(fileName);
    }
    // Reached only by a value outside the enumeration, as each case above returns.
    return QString();
}

QByteArray documentText(const QDomDocument& document)
{
    DocumentWriter writer;
    writer.write(document);
    return writer.refused ? QByteArray() : writer.text.toUtf8();
}

bool writeXmlFile(const QDomDocument& document, const QString& fileName, bool compress)
{
    QByteArray bytes = documentText(document);
    // Empty stands for a refused document or one without content; leaving here keeps an existing
    // file untouched.
    if (bytes.isEmpty())
        return false;
    // Qualified because the parameter of the same name hides the function.
    if (compress)
        bytes = clf::compress(bytes);

    return platform::saveFile(fileName, bytes);
}

bool readXmlBytes(const QByteArray& bytes, QDomDocument& document, XmlFileProblem* problem)
{
    XmlFileProblem local;
    XmlFileProblem& result = problem ? *problem : local;
    // Cleared first, so that a caller's object used for several files does not keep an earlier
    // reason.
    result = XmlFileProblem();
    if (bytes.isEmpty()) {
        result.kind = XmlFileProblem::Empty;
        return false;
    }

    const bool compressed = looksCompressed(bytes);
    // Text can pass for compressed data: in "<abcx " the fifth and sixth bytes are 78 20, and
    // 0x7820 = 31 * 992. So bytes that begin like markup are parsed first and go on to the second
    // attempt only if that fails.
    if (!compressed || startsLikeText(bytes)) {
        result.kind = checkMarkup(bytes);
        if (result.kind != XmlFileProblem::None)
            return false;
        QString message;
        int line = 0;
        int column = 0;
        // Without namespace processing a prefix stays part of the tag name.
        if (document.setContent(bytes, false, &message, &line, &column))
            return true;
        if (!compressed) {
            result.kind = XmlFileProblem::NotXml;
            result.parserMessage = message;
            result.line = line;
            result.column = column;
            return false;
        }
    }
    // Only bytes with a compressed header get here. A declared length of 20 00 00 01 is one byte
    // over 512 MB and ends before uncompress is called.
    if (declaredSize(bytes) > maximumProjectFileBytes) {
        result.kind = XmlFileProblem::TooLarge;
        return false;
    }
    bool outOfMemory = false;
    const QByteArray text = uncompress(bytes, &outOfMemory);
    if (text.isEmpty()) {
        result.kind = outOfMemory ? XmlFileProblem::OutOfMemory : XmlFileProblem::Corrupted;
        return false;
    }
    // The uncompressed text has not been checked yet, so it goes through the same pass before the
    // parser sees it.
    result.kind = checkMarkup(text);
    if (result.kind != XmlFileProblem::None)
        return false;
    if (document.setContent(text, false))
        return true;
    // The content came out of the compressed form but is no XML; this counts as damage, without
    // the parser's message.
    result.kind = XmlFileProblem::Corrupted;
    return false;
}

QByteArray readAtMost(QIODevice& device, qint64 limit)
{
    const qint64 chunk = qint64(1) << 20;
    QByteArray bytes;
    // The size the device names is only a hint, held between 0 and 64 MB: for a file of 300 MB 64
    // MB are reserved, and the array grows with what really arrives.
    bytes.reserve(int(qBound(qint64(0), device.size(), qMin(limit, chunk * 64))));
    while (bytes.size() < limit) {
        // Asks for 1 MB or for what is left: a limit of 2.5 MB gives requests of 1, 1 and 0.5 MB.
        const QByteArray part = device.read(qMin(chunk, limit - bytes.size()));
        if (part.isEmpty())
            break;
        bytes += part;
    }
    return bytes;
}

bool readXmlFile(const QString& fileName, QDomDocument& document, XmlFileProblem* problem)
{
    XmlFileProblem local;
    XmlFileProblem& result = problem ? *problem : local;
    result = XmlFileProblem();

    // A device or a FIFO would be read without end or block for ever.
    const QFileInfo info(fileName);
    // A missing file passes this test and is reported as CannotOpen by the failing open below.
    if (info.exists() && !info.isFile()) {
        result.kind = XmlFileProblem::NotRegularFile;
        return false;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        result.kind = XmlFileProblem::CannotOpen;
        return false;
    }
    if (file.size() > maximumProjectFileBytes) {
        result.kind = XmlFileProblem::TooLarge;
        return false;
    }
    const QByteArray bytes = readAtMost(file, maximumProjectFileBytes + 1);
    file.close();
    return readXmlBytes(bytes, document, &result);
}

QString rootElementName(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (info.exists() && !info.isFile())
        return QString();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maximumProjectFileBytes)
        return QString();
    const QByteArray bytes = readAtMost(file, maximumProjectFileBytes + 1);
    file.close();
    // The first start tag of text that passes the same markup checks as a
    // whole read; no tree is built.
    const auto firstTag = [](const QByteArray& text) {
        if (checkMarkup(text) != XmlFileProblem::None)
            return QString();
        QXmlStreamReader reader(text);
        // atEnd() also turns true on a parse error, so a broken beginning ends the loop and gives
        // an empty name.
        while (!reader.atEnd())
            if (reader.readNext() == QXmlStreamReader::StartElement)
                return reader.name().toString();
        return QString();
    };
    if (bytes.isEmpty())
        return QString();
    const bool compressed = looksCompressed(bytes);
    if (!compressed || startsLikeText(bytes)) {
        const QString tag = firstTag(bytes);
        // Only text that also looks compressed gets a second attempt; for plain text an empty name
        // is final.
        if (!tag.isEmpty() || !compressed)
            return tag;
    }
    if (declaredSize(bytes) > maximumProjectFileBytes)
        return QString();
    return firstTag(uncompress(bytes));
}

} // namespace clf
