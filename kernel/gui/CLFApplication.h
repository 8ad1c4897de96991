#pragma once

#include <QApplication>
#include <QList>

#include <memory>
#include <vector>

namespace clf {

class EventFilter;

// The Qt application of the program: the organisation that names the
// settings scopes, the layout direction of the language, and a catch-all
// around event delivery that leads to the crash dialogue.
class CLFApplication : public QApplication {
    Q_OBJECT

public:
    CLFApplication(int& argc, char** argv);
    ~CLFApplication() override;

    bool event(QEvent* event) override;
    bool notify(QObject* receiver, QEvent* event) override;

    // The hidden maintenance sequences, typed with Shift held: the first
    // throws an exception on purpose (after asking), the second opens the
    // project's test information.
    static const QList<Qt::Key>& crashKeys();
    static const QList<Qt::Key>& testInformationKeys();
    // The keyboard filters in the order they were installed.
    std::vector<const EventFilter*> keyFilters() const;

    // Key callbacks of the keyboard filters.
    static void callCrash();
    static void callTestInformation();
    static void callEnter();
    static void callEsc();

private:
    void installKeyFilters();

    std::vector<std::unique_ptr<EventFilter>> filters;
};

} // namespace clf
