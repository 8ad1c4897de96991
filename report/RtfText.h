#pragma once

#include <QString>

namespace clf {

// RTF files are written as pure ASCII: a character of code page 1252 above
// 127 becomes \'hh, any other one \uN? (N a signed 16-bit number, one
// fallback character as the head's \uc1 declares).
QString rtfAscii(const QString& text);

// A text handed over by the report content: "\", "{" and "}" escaped, line
// feeds as line breaks, tabs as tabs, then made ASCII. Names and comments
// come from project files, so a brace must never end a group of the file.
QString rtfText(const QString& text);

} // namespace clf
