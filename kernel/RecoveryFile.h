#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

namespace clf {

// The auto-save: every few minutes the current project is written to
// "recovery.bak" in the run's undo folder.
class RecoveryFile : public QObject {
    Q_OBJECT

public:
    // The object, made on first use.
    static RecoveryFile* instance();
    static bool exists();
    static void destroy();
    ~RecoveryFile() override;

    // (Re)starts the timer from the settings, or stops it.
    void updateTimer();
    // Writes the auto-save file.
    void autoSave();
    QString path() const;
    // Deletes the auto-save file.
    void remove();
    // Runs the start-up scan once; true when it made a recovery copy.
    bool hasRecoveryCopy();
    QString lastRecoveryCopy() const;
    const QTimer& timer() const { return timer_; }

public slots:
    void doAutoSave();

private:
    RecoveryFile();

    QTimer timer_;
};

} // namespace clf
