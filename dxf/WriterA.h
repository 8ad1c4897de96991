#pragma once

#include "dxf/Writer.h"

#include <QSaveFile>

namespace dxf {

// The text form of a DXF file. The target is written through a temporary
// file and replaced only by close(), once every byte reached it, so a failed
// export leaves an existing file as it was.
class WriterA : public Writer
{
public:
    explicit WriterA(const QString& fileName);
    ~WriterA() override;

    // Opens the temporary file beside the target; true when that failed.
    bool openFailed();
    // Puts the written file in place of the target; false when any write or
    // the replacement failed (the target then stays as it was).
    bool close();
    // The text unchanged, then a line feed.
    void writeRaw(const QString& text);

    void writeReal(int code, double value) override;
    void writeInt(int code, int value) override;
    void writeHex(int code, int value) override;
    void writeString(int code, const QString& text) override;
    void writeChars(int code, const char* text) override;

private:
    void writeLine(const char* text);
    void writeCode(int code);

    QSaveFile file_;
    bool failed_ = false;
};

} // namespace dxf
