#pragma once

// Shared pieces of the report tests: a content builder run by a script, small
// files, and the head every RTF document starts with.

#include "report/ReportData.h"
#include "report/ReportGenerator.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <ostream>

QT_BEGIN_NAMESPACE
// The window tests take this printer from the GUI fixture (clv/GuiFixture.h).
#ifndef ZELK_GUI_FIXTURE_PRINTS_QSTRING
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
#endif
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[' << list.join(QStringLiteral("|")).toStdString() << ']';
}
QT_END_NAMESPACE

namespace reporttest {

// A content builder whose content, options dialog and logo copy a test sets.
class ScriptedReport : public clf::ReportData {
public:
    std::function<void(ScriptedReport&)> content;
    bool optionsAnswer = true;
    int optionsAsked = 0;

    void addContent() override
    {
        if (content)
            content(*this);
    }
    bool showOptionsDialog() override
    {
        ++optionsAsked;
        return optionsAnswer;
    }
    void setFormat(int format) { format_ = format; }
    void takeOptions(clf::ReportOptionsData* options) { setReportOptions(options); }
};

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

inline void writePng(const QString& path, int width, int height, QRgb colour = qRgb(200, 40, 40))
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path, "PNG");
}

// The document words, margins and font table.
inline QString rtfHead()
{
    return QStringLiteral(
        "{\\rtf1\\adeflang1025\\ansi\\ansicpg1252\\uc1\\adeff0\\deff0\\stshfdbch0\\stshfloch0\\stshfhich0\\stshfbi0"
        "\\deflang1033\\deflangfe1033\\margl1000\\margr1000\\margt1000\\margb1000{\\fonttbl{\\f0\\froman\\fcharset0"
        "\\fprq2 Arial;}{\\f38\\froman\\fcharset238\\fprq2 Lucida Console;}{\\f39\\froman\\fcharset204\\fprq2 Times "
        "New Roman Cyr;}}");
}

// The sixteen colours the colour table starts with.
inline QString rtfStandardColours()
{
    return QStringLiteral(
        "\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green255\\blue255;\\red0\\green255\\blue0;"
        "\\red255\\green0\\blue255;\\red255\\green0\\blue0;\\red255\\green255\\blue0;\\red255\\green255\\blue255;"
        "\\red0\\green0\\blue128;\\red0\\green128\\blue128;\\red0\\green128\\blue0;\\red128\\green0\\blue128;"
        "\\red128\\green0\\blue0;\\red128\\green128\\blue0;\\red128\\green128\\blue128;\\red192\\green192\\blue192;");
}

} // namespace reporttest
