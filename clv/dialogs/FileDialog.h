#pragma once

#include <QString>

class QWidget;

namespace clv {

class BaseForm;

// The open and save dialogs of every file command. An object keeps its
// caption, filter and start folder between uses; a chosen file's folder
// becomes its start folder and the user's "homePath", where objects made
// later without a folder start. A save adds the chosen filter's suffix to a
// name typed without it.
class FileDialog {
public:
    // Null texts give "File Dialog", "All files (*.*)" and the home path.
    FileDialog(BaseForm* owner, const char* caption, const char* filter, const char* directory);

    void setCaption(const QString& caption);
    void setFilter(const QString& filter);
    void setDirectory(const QString& directory) { directory_ = directory; }
    QString directory() const { return directory_; }
    QString caption() const { return caption_; }
    QString filter() const { return filter_; }
    void setRememberDirectory(bool remember) { rememberDirectory_ = remember; }

    // An existing file in native separators, or "" when cancelled.
    QString getOpenFileName();
    // A file to write in native separators with the filter's suffix added
    // when missing, or "" when cancelled. proposedName is where the dialog
    // opens when useProposedName is set.
    QString getSaveFileName(const QString& proposedName = QString(), bool useProposedName = false);

    QString selectedFilter() const { return selectedFilter_; }
    QString selectedSuffix() const { return selectedSuffix_; }
    QString filePath() const { return filePath_; }
    QString fileName() const { return fileName_; }

    // "Portable Network Graphics (*.png)" → "png"; "All files (*.*)" → "".
    static QString suffixFromFilter(const QString& filter);

    // The platform's dialogs: they answer a path with "/" separators (empty
    // when cancelled) and the chosen filter entry. Tests script them.
    struct Platform {
        QString (*getOpenFileName)(QWidget* parent, const QString& caption, const QString& directory,
                                   const QString& filter, QString* selectedFilter) = nullptr;
        QString (*getSaveFileName)(QWidget* parent, const QString& caption, const QString& directory,
                                   const QString& filter, QString* selectedFilter) = nullptr;
    };
    // Replaces the platform's dialogs; a default Platform restores Qt's own.
    static void setPlatform(const Platform& platform);
    // The platform's save dialog as it answers: no suffix added, no folder kept.
    static QString platformSaveFileName(QWidget* parent, const QString& caption, const QString& directory,
                                        const QString& filter);

private:
    // Remembers the chosen folder here and as the home path.
    void rememberFolder(const QString& path);

    BaseForm* owner_;
    QWidget* parentWidget_;
    bool rememberDirectory_ = true;
    QString caption_;
    QString directory_;
    QString filter_;
    QString selectedFilter_;
    QString selectedSuffix_;
    QString filePath_;
    QString fileName_;
};

} // namespace clv
