/*
 * Makes text fit for an RTF file in two stages. rtfText escapes the characters that RTF treats as
 * syntax, then hands the result to rtfAscii, which replaces what lies outside ASCII. rtfAscii
 * leaves backslashes and braces alone, so it may also be given text that already contains control
 * words.
 */
#include "report/RtfText.h"

#include <QTextCodec>

namespace clf {

namespace {

QTextCodec* codePage1252()
{
    static QTextCodec* codec = QTextCodec::codecForName("windows-1252");
    return codec;
}

QString hexEscape(unsigned char byte)
{
    return QStringLiteral("\\'") + QString::number(byte, 16).rightJustified(2, QLatin1Char('0'));
}

} // namespace

QString rtfAscii(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const ushort code = c.unicode();
        if (code < 0x80) {
            out += c;
            continue;
        }
        QTextCodec* codec = codePage1252();
        // C1 controls are no characters of the code page, whatever the codec says.
        if (codec && (code < 0x80 || code > 0x9f) && !c.isSurrogate() && codec->canEncode(c)) {
            const QByteArray bytes = codec->fromUnicode(QString(c));
            if (bytes.size() == 1 && static_cast<unsigned char>(bytes.at(0)) >= 0x80) {
                out += hexEscape(static_cast<unsigned char>(bytes.at(0)));
                continue;
            }
        }
        out += QStringLiteral("\\u") + QString::number(static_cast<short>(code)) + QLatin1Char('?');
    }
    return out;
}

QString rtfText(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            escaped += QStringLiteral("\\\\");
            break;
        case '{':
            escaped += QStringLiteral("\\{");
            break;
        case '}':
            escaped += QStringLiteral("\\}");
            break;
        case '\n':
            // The space ends the control word, so that following letters do not join it. As
            // carriage returns are dropped, a CR LF pair gives one break.
            escaped += QStringLiteral("\\line ");
            break;
        case '\t':
            escaped += QStringLiteral("\\tab ");
            break;
        case '\r':
            break;
        default:
            escaped += c;
        }
    }
    // This must come last, or the backslashes it adds would be escaped themselves.
    return rtfAscii(escaped);
}

} // namespace clf
