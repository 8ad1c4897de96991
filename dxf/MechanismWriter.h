#pragma once

#include "clfbase/FileWriter.h"
#include "dxf/DrawingFile.h"

#include <string>

namespace clf {

// What the three mechanism drawing writers share: the drawing file, opened
// by the constructor, and the finishing step that writes the writer's end
// and puts the file in place.
class MechanismWriter : public FileWriter
{
public:
    void finish() override;

protected:
    MechanismWriter(const QString& fileName, const char* openMessage);
    ~MechanismWriter() override;
    // For the derived destructors: finishes a drawing not finished; a
    // failure then goes unreported, so the creator finishes it first.
    void finishQuietly() noexcept;
    // The end of the file, written once by finish.
    virtual void writeEnd() = 0;

    std::ostream& out() { return *stream_; }
    // A point's coordinate in 15 significant digits, as the DXF drawing
    // writes them: far points stay apart, and a position the solve computed
    // (0.1 + 0.2) shows no last-bit noise.
    static std::string coordinate(double value);

private:
    DrawingFile file_;
};

} // namespace clf
