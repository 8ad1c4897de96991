#pragma once

// ffprobe's view of a file, when ffprobe is installed.

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace testreaders {

inline bool haveFfprobe()
{
    return !QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty();
}

// "codec_name,width,height,r_frame_rate,nb_read_frames" of the first video stream.
inline QString ffprobeVideo(const QString &fileName)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                 "stream=codec_name,width,height,r_frame_rate,nb_read_frames", "-of",
                 "csv=p=0", fileName});
    if (!probe.waitForFinished(60000))
        return QString();
    return QString::fromLatin1(probe.readAllStandardOutput()).trimmed();
}

} // namespace testreaders
