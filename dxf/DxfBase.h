#pragma once

#include <QString>

namespace dxf {

class Writer;

// What the DXF reader and the R2000 drawing writer share: the file name and
// the writer of the export in progress.
class DxfBase
{
public:
    DxfBase() = default;
    DxfBase(const DxfBase&) = delete;
    DxfBase& operator=(const DxfBase&) = delete;
    virtual ~DxfBase();

    void setFileName(const QString& fileName) { fileName_ = fileName; }
    const QString& fileName() const { return fileName_; }

protected:
    QString fileName_;
    Writer* writer_ = nullptr;
};

} // namespace dxf
