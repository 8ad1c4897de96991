#pragma once

#include <QSaveFile>
#include <QString>

#include <sstream>

namespace clf {

// The file of one mechanism drawing: opened beside the target at once (so
// an unwritable folder is refused before anything is drawn), filled from an
// in-memory stream, and put in place of the target only by commit, once
// all of it was written. The name goes to the system in its own encoding.
class DrawingFile
{
public:
    // Throws clf::Exception 1025 with the open message when the file cannot
    // be opened.
    DrawingFile(const QString& fileName, const char* openMessage);
    ~DrawingFile();

    std::ostream& stream() { return text_; }
    // Throws clf::Exception 1026 when writing or replacing failed; the
    // target then stays as it was. Once only; later calls do nothing.
    void commit();
    bool committed() const { return done_; }

private:
    QSaveFile file_;
    std::ostringstream text_;
    bool done_ = false;
};

} // namespace clf
