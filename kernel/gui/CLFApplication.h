#pragma once

#include <QApplication>

namespace clf {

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

    // Key callbacks of the keyboard filters.
    static void callCrash();
    static void callTestInformation();
    static void callEnter();
    static void callEsc();

private:
    // The keyboard filters are made here once they exist.
    void installKeyFilters();
};

} // namespace clf
