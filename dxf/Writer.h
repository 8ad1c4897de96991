#pragma once

#include <QString>

#include <cstdint>
#include <string>

namespace dxf {

struct AttributesRecord;

// A DXF file as groups: a code line and a value line each. The value writers
// are the text form's; the framing operations (sections, tables, handles,
// common entity groups) are shared. Handles not fixed by the caller are
// issued from 30 (hexadecimal) up; fixed ones stay below and move nothing.
class Writer
{
public:
    Writer() = default;
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    virtual ~Writer();

    virtual void writeReal(int code, double value) = 0;
    virtual void writeInt(int code, int value) = 0;
    virtual void writeHex(int code, int value) = 0;
    virtual void writeString(int code, const QString& text) = 0;
    // A null text writes nothing and says "Null String" on standard error.
    virtual void writeChars(int code, const char* text) = 0;

    // The code right-aligned to three characters: "  5", " 62", "100", "1000".
    static std::string codeText(int code);
    // Fixed notation with trailing zeros cut, one digit always kept behind
    // the point: 1 "1.0", -2.25 "-2.25", -1e-17 "-0.0".
    static std::string realText(double value);
    // Upper-case hexadecimal without prefix: 255 "FF", 0 "0".
    static std::string hexText(int value);

    void writeHandle(int code = 5);
    std::uint32_t nextHandle() const { return handle_; }
    void writeEntity(const char* name);
    void writeEntityAttributes(const AttributesRecord& attributes);
    void writeCoord(int code, double x, double y, double z);

    void sectionHeader();
    void sectionTables();
    void sectionBlocks();
    void sectionEntities();
    void sectionEnd();
    void tableEnd();
    void writeEof();

    void tableLinetypes(int count);
    void tableLayers(int count);
    void tableAppid(int count);
    // Each takes the fixed handle h, or issues one when h is 0.
    void tableLinetypeEntry(int h = 0);
    void tableLayerEntry(int h = 0);
    void tableAppidEntry(int h = 0);
    void blockBegin(int h = 0);
    void blockEnd(int h = 0);

private:
    void section(const char* name);
    void tableHead(const char* name, int handle, int count);
    void handleOrNext(int h);

    std::uint32_t handle_ = 0x30;
};

} // namespace dxf
