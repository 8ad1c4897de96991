#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;

namespace clf {

// An application-wide keyboard hook: sees every key press the window system
// delivers (not the ones the program sends itself) and lets keyPressed
// decide whether the press goes on to its widget.
class EventFilter : public QObject {
    Q_OBJECT

public:
    using Callback = std::function<void()>;

    explicit EventFilter(Callback callback);

    bool eventFilter(QObject* watched, QEvent* event) override;

    const Callback& callbackFunction() const { return callback; }
    // How many times it called back.
    int calls() const { return callCount; }

protected:
    // True consumes the key press.
    virtual bool keyPressed(QKeyEvent* event) = 0;
    void call();

private:
    // Qt hands one key press to the application's filters once per receiver:
    // the window, then the focus widget, then each parent that it propagates
    // to while ignored. Only its first delivery is a key press of the user's.
    bool isSameDelivery(QObject* watched, const QEvent* event) const;

    Callback callback;
    int callCount = 0;
    const QEvent* lastEvent = nullptr;
    QPointer<QObject> lastReceiver;
};

} // namespace clf
