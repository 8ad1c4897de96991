#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QFile;
class QNetworkReply;

namespace clf {

class Application;

// The check for a newer build of the program: asks the update server named by
// the setting "updateServer" for its version list, and downloads the installer
// it names into the folder "updates" of the application data. The window
// answers the two signals (notices, the choice to install). Nothing it
// downloads is ever run.
class AutoUpdate : public QObject {
    Q_OBJECT

public:
    // The application's checker (made with the application object); a test
    // installs its own and gets the standard one back with setInstance(nullptr).
    static AutoUpdate* instance();
    static void setInstance(AutoUpdate* checker);
    // The program's own checker, whatever a test installed.
    static AutoUpdate* standard();
    explicit AutoUpdate(QObject* parent = nullptr);
    ~AutoUpdate() override;

    // The address of the version list; empty: no check can be sent.
    void setUrl(const QString& url) { url_ = url; }
    QString url() const { return url_; }
    // Starts a check when "checkForUpdatePeriod" days have passed since the
    // last one, or when a downloaded update waits; never in batch runs.
    void checkIfDue();
    // Arms the checker again once the window has handled a result.
    void setCheckPending(bool pending) { armed = pending; }
    bool isCheckPending() const { return armed; }
    // Starts downloading the update the last check found.
    virtual void startDownload();
    // Where the installer is (or will be) once downloaded.
    virtual QString installerPath() const { return target; }
    QString expectedSize() const { return expectedSize_; }
    // Never runs the download (an installer fetched over plain HTTP and
    // checked only by its size is not to be trusted): false, always. The
    // window names installerPath to the user instead.
    virtual bool runInstaller();
    void setUpdateAvailable(bool available);

    // Milliseconds without data after which a request ends as a connection
    // error (30 s).
    static int transferTimeout();
    static void setTransferTimeout(int milliseconds);
    // The largest version list read; a longer one has no usable line.
    static constexpr qint64 maximumListBytes = 256 * 1024;

signals:
    void downloadingStatus(bool done, QString downloadStatus);
    void finishCheck(bool needsUpdate);

public slots:
    virtual void check();
    void disableAutoUpdate();
    void requestFinished(QNetworkReply* reply);
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);

private:
    void checkFinished(QNetworkReply* reply);
    void download();
    void downloadFinished(QNetworkReply* reply);
    void checkFailed(const QString& reason);
    void downloadFailed(const QString& status);
    void listen(Application* owner);
    // Ends the reply when no data came for the transfer timeout.
    void watch(QNetworkReply* reply);
    void readList();
    void writeDownload();
    void discardFile();

    QPointer<QNetworkReply> checkReply;
    QPointer<QNetworkReply> downloadReply;
    bool done = false;
    QString url_;
    QString downloadUrl;
    std::unique_ptr<QFile> file;
    QString target;
    bool armed = true;
    QString expectedSize_;
    QByteArray list;
    bool listTooLong = false;
    qint64 expectedBytes = 0;
    bool downloadTooLong = false;
};

} // namespace clf
