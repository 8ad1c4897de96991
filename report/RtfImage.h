#pragma once

#include <QString>

namespace clf {

// The RTF of a picture file: embedded (kind 0) as PNG data in hexadecimal,
// sized by the image's pixels at 10 twips each, or linked (kind 1) as an
// INCLUDEPICTURE field. A missing or unreadable file gives an empty picture;
// another kind gives nothing. Use: constructor, setFileName, build, rtf.
class RtfImage {
public:
    enum Kind { Embedded = 0, Linked = 1 };

    explicit RtfImage(int kind);

    void setFileName(const QString& path) { fileName_ = path; }
    void build();
    QString rtf() const { return rtf_; }
    // Every byte of the file as two lowercase hexadecimal digits; "" for a
    // file that cannot be read and, with an internal-error line, for no name.
    QString hexaImageData() const;

private:
    QString rtf_;
    QString fileName_;
    int kind_;
};

} // namespace clf
