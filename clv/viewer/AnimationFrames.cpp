/*
 * Collects pictures from a view through callbacks and turns them into one animation file. The
 * capture methods fill separate stores for the initial, interim and final pictures; buildSequence
 * then picks from them by the user's settings, sets the delays and orders them initial, interim,
 * final. createAnimation runs that step, writes the result to a temporary file by writeGif or
 * writeAvi and puts it in the target's place at the end. captureInitialFrame must come first in a
 * recording, since it empties the stores.
 */
#include "clv/viewer/AnimationFrames.h"

#include "clfbase/InternalError.h"
#include "kernel/Application.h"
#include "kernel/Settings.h"
#include "platform/avi/AviFile.h"
#include "platform/imagekit/GifWriter.h"
#include "platform/system/FileOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>

namespace clv {

namespace {

QVariant setting(const char* name, const QVariant& byDefault)
{
    return clf::Settings::qSettings()->value(clf::Settings::key(name), byDefault);
}

int hundredths(double seconds)
{
    // The fraction is cut off, not rounded: 0.125 s gives 12.
    return int(seconds * 100);
}

void outputLine(const QString& text)
{
    if (clf::Application::exists())
        clf::Application::instance()->output(text);
}

} // namespace

AnimationFrames::AnimationFrames(View view, double timeBetweenFrames)
    : view_(std::move(view))
    , initialDelay_(timeBetweenFrames)
    , interimDelay_(timeBetweenFrames)
    , finalUnDeformedDelay_(timeBetweenFrames)
    , finalDeformedDelay_(timeBetweenFrames)
{
}

void AnimationFrames::captureInitialFrame()
{
    clearScene(true);
    initial_ = view_.grabFrame();
}

void AnimationFrames::captureInitialFrameWithNodes()
{
    const bool visible = view_.nodesVisible();
    view_.setNodesVisible(true);
    initialWithNodes_ = view_.grabFrame();
    view_.setNodesVisible(visible);
}

void AnimationFrames::captureInterimFrame()
{
    // The unselectable group is in the scene only while the two pictures are taken. Both stores
    // get one picture here, so the same index means the same solution in each.
    view_.showUnselectable(true);
    const bool visible = view_.nodesVisible();
    view_.setNodesVisible(true);
    interimWithNodes_.append(view_.grabFrame());
    view_.setNodesVisible(false);
    interimWithoutNodes_.append(view_.grabFrame());
    view_.setNodesVisible(visible);
    view_.showUnselectable(false);
}

void AnimationFrames::captureFinalFrame()
{
    // The first final picture stands for the undeformed result and the later ones for the deformed
    // states; buildSequence relies on this order.
    final_.push_back(view_.grabFrame());
}

void AnimationFrames::clearScene(bool withImages)
{
    // The final pictures go in either case and the rest only on request, so a new final series can
    // be recorded while the initial and interim pictures stay.
    final_.clear();
    if (!withImages)
        return;
    sequence_.clear();
    interimWithNodes_.clear();
    interimWithoutNodes_.clear();
    initial_ = kit::FrameImage();
    initialWithNodes_ = kit::FrameImage();
}

void AnimationFrames::buildSequence(const QString& fileName)
{
    sequence_.clear();
    const bool saveAll = setting("saveAllFrames", false).toBool();
    // Four characters are cut off for the extension: run.gif gives the folder run_frames.
    QString folder = fileName.left(fileName.size() - 4) + QStringLiteral("_frames");
    if (saveAll)
        QDir().mkpath(folder);
    folder += QDir::separator();

    // A frame that cannot be saved as PNG is left out of the folder only.
    auto add = [&](const kit::FrameImage& image, double delay, const QString& pngName) {
        kit::FrameImage copy = image;
        copy.setDelay(hundredths(delay));
        sequence_.append(copy);
        if (saveAll)
            copy.savePng(folder + pngName);
    };
    const int displayNodes = setting("displayNodesInAnimation", 0).toInt();
    if (setting("includeInitialGeometryInAnimation", false).toBool() && initial_.isValid())
        add(initial_, initialDelay_, QStringLiteral("initialFrame.png"));
    if (displayNodes != 0 && initialWithNodes_.isValid())
        add(initialWithNodes_, initialDelay_, QStringLiteral("initialFrameNodes.png"));
    if (setting("includeInterimSolutionsInAnimation", false).toBool()) {
        // Only one of the two interim stores is used, so a solution appears once in the animation.
        const FrameStore& interim = displayNodes != 0 ? interimWithNodes_ : interimWithoutNodes_;
        for (int i = 0; i < interim.count(); ++i)
            add(interim.at(i), interimDelay_, QStringLiteral("Interim%1.png").arg(i + 1));
    }
    if (!final_.empty()) {
        if (setting("includeFinalSolutionUnDeformedInAnimation", false).toBool())
            add(final_.front(), finalUnDeformedDelay_, QStringLiteral("FinalSolutionUnDeformed.png"));
        // Index 0 is the undeformed picture, so the loop starts at 1 and its first file is
        // frame1.png.
        if (setting("includeFinalSolutionDeformedInAnimation", true).toBool())
            for (size_t i = 1; i < final_.size(); ++i)
                add(final_[i], finalDeformedDelay_, QStringLiteral("frame%1.png").arg(i));
    }
}

bool AnimationFrames::createAnimation(const QString& fileName)
{
    if (fileName.isEmpty()) {
        clf::internalError(QStringLiteral("Cannot create animation for undefined file name"),
                           "clv::BaseViewer::createAnimation", 2734, "BaseViewer.cpp");
        return false;
    }
    buildSequence(fileName);
    if (sequence_.count() == 0) {
        outputLine(QObject::tr("There are no animation frames to write to %1.").arg(fileName));
        return false;
    }

    // A half-written animation must not replace a good one.
    QTemporaryFile temporary(platform::finishingFolder(fileName) + QLatin1Char('/') +
                             QFileInfo(fileName).fileName().left(32) + QStringLiteral(".XXXXXX"));
    QString error;
    bool written = temporary.open();
    if (!written) {
        error = temporary.errorString();
    } else {
        // open() creates the file and fixes its name; the writers open it again by that name, so
        // this handle is closed first.
        temporary.close();
        written = fileName.endsWith(QStringLiteral("gif"), Qt::CaseInsensitive)
            ? writeGif(temporary.fileName(), &error)
            : writeAvi(temporary.fileName(), &error);
    }
    if (written) {
        // A device or a FIFO given as the target gets the bytes and stays what it is.
        temporary.setAutoRemove(false);
        written = platform::replaceWith(temporary.fileName(), fileName);
        if (!written)
            error = QObject::tr("the file cannot be replaced");
    }
    if (!written)
        outputLine(QObject::tr("The animation could not be written to %1: %2").arg(fileName, error));
    return written;
}

bool AnimationFrames::writeGif(const QString& fileName, QString* error) const
{
    std::vector<kit::FrameImage> frames;
    for (int i = 0; i < sequence_.count(); ++i)
        frames.push_back(sequence_.at(i));
    kit::GifWriter writer;
    writer.setComment(QStringLiteral("Quellmarch Animation"));
    writer.setLoops(0);
    writer.setDisposalMethod(2);
    if (writer.write(fileName, frames))
        return true;
    *error = writer.errorText();
    return false;
}

bool AnimationFrames::writeAvi(const QString& fileName, QString* error) const
{
    avi::AviWriter* writer = avi::openAviFile(fileName, aviFramePeriod);
    if (!writer) {
        *error = QObject::tr("the file cannot be opened");
        return false;
    }
    avi::CompressOptions options;
    options.handler = avi::fourCc("MJPG");
    options.quality = 10000;
    // The first picture sets up the compression, so the sequence must not be empty;
    // createAnimation has checked that.
    uint32_t code = avi::setVideoCompression(writer, &sequence_.at(0).image(), &options, false, nullptr);
    for (int i = 0; i < sequence_.count() && code == 0; ++i)
        code = avi::appendVideoFrame(writer, &sequence_.at(i).image());
    // The file is closed after a failed frame too. The first error is the one reported; an error
    // on closing counts only when the frames went well.
    const uint32_t closed = avi::closeAviFile(writer);
    if (code == 0)
        code = closed;
    // The code is shown as eight hexadecimal digits: 5 becomes 0x00000005.
    if (code != 0)
        *error = QObject::tr("video error 0x%1").arg(code, 8, 16, QLatin1Char('0'));
    return code == 0;
}

} // namespace clv
