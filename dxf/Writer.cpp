/*
 * Builds the DXF structure on top of the derived class's value writers: sections, table heads and
 * entries, block frames and handles. One counter supplies the handles that are not fixed, so the
 * order of calls decides which object gets which. The caller must close each section with
 * sectionEnd and each table with tableEnd.
 */
#include "dxf/Writer.h"

#include "dxf/Records.h"

#include <cstdio>

namespace dxf {

Writer::~Writer() = default;

std::string Writer::codeText(int code)
{
    char text[32];
    std::snprintf(text, sizeof text, "%3d", code);
    return text;
}

std::string Writer::realText(double value)
{
    // Room for any double in fixed notation with 16 decimals (the largest
    // has 309 integer digits).
    char text[400];
    std::snprintf(text, sizeof text, "%.16f", value);
    std::string result(text);
    const std::string::size_type point = result.find('.');
    // Infinity and NaN print without a point and are returned as printed.
    if (point == std::string::npos || point + 1 >= result.size())
        return result;
    // The cut starts behind the first decimal and moves behind the last non-zero digit: 1.25 keeps
    // four characters, 10 becomes "10.0".
    std::string::size_type cut = point + 2;
    for (std::string::size_type index = point + 2; index < result.size(); ++index)
        if (result[index] != '0')
            cut = index + 1;
    result.resize(cut);
    return result;
}

std::string Writer::hexText(int value)
{
    char text[16];
    // The %X format takes an unsigned value, so a negative one prints as its two's complement: -1
    // gives "FFFFFFFF".
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(value));
    return text;
}

void Writer::writeHandle(int code)
{
    writeChars(code, hexText(static_cast<int>(handle_)).c_str());
    // Raised after writing, so nextHandle tells the handle not yet issued: 31 hexadecimal after
    // the first call.
    ++handle_;
}

void Writer::handleOrNext(int h)
{
    if (h != 0)
        writeHex(5, h);
    else
        writeHandle(5);
}

void Writer::writeEntity(const char* name)
{
    writeChars(0, name);
    writeHandle(5);
}

void Writer::writeEntityAttributes(const AttributesRecord& attributes)
{
    writeString(8, attributes.layer);
    writeInt(62, attributes.colour);
    writeInt(370, attributes.lineWidth);
    writeString(6, attributes.lineType());
}

void Writer::writeCoord(int code, double x, double y, double z)
{
    writeReal(code, x);
    // DXF keeps the axes of one point ten codes apart: code 10 gives groups 10, 20 and 30.
    writeReal(code + 10, y);
    writeReal(code + 20, z);
}

void Writer::section(const char* name)
{
    writeChars(0, "SECTION");
    writeChars(2, name);
}

void Writer::sectionHeader() { section("HEADER"); }
void Writer::sectionTables() { section("TABLES"); }
void Writer::sectionBlocks() { section("BLOCKS"); }
void Writer::sectionEntities() { section("ENTITIES"); }
void Writer::sectionEnd() { writeChars(0, "ENDSEC"); }
void Writer::tableEnd() { writeChars(0, "ENDTAB"); }
void Writer::writeEof() { writeChars(0, "EOF"); }

void Writer::tableHead(const char* name, int handle, int count)
{
    writeChars(0, "TABLE");
    writeChars(2, name);
    // The table handles 2, 5 and 9 lie below 30 hexadecimal, where the counter starts, so they
    // cannot collide with issued ones.
    writeHex(5, handle);
    writeChars(100, "AcDbSymbolTable");
    writeInt(70, count);
}

void Writer::tableLinetypes(int count) { tableHead("LTYPE", 0x5, count); }
void Writer::tableLayers(int count) { tableHead("LAYER", 0x2, count); }
void Writer::tableAppid(int count) { tableHead("APPID", 0x9, count); }

void Writer::tableLinetypeEntry(int h)
{
    writeChars(0, "LTYPE");
    handleOrNext(h);
    writeChars(100, "AcDbSymbolTableRecord");
    writeChars(100, "AcDbLinetypeTableRecord");
}

void Writer::tableLayerEntry(int h)
{
    writeChars(0, "LAYER");
    handleOrNext(h);
    writeChars(100, "AcDbSymbolTableRecord");
    writeChars(100, "AcDbLayerTableRecord");
}

void Writer::tableAppidEntry(int h)
{
    writeChars(0, "APPID");
    handleOrNext(h);
    writeChars(100, "AcDbSymbolTableRecord");
    writeChars(100, "AcDbRegAppTableRecord");
}

void Writer::blockBegin(int h)
{
    writeChars(0, "BLOCK");
    handleOrNext(h);
    writeChars(100, "AcDbEntity");
    // Group 67 with value 1 marks paper space; blockEnd tests for 1D in the same way, so a paper
    // space block needs both handles.
    if (h == 0x1C)
        writeInt(67, 1);
    writeChars(8, "0");
    writeChars(100, "AcDbBlockBegin");
}

void Writer::blockEnd(int h)
{
    writeChars(0, "ENDBLK");
    handleOrNext(h);
    writeChars(100, "AcDbEntity");
    if (h == 0x1D)
        writeInt(67, 1);
    writeChars(8, "0");
    writeChars(100, "AcDbBlockEnd");
}

} // namespace dxf
