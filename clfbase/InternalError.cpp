#include "clfbase/InternalError.h"

#include <cstring>
#include <iostream>

namespace clf {

namespace {

bool isIdentifierChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Position of "operator" as a name (not part of a longer identifier), or npos.
std::size_t findOperatorName(const std::string& text)
{
    for (std::size_t at = text.find("operator"); at != std::string::npos; at = text.find("operator", at + 1)) {
        const bool startsName = at == 0 || !isIdentifierChar(text[at - 1]);
        const bool endsName = at + 8 >= text.size() || !isIdentifierChar(text[at + 8]);
        if (startsName && endsName)
            return at;
    }
    return std::string::npos;
}

// The first "(" that opens a parameter list: outside template arguments and
// not the "(anonymous namespace)" of some compilers.
std::size_t findParameterList(const std::string& text, std::size_t from)
{
    int angleDepth = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '<')
            ++angleDepth;
        else if (c == '>' && angleDepth > 0)
            --angleDepth;
        else if (c == '(' && angleDepth == 0) {
            if (text.compare(i, 10, "(anonymous") == 0) {
                const std::size_t close = text.find(')', i);
                if (close == std::string::npos)
                    return std::string::npos;
                i = close;
                continue;
            }
            return i;
        }
    }
    return std::string::npos;
}

// Start of the name that ends before position end: after the last blank that
// is outside template arguments and parentheses (the blank ending the
// return type).
std::size_t findNameStart(const std::string& text, std::size_t end)
{
    int depth = 0;
    for (std::size_t i = end; i > 0; --i) {
        const char c = text[i - 1];
        if (c == '>' || c == ')')
            ++depth;
        else if ((c == '<' || c == '(') && depth > 0)
            --depth;
        else if (c == ' ' && depth == 0)
            return i;
    }
    return 0;
}

} // namespace

std::string qualifiedFunctionName(const char* signature)
{
    if (!signature)
        return std::string();
    std::string text(signature);
    const std::size_t with = text.find(" [with ");
    if (with != std::string::npos)
        text.erase(with);

    std::size_t nameEnd = std::string::npos;
    std::size_t nameStart = 0;
    const std::size_t operatorAt = findOperatorName(text);
    if (operatorAt != std::string::npos) {
        // The operator's symbol may hold "<", ">" or "()", so the parameter
        // list is searched after it.
        std::size_t symbolEnd = operatorAt + 8;
        if (text.compare(symbolEnd, 2, "()") == 0)
            symbolEnd += 2;
        nameEnd = text.find('(', symbolEnd);
        nameStart = findNameStart(text, operatorAt);
    } else {
        nameEnd = findParameterList(text, 0);
        if (nameEnd == std::string::npos)
            return text;
        nameStart = findNameStart(text, nameEnd);
    }
    if (nameEnd == std::string::npos)
        nameEnd = text.size();
    return text.substr(nameStart, nameEnd - nameStart);
}

// A compiler cache may hand the compiler paths relative to the build folder
// ("../shape/Line.cpp"); the line names the file from the source tree either way.
static const char* sourceTreePath(const char* file)
{
    if (!file)
        return "";
    while (std::strncmp(file, "../", 3) == 0 || std::strncmp(file, "./", 2) == 0)
        file += file[0] == '.' && file[1] == '.' ? 3 : 2;
    return file;
}

void internalError(const QString& message, const char* function, int line, const char* file)
{
    std::cout << "clf::Error: " << message.toStdString() << " in function " << qualifiedFunctionName(function)
              << " in line " << line << " of file " << sourceTreePath(file) << std::endl;
}

} // namespace clf
