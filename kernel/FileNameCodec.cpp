#include "kernel/FileNameCodec.h"

namespace clf {

namespace {

constexpr ushort escapeBase = 0xDC00;

// The length of the valid UTF-8 sequence at bytes (at most available long),
// 0 when it is invalid, -1 when it is cut short by the end.
int sequenceLength(const uchar* bytes, int available)
{
    const uchar lead = bytes[0];
    int length = 0;
    uint lowest = 0;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        lowest = 0x10000;
    } else {
        return 0;
    }
    uint code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if (i >= available)
            return -1;
        if ((bytes[i] & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (bytes[i] & 0x3F);
        // Overlong forms, surrogates and values past U+10FFFF are no text.
        if (i == 1 && length == 3 && ((lead == 0xE0 && bytes[1] < 0xA0) || (lead == 0xED && bytes[1] >= 0xA0)))
            return 0;
        if (i == 1 && length == 4 && ((lead == 0xF0 && bytes[1] < 0x90) || (lead == 0xF4 && bytes[1] >= 0x90)))
            return 0;
    }
    return code >= lowest ? length : 0;
}

} // namespace

QByteArray FileNameCodec::name() const
{
    return QByteArrayLiteral("UTF-8 with byte escapes");
}

int FileNameCodec::mibEnum() const
{
    // A private number: the registry of character sets has none for it.
    return -4106;
}

void FileNameCodec::install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QTextCodec* current = QTextCodec::codecForLocale();
    if (current && current->mibEnum() == 106)
        QTextCodec::setCodecForLocale(new FileNameCodec);
}

QString FileNameCodec::convertToUnicode(const char* in, int length, ConverterState* state) const
{
    // Bytes of a sequence cut by the previous chunk come first.
    QByteArray pending;
    if (state && state->remainingChars > 0) {
        for (int i = 0; i < state->remainingChars && i < 3; ++i)
            pending += static_cast<char>(state->state_data[i]);
        state->remainingChars = 0;
    }
    const QByteArray whole = pending + QByteArray::fromRawData(in, length);
    const auto* bytes = reinterpret_cast<const uchar*>(whole.constData());
    const int size = whole.size();
    QString result;
    result.reserve(size);
    // Runs of valid text are converted at once.
    int run = 0;
    const auto flush = [&](int end) {
        if (end > run)
            result += QString::fromUtf8(reinterpret_cast<const char*>(bytes + run), end - run);
    };
    int at = 0;
    while (at < size) {
        const int sequence = sequenceLength(bytes + at, size - at);
        if (sequence < 0 && state) {
            flush(at);
            state->remainingChars = size - at;
            for (int i = 0; i < size - at; ++i)
                state->state_data[i] = bytes[at + i];
            return result;
        }
        if (sequence <= 0) {
            flush(at);
            result += QChar(static_cast<ushort>(escapeBase + bytes[at]));
            run = ++at;
            continue;
        }
        at += sequence;
    }
    flush(size);
    return result;
}

QByteArray FileNameCodec::convertFromUnicode(const QChar* in, int length, ConverterState* state) const
{
    QByteArray result;
    result.reserve(length);
    int at = 0;
    // A high surrogate the previous chunk ended with.
    QString text;
    if (state && state->remainingChars > 0) {
        text += QChar(static_cast<ushort>(state->state_data[0]));
        state->remainingChars = 0;
    }
    text += QString::fromRawData(in, length);
    const int size = text.size();
    // Runs without surrogates are converted at once.
    int run = 0;
    const auto flush = [&](int end) {
        if (end > run)
            result += QString::fromRawData(text.constData() + run, end - run).toUtf8();
    };
    for (; at < size; ++at) {
        const QChar c = text.at(at);
        if (!c.isSurrogate())
            continue;
        flush(at);
        const ushort code = c.unicode();
        if (c.isHighSurrogate()) {
            if (at + 1 < size && text.at(at + 1).isLowSurrogate()) {
                result += text.mid(at, 2).toUtf8();
                ++at;
            } else if (at + 1 == size && state) {
                state->remainingChars = 1;
                state->state_data[0] = code;
            } else {
                result += '?';
            }
        } else {
            // An escaped byte goes back as it came; any other lone half is no text.
            result += code >= escapeBase + 0x80 && code <= escapeBase + 0xFF ? static_cast<char>(code - escapeBase)
                                                                             : '?';
        }
        run = at + 1;
    }
    flush(size);
    return result;
}

} // namespace clf
