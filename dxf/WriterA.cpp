/*
 * Writes each group as two text lines into a QSaveFile. openFailed must come first, since it is
 * what opens the file. Write errors are only remembered in failed_, and close turns them into its
 * result.
 */
#include "dxf/WriterA.h"

#include <cstring>
#include <iostream>

namespace dxf {

WriterA::WriterA(const QString& fileName) : file_(fileName) {}

WriterA::~WriterA() = default;

bool WriterA::openFailed()
{
    return !file_.open(QIODevice::WriteOnly | QIODevice::Text);
}

bool WriterA::close()
{
    if (!file_.isOpen())
        return false;
    if (failed_) {
        // After cancelWriting, commit discards the temporary file and leaves the target alone.
        file_.cancelWriting();
        file_.commit();
        return false;
    }
    return file_.commit();
}

void WriterA::writeLine(const char* text)
{
    const qint64 length = static_cast<qint64>(std::strlen(text));
    // The flag is not cleared again, so one short write spoils the whole export.
    if (file_.write(text, length) != length || file_.write("\n", 1) != 1)
        failed_ = true;
}

void WriterA::writeCode(int code)
{
    writeLine(codeText(code).c_str());
}

void WriterA::writeRaw(const QString& text)
{
    writeLine(text.toLocal8Bit().constData());
}

void WriterA::writeReal(int code, double value)
{
    writeChars(code, realText(value).c_str());
}

void WriterA::writeInt(int code, int value)
{
    writeCode(code);
    writeLine(std::to_string(value).c_str());
}

void WriterA::writeHex(int code, int value)
{
    writeChars(code, hexText(value).c_str());
}

void WriterA::writeString(int code, const QString& text)
{
    writeCode(code);
    writeLine(text.toLocal8Bit().constData());
}

void WriterA::writeChars(int code, const char* text)
{
    // Tested before the code line goes out, because a code without its value would shift the
    // groups after it.
    if (!text) {
        std::cerr << "Null String" << std::endl;
        return;
    }
    writeCode(code);
    writeLine(text);
}

} // namespace dxf
