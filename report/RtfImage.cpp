#include "report/RtfImage.h"

#include "report/RtfText.h"

#include "clfbase/InternalError.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>

namespace clf {

RtfImage::RtfImage(int kind)
    : kind_(kind)
{
}

void RtfImage::build()
{
    if (kind_ == Linked) {
        QString path = fileName_;
        path.replace(QLatin1Char('\\'), QStringLiteral("\\\\\\\\"));
        // A brace in a folder name must not close the field's group.
        path.replace(QLatin1Char('{'), QStringLiteral("\\{"));
        path.replace(QLatin1Char('}'), QStringLiteral("\\}"));
        rtf_ = QStringLiteral("{\\field{\\*\\fldinst {\\rtlch \\af0 \\ltrch INCLUDEPICTURE \"") + rtfAscii(path)
             + QStringLiteral("\"\\\\* MERGEFORMAT  \\\\d}}}");
    } else if (kind_ == Embedded) {
        QSize size(0, 0);
        QString data;
        if (fileName_.isEmpty()) {
            data = hexaImageData(); // says that the name is missing
        } else {
            QImageReader reader(fileName_);
            const QByteArray format = reader.format();
            const QImage image = reader.read();
            // Data of a file that is no image would break the document; data
            // of another format is converted, as the group declares PNG.
            if (!image.isNull()) {
                size = image.size();
                if (format == "png") {
                    data = hexaImageData();
                } else {
                    QByteArray png;
                    QBuffer buffer(&png);
                    buffer.open(QIODevice::WriteOnly);
                    image.save(&buffer, "PNG");
                    data = QString::fromLatin1(png.toHex());
                }
            }
        }
        rtf_ = QStringLiteral("{\\pict \\picscalex1000\\picscaley1000\\picwgoal") + QString::number(size.width())
             + QStringLiteral("\\pichgoal") + QString::number(size.height()) + QStringLiteral("\\pngblip ") + data
             + QStringLiteral("}");
    }
}

QString RtfImage::hexaImageData() const
{
    if (fileName_.isEmpty()) {
        CLF_INTERNAL_ERROR(QStringLiteral("image file name is empty, cant generate hexa data"));
        return QString();
    }
    QFile file(fileName_);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.readAll().toHex());
}

} // namespace clf
