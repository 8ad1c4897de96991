/*
 * Collects a drawing's text in memory and hands it to a QSaveFile in one write, so that a failed
 * or abandoned drawing leaves the target alone.
 */
#include "dxf/DrawingFile.h"

#include "clfbase/Exception.h"

#include <locale>

namespace clf {

DrawingFile::DrawingFile(const QString& fileName, const char* openMessage) : file_(fileName)
{
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Text))
        throw Exception(openMessage, 1025, 0);
    // Numbers get a decimal point and no digit grouping, whatever the global locale is.
    text_.imbue(std::locale::classic());
}

DrawingFile::~DrawingFile() = default;

void DrawingFile::commit()
{
    if (done_)
        return;
    done_ = true;
    const std::string text = text_.str();
    const qint64 length = static_cast<qint64>(text.size());
    const bool written = !text_.fail() && file_.write(text.data(), length) == length;
    if (!written)
        file_.cancelWriting();
    if (!file_.commit() || !written)
        throw Exception("Failed to write to the selected file. Please select a different location.", 1026, 0);
}

} // namespace clf
