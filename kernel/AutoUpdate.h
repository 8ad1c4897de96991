#pragma once

#include <QObject>
#include <QString>

namespace clf {

// The application's update checker. This build has no update server: every
// operation does nothing, so the window's update commands stay quiet.
class AutoUpdate : public QObject {
    Q_OBJECT

public:
    // The checker, made on first use; a test installs its own and gets the
    // standard one back with setInstance(nullptr).
    static AutoUpdate* instance();
    static void setInstance(AutoUpdate* checker);
    ~AutoUpdate() override = default;

    // Starts one check request when armed.
    virtual void check();
    // Starts a check when its period has passed since the last one.
    void checkIfDue();
    void setCheckPending(bool pending) { checkPending_ = pending; }
    bool isCheckPending() const { return checkPending_; }
    // Starts downloading the available update into the updates folder.
    virtual void startDownload();
    virtual QString installerPath() const { return QString(); }
    // True when the downloaded installer started; there is never one here.
    virtual bool runInstaller() { return false; }

signals:
    void finishCheck(bool updateAvailable);
    void downloadingStatus(bool finished, QString status);

protected:
    AutoUpdate() = default;

private:
    bool checkPending_ = false;
};

} // namespace clf
