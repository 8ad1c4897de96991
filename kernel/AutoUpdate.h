#pragma once

#include <QObject>
#include <QString>

namespace clf {

// The application's update checker. This build has no update server: every
// operation does nothing, so the window's update commands stay quiet.
class AutoUpdate : public QObject {
    Q_OBJECT

public:
    // The checker, made on first use.
    static AutoUpdate* instance();

    // Starts one check request when armed.
    void check();
    // Starts a check when its period has passed since the last one.
    void checkIfDue();
    void setCheckPending(bool pending) { checkPending_ = pending; }
    bool isCheckPending() const { return checkPending_; }
    // Starts downloading the available update into the updates folder.
    void startDownload();
    QString installerPath() const { return QString(); }
    // True when the downloaded installer started; there is never one here.
    bool runInstaller() { return false; }

signals:
    void finishCheck(bool updateAvailable);
    void downloadingStatus(bool finished, QString status);

private:
    AutoUpdate() = default;

    bool checkPending_ = false;
};

} // namespace clf
