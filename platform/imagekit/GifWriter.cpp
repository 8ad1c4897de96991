/*
 * Encodes a list of equally sized frames as an animated GIF. Each frame is reduced to palette
 * indices, then addFrame() hangs it with its colour map and extension blocks on the giflib handle,
 * where nothing is encoded yet. EGifSpew then writes all of it through writeToFile() into a memory
 * buffer, and only a complete encoding is passed on to platform::saveFile.
 */
#include "platform/imagekit/GifWriter.h"

#include "platform/imagekit/IndexedFrame.h"
#include "platform/system/FileOutput.h"

#include <QBuffer>

#include <gif_lib.h>

#include <cstdlib>
#include <cstring>

namespace kit {

namespace {

// Called by giflib for its output; UserData is the buffer given to EGifOpen. giflib takes a count
// other than length as a write error, so the -1 of a failed write ends the encoding.
int writeToFile(GifFileType *gif, const GifByteType *data, int length)
{
    auto *file = static_cast<QIODevice *>(gif->UserData);
    return int(file->write(reinterpret_cast<const char *>(data), length));
}

// On false the half-built image stays in gif->SavedImages; write() frees it with the others.
bool addFrame(GifFileType *gif, const IndexedFrame &frame, int disposal,
              const QByteArray &comment, int loops, bool first)
{
    SavedImage *image = GifMakeSavedImage(gif, nullptr);
    if (!image)
        return false;
    image->ImageDesc.Left = 0;
    image->ImageDesc.Top = 0;
    image->ImageDesc.Width = frame.width;
    image->ImageDesc.Height = frame.height;
    image->ImageDesc.Interlace = false;
    GifColorType colours[256];
    for (int i = 0; i < 256; ++i) {
        colours[i].Red = GifByteType(qRed(frame.palette[i]));
        colours[i].Green = GifByteType(qGreen(frame.palette[i]));
        colours[i].Blue = GifByteType(qBlue(frame.palette[i]));
    }
    image->ImageDesc.ColorMap = GifMakeMapObject(256, colours);
    // giflib releases RasterBits with free(), so it has to come from malloc.
    image->RasterBits = static_cast<GifByteType *>(std::malloc(size_t(frame.indices.size())));
    if (!image->ImageDesc.ColorMap || !image->RasterBits)
        return false;
    std::memcpy(image->RasterBits, frame.indices.constData(), size_t(frame.indices.size()));

    if (first) {
        if (!comment.isEmpty()
            && GifAddExtensionBlock(&image->ExtensionBlockCount, &image->ExtensionBlocks,
                                    COMMENT_EXT_FUNC_CODE, comment.size(),
                                    reinterpret_cast<unsigned char *>(
                                        const_cast<char *>(comment.constData())))
                   == GIF_ERROR)
            return false;
        unsigned char application[] = "NETSCAPE2.0";
        // The count goes low byte first after the block's id 1: 300 loops give {1, 44, 1}.
        unsigned char loopBlock[3] = {1, GifByteType(loops & 0xff), GifByteType((loops >> 8) & 0xff)};
        if (GifAddExtensionBlock(&image->ExtensionBlockCount, &image->ExtensionBlocks,
                                 APPLICATION_EXT_FUNC_CODE, 11, application) == GIF_ERROR
            || GifAddExtensionBlock(&image->ExtensionBlockCount, &image->ExtensionBlocks,
                                    CONTINUE_EXT_FUNC_CODE, 3, loopBlock) == GIF_ERROR)
            return false;
    }
    // Added after the other blocks, as a graphics control block applies to the image that follows
    // it.
    GraphicsControlBlock control;
    control.DisposalMode = disposal;
    control.UserInputFlag = false;
    control.DelayTime = frame.delay;
    control.TransparentColor = frame.transparentIndex;
    GifByteType controlBytes[4];
    const size_t length = EGifGCBToExtension(&control, controlBytes);
    return GifAddExtensionBlock(&image->ExtensionBlockCount, &image->ExtensionBlocks,
                                GRAPHICS_EXT_FUNC_CODE, int(length), controlBytes)
        != GIF_ERROR;
}

} // namespace

bool GifWriter::write(const QString &fileName, const std::vector<FrameImage> &frames)
{
    error.clear();
    if (frames.empty()) {
        error = QStringLiteral("multipage GIF, no images!");
        return false;
    }
    // The logical screen takes the first frame's size and every image is placed at (0, 0), so a
    // frame of another size is refused before encoding starts.
    for (const FrameImage &frame : frames) {
        if (!frame.isValid()) {
            error = QStringLiteral("Empty image");
            return false;
        }
        if (frame.width() != frames.front().width() || frame.height() != frames.front().height()) {
            error = QStringLiteral("Bad image pointer");
            return false;
        }
    }

    // Encoded in memory, then written whole: see platform::saveFile.
    QByteArray bytes;
    QBuffer file(&bytes);
    if (!file.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("invalid file pointer");
        return false;
    }
    int code = 0;
    GifFileType *gif = EGifOpen(&file, writeToFile, &code);
    if (!gif) {
        error = QString::fromLatin1(GifErrorString(code));
        return false;
    }
    gif->SWidth = frames.front().width();
    gif->SHeight = frames.front().height();
    gif->SColorResolution = 8;
    gif->SBackGroundColor = 0;
    gif->SColorMap = nullptr;

    const QByteArray commentBytes = comment.toLatin1();
    bool built = true;
    for (size_t i = 0; i < frames.size() && built; ++i) {
        IndexedFrame frame = IndexedFrame::reduce(frames[i]);
        // A valid frame has at least one pixel, so (0, 0) exists. The index is taken per frame
        // because each has its own palette; all pixels sharing that index turn transparent, not
        // just the corner.
        frame.setTransparentIndex(frame.pixelIndex(0, 0));
        built = addFrame(gif, frame, disposal, commentBytes, loops, i == 0);
    }
    // Closing the encoder (EGifSpew closes it, also on failure) leaves the
    // saved images to their maker in this giflib, so they are freed here.
    GifFileType saved{};
    // Read before EGifSpew, which frees the handle when it closes it.
    saved.SavedImages = gif->SavedImages;
    saved.ImageCount = gif->ImageCount;
    const bool written = built ? EGifSpew(gif) == GIF_OK : false;
    if (!built) {
        EGifCloseFile(gif, &code);
        error = QStringLiteral("Bad image pointer");
    } else if (!written) {
        error = QString::fromLatin1(GifErrorString(E_GIF_ERR_WRITE_FAILED));
    }
    GifFreeSavedImages(&saved);
    file.close();
    // fileName has not been touched up to here, so a failed encoding leaves an older file in
    // place.
    if (!written)
        return false;
    if (platform::saveFile(fileName, bytes))
        return true;
    error = QStringLiteral("invalid file pointer");
    return false;
}

} // namespace kit
