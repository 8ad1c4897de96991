#pragma once

#include "clv/dialogs/FileDialog.h"
#include "clv/window/Form.h"
#include "clv/window/QForm.h"
#include "kernel/Application.h"
#include "kernel/GuiHooks.h"
#include "kernel/Settings.h"
#include "kernel/gui/GuiServices.h"
#include "platform/system/System.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QLockFile>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* stream)
{
    *stream << '"' << text.toStdString() << '"';
}

// Counts the paint events of one window's widgets.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* window)
        : window_(window)
    {
        QApplication::instance()->installEventFilter(this);
    }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window() == window_)
            ++paints;
        return false;
    }

private:
    QWidget* window_;
};

// Whether the widget shows an OpenGL view, which only the screen holds.
inline bool showsOpenGL(const QWidget* widget)
{
    auto isOpenGL = [](const QWidget* w) { return w->inherits("QGLWidget") || w->inherits("QOpenGLWidget"); };
    if (isOpenGL(widget))
        return true;
    for (const QWidget* child : widget->findChildren<QWidget*>())
        if (child->isVisible() && isOpenGL(child))
            return true;
    return false;
}

// Saves a picture of the widget under build/screenshots/ and answers it. A
// widget without an OpenGL view draws itself, so that the picture shows it
// and nothing that lies over it on the screen; one with a view is read from
// the screen (its own drawing would leave the view black).
inline QImage saveScreenshot(QWidget* widget, const QString& name)
{
    // A window just shown (a modal dialog above all) may not be on the
    // screen yet, or be exposed before it has painted: the grab would show
    // what lies under it. A paint asked for now and seen done is on the
    // screen when the grab reads it.
    QWidget* window = widget->window();
    QWindow* handle = window->windowHandle();
    if (handle && widget->isVisible()) {
        QElapsedTimer waited;
        waited.start();
        while (!handle->isExposed() && waited.elapsed() < 2000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        PaintWatch watch(window);
        window->update();
        widget->update();
        while (watch.paints == 0 && waited.elapsed() < 5000) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            if (watch.paints == 0)
                QThread::msleep(5);
        }
    }
    QApplication::processEvents();
    QImage image;
    QScreen* screen = widget->screen();
    if (screen && widget->windowHandle() && showsOpenGL(widget))
        image = screen->grabWindow(widget->winId()).toImage();
    if (image.isNull() || image.width() < 2)
        image = widget->grab().toImage();
    QDir().mkpath(QStringLiteral(ZELK_SCREENSHOT_DIR));
    image.save(QStringLiteral(ZELK_SCREENSHOT_DIR "/") + name + QStringLiteral(".png"));
    return image;
}

inline int colourCount(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

// The application's modal window once two polls in a row have found it. A
// window found only once may still be inside its show(), whose events can
// run a poll's timer before the window's own event loop starts: an answer
// then leaves that loop waiting for ever. Or the window found may be the one
// under a message box that is just being shown, and the answer goes to it.
class SettledModal {
public:
    QWidget* poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && !modal->isVisible())
            modal = nullptr;
        if (!modal || modal != candidate_) {
            candidate_ = modal;
            return nullptr;
        }
        return modal;
    }

private:
    QPointer<QWidget> candidate_;
};

// Runs an answer on the application's next window of the class Window (a
// modal window, or a popup menu) once it is up: shown, found by two polls in
// a row and with its own event loop running, deeper than where this was
// made, so that the answer's close ends that loop. A timer set to a guess
// before the window opens fires too early on a loaded machine: before the
// window is there, or inside its show(), where a close leaves exec() waiting
// for ever. Made before the call that opens the window; when none came
// within the deadline, the test fails and the window standing then is
// closed, so that nothing waits for ever.
template <class Window>
class WhenShown : public QObject {
public:
    enum Kind { Modal, Popup };

    explicit WhenShown(std::function<void(Window*)> answer, Kind kind = Modal, int deadline = 60000)
        : answer_(std::move(answer))
        , kind_(kind)
        , deadline_(deadline)
        , level_(QThread::currentThread()->loopLevel())
    {
        connect(&timer_, &QTimer::timeout, this, &WhenShown::poll);
        timer_.start(20);
        clock_.start();
    }

    bool answered = false;

private:
    QWidget* standing() const
    {
        QWidget* window = kind_ == Modal ? QApplication::activeModalWidget() : QApplication::activePopupWidget();
        return window && window->isVisible() ? window : nullptr;
    }

    void poll()
    {
        QWidget* window = standing();
        const bool settled = window && window == candidate_;
        candidate_ = window;
        if (settled && QThread::currentThread()->loopLevel() > level_) {
            if (auto* wanted = qobject_cast<Window*>(window)) {
                answered = true;
                timer_.stop();
                answer_(wanted);
                return;
            }
        }
        if (clock_.elapsed() > deadline_) {
            timer_.stop();
            ADD_FAILURE() << "no " << Window::staticMetaObject.className() << " to answer came within "
                          << deadline_ / 1000 << " s";
            if (window)
                window->close();
        }
    }

    std::function<void(Window*)> answer_;
    Kind kind_;
    int deadline_;
    int level_;
    QPointer<QWidget> candidate_;
    QElapsedTimer clock_;
    QTimer timer_;
};

// The files a test puts beside the test program, where the window looks for
// them (the help in ../doc, a viewer named "assistant"), are shared by every
// copy of the program: copies run at once, as on a loaded CI machine, take
// turns with them while this lives.
class BesideTheProgram {
public:
    BesideTheProgram()
        : lock_(QCoreApplication::applicationDirPath() + QStringLiteral("/.beside-the-program.lock"))
    {
        // A copy that died leaves a lock its process no longer holds, which is
        // taken over; a live copy keeps it for a few seconds at most.
        lock_.setStaleLockTime(600000);
        held = lock_.tryLock(600000);
        EXPECT_TRUE(held) << "the files beside the program stayed taken";
    }

    bool held = false;

private:
    QLockFile lock_;
};

// Clicks the modal window's visible button of that text (without "&"), or
// closes the window when it has none.
inline void clickOrClose(QWidget* modal, const QString& button)
{
    for (QAbstractButton* candidate : modal->findChildren<QAbstractButton*>()) {
        if (candidate->isVisible() && candidate->text().remove(QLatin1Char('&')) == button) {
            candidate->click();
            return;
        }
    }
    modal->close();
}

// Answers the next modal window: keeps its text, saves its screenshot and
// clicks the button whose text (without "&") is given. An empty button
// text closes it by Escape.
class ModalAnswer : public QObject {
public:
    ModalAnswer(const QString& button, const QString& screenshot = QString())
        : button_(button)
        , screenshot_(screenshot)
    {
        connect(&timer_, &QTimer::timeout, this, &ModalAnswer::poll);
        timer_.start(20);
    }

    QString text;
    bool answered = false;

private:
    void poll()
    {
        QWidget* modal = settled_.poll();
        if (!modal || answered)
            return;
        answered = true;
        timer_.stop();
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            text = box->text();
        if (!screenshot_.isEmpty())
            saveScreenshot(modal, screenshot_);
        clickOrClose(modal, button_);
    }

    QString button_;
    QString screenshot_;
    SettledModal settled_;
    QTimer timer_;
};

// Answers the application's message boxes as they come, keeping their texts
// and saving each one's screenshot as <prefix>_<n>: the n-th with the n-th
// button of the list (text without "&"), every later one with the last.
class MessageBoxes : public QObject {
public:
    MessageBoxes(QStringList buttons, QString screenshotPrefix)
        : buttons_(std::move(buttons))
        , prefix_(std::move(screenshotPrefix))
    {
        connect(&timer_, &QTimer::timeout, this, &MessageBoxes::poll);
        timer_.start(20);
    }
    // From now on every box is answered with this button.
    void answer(const QString& button) { buttons_ = QStringList{button}; }
    QStringList texts;

private:
    void poll()
    {
        auto* box = qobject_cast<QMessageBox*>(settled_.poll());
        if (!box || box == last_)
            return;
        last_ = box;
        texts << box->text();
        saveScreenshot(box, QStringLiteral("%1_%2").arg(prefix_).arg(texts.size()));
        clickOrClose(box, buttons_.size() > 1 ? buttons_.takeFirst() : buttons_.value(0));
    }
    QStringList buttons_;
    QString prefix_;
    SettledModal settled_;
    QTimer timer_;
    QMessageBox* last_ = nullptr;
};

// The platform's file dialogs, scripted: each asks for the next answer (a
// path and the filter entry chosen) and records where it opened.
struct ScriptedDialogs {
    struct Answer {
        QString path;
        QString filter;
    };
    static inline QList<Answer> answers;
    static inline QStringList directories;
    static inline QStringList captions;
    static inline QStringList filters;

    static QString ask(QWidget*, const QString& caption, const QString& directory, const QString& filter,
                       QString* selectedFilter)
    {
        captions << caption;
        directories << directory;
        filters << filter;
        if (answers.isEmpty())
            return QString();
        const Answer answer = answers.takeFirst();
        if (selectedFilter)
            *selectedFilter = answer.filter;
        return answer.path;
    }

    static void install(QList<Answer> script = {})
    {
        answers = script;
        directories.clear();
        captions.clear();
        filters.clear();
        clv::FileDialog::Platform platform;
        platform.getOpenFileName = ask;
        platform.getSaveFileName = ask;
        clv::FileDialog::setPlatform(platform);
    }
};

// Gives the product's project names for a test and restores the framework's.
struct DefaultNames {
    DefaultNames(const QString& file = QStringLiteral("Project1.zelk"), const QString& extension = QStringLiteral("zelk"))
    {
        clv::BaseForm::defaultProjectFile = file;
        clv::BaseForm::projectExtension = extension;
    }
    ~DefaultNames()
    {
        clv::BaseForm::defaultProjectFile = QStringLiteral("Problem1.non");
        clv::BaseForm::projectExtension = QStringLiteral("non");
    }
};

// An application of no arguments and its main form, with the settings store
// emptied and the home path in a temporary folder.
class GuiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        clf::Settings::qSettings()->clear();
        clf::Settings* settings = clf::Settings::instance();
        settings->setHomePath(home.path());
        settings->saveHomePath();
        settings->setOutputToConsoleInGUImode(false);
        settings->setIsImperialUnits(false);
        // No recovery question at registration.
        clf::guiHooks().askYesNo = nullptr;
        // A box nobody answers fails the test instead of hanging it. Seen
        // twice 10 s apart: an answer's screenshot may wait 7 s for the
        // box's paint on a loaded machine, and a box closed under it fails
        // a test that did answer it.
        QObject::connect(&strayModal, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal == lastModal) {
                ADD_FAILURE() << "unanswered window: " << modal->windowTitle().toStdString();
                modal->close();
            }
            lastModal = modal;
        });
        strayModal.start(10000);
    }

    void TearDown() override
    {
        form = nullptr;
        application.reset();
        clv::FileDialog::setPlatform(clv::FileDialog::Platform());
        platform::setRegistryReader(nullptr);
        clf::Application::setBatchMode(false);
        clf::guiHooks() = clf::GuiHooks();
        clf::installGuiServices();
    }

    clf::Application* startApplication(QStringList arguments = {})
    {
        arguments.prepend(QStringLiteral("zelk"));
        argumentBytes.clear();
        for (const QString& argument : arguments)
            argumentBytes.push_back(argument.toLocal8Bit());
        argumentPointers.clear();
        for (QByteArray& bytes : argumentBytes)
            argumentPointers.push_back(bytes.data());
        argumentPointers.push_back(nullptr);
        argumentCount = static_cast<int>(arguments.size());
        application = std::make_unique<clf::Application>(argumentCount, argumentPointers.data());
        clf::Application::setDisplayName(QStringLiteral("Quellmarch:ZELK"));
        return application.get();
    }

    // The application (when none runs yet) with the form registered.
    clv::Form* start(clv::Form* made = nullptr)
    {
        if (!application)
            startApplication();
        form = made ? made : new clv::Form;
        application->form(form);
        return form;
    }

    QString homeFile(const QString& name) const { return home.path() + QLatin1Char('/') + name; }
    static QSettings* store() { return clf::Settings::qSettings(); }
    static QVariant stored(const char* name) { return store()->value(clf::Settings::key(name)); }

    QTemporaryDir home;
    QTimer strayModal;
    QWidget* lastModal = nullptr;
    std::unique_ptr<clf::Application> application;
    clv::Form* form = nullptr;
    std::vector<QByteArray> argumentBytes;
    std::vector<char*> argumentPointers;
    int argumentCount = 0;
};
