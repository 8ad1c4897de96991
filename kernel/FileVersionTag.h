#pragma once

#include <QString>

namespace clf {

// The root tag of a project file, such as "ZELK_file_V_2_3_1", split into the
// parts the version check and its messages use.
class FileVersionTag {
public:
    explicit FileVersionTag(const QString& tag);

    const QString& tag() const { return tag_; }
    // "ZELK": the tag up to its first "_".
    QString product() const;
    // "2_3_1": the part after the first "V_"; empty when there is none.
    QString version() const;
    // "2.3.1", for messages.
    QString shownVersion() const;
    // "2_3_0": the version up to its last "_", followed by "_0".
    QString minorVersion() const;

    // True when this tag's version is older than other's.
    bool isOlderThan(const FileVersionTag& other) const;

    // Compares two versions such as "2_10_0" and "2_3_1" field by field:
    // numerically when both fields are integers, else as text; a missing
    // field counts as "0". Negative when a is older, 0 when equal.
    static int compareVersions(const QString& a, const QString& b);

private:
    QString tag_;
};

} // namespace clf
