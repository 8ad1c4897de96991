// The keyboard filters on a small window: a line edit in a panel, keys typed
// as the window system delivers them (QTest marks its presses spontaneous).
#include "kernel/gui/CLFApplication.h"
#include "kernel/gui/MultiKeyEventFilter.h"
#include "kernel/gui/SingleKeyEventFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

using namespace clf;

// Lets gtest print a QString as readable text. It stands outside the unnamed namespace because
// gtest finds it through the namespace of its argument, which is the global one for QString.
inline void PrintTo(const QString& text, std::ostream* stream)
{
    *stream << '"' << text.toStdString() << '"';
}

namespace {

// QTest types the letters' text in lower case, Shift or not.
struct Press {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

constexpr Qt::KeyboardModifiers shift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers none = Qt::NoModifier;

// A test sequence of its own, Delete and five letters, held with Shift.
const QList<Qt::Key> sequence{Qt::Key_Delete, Qt::Key_Q, Qt::Key_W, Qt::Key_E, Qt::Key_R, Qt::Key_T};

std::vector<Press> shifted(const QList<Qt::Key>& keys)
{
    std::vector<Press> presses;
    for (Qt::Key key : keys)
        presses.push_back({key, shift});
    return presses;
}

class KeyFilters : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program's own filters would take the Shift+Delete of the
        // sequences here: they stand aside while these run.
        if (auto* application = qobject_cast<CLFApplication*>(QCoreApplication::instance()))
            for (const EventFilter* filter : application->keyFilters())
                qApp->removeEventFilter(const_cast<EventFilter*>(filter));
        // The panel owns the layout and the line edit, so nothing here is deleted by hand and edit
        // is a plain pointer.
        auto* layout = new QVBoxLayout(&panel);
        edit = new QLineEdit(&panel);
        layout->addWidget(edit);
        panel.show();
        edit->setFocus();
    }
    void TearDown() override
    {
        // Destroying the filter also takes it off the application, so it is gone before the
        // program's own filters return.
        filter.reset();
        // Qt asks the filter installed last first, so going through the list in its order gives
        // the last one listed the first look at a key. The cast is needed because the list holds
        // const pointers.
        if (auto* application = qobject_cast<CLFApplication*>(QCoreApplication::instance()))
            for (const EventFilter* installed : application->keyFilters())
                qApp->installEventFilter(const_cast<EventFilter*>(installed));
    }

    template <class Filter, class... Arguments>
    void install(Arguments&&... arguments)
    {
        // The callback goes last, after the filter's own arguments. Assigning destroys the filter
        // of an earlier install, so a test has one filter of its own in place at a time.
        filter = std::make_unique<Filter>(std::forward<Arguments>(arguments)..., [this] { ++calls; });
        // On the application object the filter sees an event before each receiver it is offered
        // to. One key press can thus pass it several times, and it must still count once.
        qApp->installEventFilter(filter.get());
    }

    // Sends the keys straight to the line edit, not through the window. A key with Shift brings a
    // press of the Shift key itself along, so a sequence filter must not take that press as a
    // wrong key.
    void type(const std::vector<Press>& presses)
    {
        for (const Press& press : presses)
            QTest::keyClick(edit, press.key, press.modifiers);
    }

    QWidget panel;
    QLineEdit* edit = nullptr;
    std::unique_ptr<EventFilter> filter;
    int calls = 0;
};

} // namespace

TEST_F(KeyFilters, SingleKeyCallsBackPerListedEntryAndLetsThePressThrough)
{
    struct Case {
        QList<Qt::Key> keys;
        Qt::Key pressed;
        // One call per matching entry, not per press: a list that names Return twice gives 2 calls
        // for a single press, and an empty list gives none.
        int calls;
    };
    const Case cases[] = {
        {{Qt::Key_Enter, Qt::Key_Return}, Qt::Key_Return, 1},
        {{Qt::Key_Enter, Qt::Key_Return}, Qt::Key_Enter, 1},
        {{Qt::Key_Return, Qt::Key_Return}, Qt::Key_Return, 2},
        {{Qt::Key_Escape}, Qt::Key_Return, 0},
        {{}, Qt::Key_Return, 0},
    };
    for (const Case& c : cases) {
        // value(0) answers a default key for the empty list, where first() would need an element.
        SCOPED_TRACE(QTest::toString(c.keys.value(0)));
        calls = 0;
        install<SingleKeyEventFilter>(c.keys);
        // Counts what the line edit itself noticed. It must be 1 in every case, called back or
        // not, because this filter watches a press without consuming it.
        int returns = 0;
        auto connection = QObject::connect(edit, &QLineEdit::returnPressed, [&returns] { ++returns; });
        // The line edit ignores Return, so that Qt offers the press to its
        // parent as well: still one press.
        QTest::keyClick(edit, c.pressed);
        // The lambda refers to a local of this round, so the connection must end with it.
        QObject::disconnect(connection);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(filter->calls(), c.calls);
        EXPECT_EQ(returns, 1);
        filter.reset();
    }
}

TEST_F(KeyFilters, APressThroughTheWindowSystemIsOnePress)
{
    // Qt hands it to the window, then to the focused line edit, then (as
    // the line edit ignores Return) to the panel.
    install<SingleKeyEventFilter>(QList<Qt::Key>{Qt::Key_Return});
    QApplication::setActiveWindow(&panel);
    // A key sent to the window goes on to the focused widget, so the panel has to be active and
    // the line edit focused before the first click.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    edit->setFocus();
    int returns = 0;
    QObject::connect(edit, &QLineEdit::returnPressed, [&returns] { ++returns; });
    QTest::keyClick(panel.windowHandle(), Qt::Key_Return);
    // The same key again is a new press. The filter may merge the repeated deliveries of one press
    // but not two presses, hence 2 calls.
    QTest::keyClick(panel.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(returns, 2);
    EXPECT_EQ(calls, 2);

    // A sequence typed so is consumed at the window: the line edit gets none of it.
    calls = 0;
    // Replaces the filter above. The sequence without its Delete is the five letters, which would
    // show in the line edit if they were let through.
    install<MultiKeyEventFilter>(Qt::KeyboardModifiers(shift), sequence.mid(1));
    for (Qt::Key key : sequence.mid(1))
        QTest::keyClick(panel.windowHandle(), key, shift);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(edit->text().isEmpty()) << edit->text().toStdString();
}

TEST_F(KeyFilters, MultiKeyConsumesItsSequenceAndCallsBackAtItsEnd)
{
    struct Case {
        const char* what;
        std::vector<Press> presses;
        int calls;
        // A null pointer leaves the text unchecked, while an empty string demands that nothing
        // arrived.
        const char* delivered;   // what reached the line edit
    };
    // Delete, Q, W and E match and are consumed, then X breaks the match and passes. The text is
    // just "x": the letters already swallowed are not given back.
    std::vector<Press> fourThenX = shifted(sequence.mid(0, 4));
    fourThenX.push_back({Qt::Key_X, shift});
    // Delete, Delete, Q..T: the second Delete breaks the match and starts
    // no new one, so the letters reach the line edit.
    std::vector<Press> twiceThenRest{{Qt::Key_Delete, shift}};
    for (const Press& press : shifted(sequence))
        twiceThenRest.push_back(press);
    // Twelve presses must give two calls, so the filter has to start afresh once a sequence is
    // complete.
    std::vector<Press> twice = shifted(sequence);
    for (const Press& press : shifted(sequence))
        twice.push_back(press);
    // The modifiers have to be exactly the wanted ones: Ctrl in addition to Shift is no match.
    std::vector<Press> withControl;
    for (Qt::Key key : sequence)
        withControl.push_back({key, shift | Qt::ControlModifier});
    std::vector<Press> unshifted;
    for (Qt::Key key : sequence.mid(1))
        unshifted.push_back({key, none});

    const Case cases[] = {
        {"whole sequence", shifted(sequence), 1, ""},
        {"four, then another key", fourThenX, 0, "x"},
        {"with Shift and Ctrl", withControl, 0, nullptr},
        {"letters without Shift", unshifted, 0, "qwert"},
        {"Delete twice at the start", twiceThenRest, 0, "qwert"},
        {"twice in a row", twice, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls = 0;
        edit->clear();
        // A new filter for each case, so a half-typed sequence cannot carry over into the next
        // one.
        install<MultiKeyEventFilter>(Qt::KeyboardModifiers(shift), sequence);
        type(c.presses);
        EXPECT_EQ(calls, c.calls);
        if (c.delivered) {
            EXPECT_EQ(edit->text(), QString::fromLatin1(c.delivered));
        }
        filter.reset();
    }
}

TEST_F(KeyFilters, KeysTheProgramSendsReachNoFilter)
{
    install<SingleKeyEventFilter>(QList<Qt::Key>{Qt::Key_Return});
    // An event sent by the program itself is not marked spontaneous, unlike the presses of QTest,
    // and that is how the filters can tell them apart.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &press);
    EXPECT_EQ(calls, 0);

    // An empty sequence would call back on any press typed by a user, so zero calls here show that
    // the sent press was not considered at all. The letter still has to reach the line edit.
    install<MultiKeyEventFilter>(Qt::KeyboardModifiers(shift), QList<Qt::Key>{});
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(edit, &letter);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(edit->text(), QStringLiteral("a"));
}

TEST_F(KeyFilters, AnEmptySequenceCallsBackOnEveryPress)
{
    install<MultiKeyEventFilter>(Qt::KeyboardModifiers(shift), QList<Qt::Key>{});
    // Holding Shift for B is a press of its own.
    type({{Qt::Key_A, none}, {Qt::Key_B, shift}, {Qt::Key_Return, none}});
    // A, Shift, B and Return make four. A and Return count without Shift, so the wanted modifiers
    // play no part for an empty sequence, and "ab" shows that nothing is consumed.
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(edit->text(), QStringLiteral("ab"));
}

TEST_F(KeyFilters, TheProgramInstallsItsFourFiltersInOrder)
{
    auto* application = qobject_cast<CLFApplication*>(QCoreApplication::instance());
    ASSERT_NE(application, nullptr);
    // SetUp took these filters off the event path, but the application still lists them, so they
    // can be examined here.
    const std::vector<const EventFilter*> filters = application->keyFilters();
    ASSERT_EQ(filters.size(), 4u);
    using Function = void (*)();
    const Function callbacks[] = {&CLFApplication::callCrash, &CLFApplication::callTestInformation,
                                  &CLFApplication::callEnter, &CLFApplication::callEsc};
    for (std::size_t index = 0; index < filters.size(); ++index) {
        // target() answers null unless the stored callback is exactly a plain function pointer, so
        // wrapping one of them in a lambda would fail here even if it called the same function.
        const Function* target = filters[index]->callbackFunction().target<Function>();
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(*target, callbacks[index]) << index;
    }
    // The casts check the kind of each filter: the first two wait for sequences, the last two for
    // single keys. A filter of another class gives null and stops the test before it is used.
    auto* crash = dynamic_cast<const MultiKeyEventFilter*>(filters[0]);
    auto* information = dynamic_cast<const MultiKeyEventFilter*>(filters[1]);
    auto* enter = dynamic_cast<const SingleKeyEventFilter*>(filters[2]);
    auto* escape = dynamic_cast<const SingleKeyEventFilter*>(filters[3]);
    ASSERT_TRUE(crash && information && enter && escape);
    EXPECT_EQ(crash->modifierList(), Qt::KeyboardModifiers(shift));
    EXPECT_EQ(crash->keyList().size(), 6);
    EXPECT_EQ(crash->keyList().first(), Qt::Key_Delete);
    EXPECT_EQ(information->modifierList(), Qt::KeyboardModifiers(shift));
    EXPECT_EQ(information->keyList().size(), 5);
    EXPECT_EQ(information->keyList().first(), Qt::Key_Insert);
    // Checks just that the keys after the first are letters from A to Z; which letters they are is
    // left open.
    for (const QList<Qt::Key>* keys : {&crash->keyList(), &information->keyList()})
        for (Qt::Key letter : keys->mid(1))
            EXPECT_TRUE(letter >= Qt::Key_A && letter <= Qt::Key_Z);
    EXPECT_EQ(enter->keyList(), QList<Qt::Key>({Qt::Key_Enter, Qt::Key_Return}));
    EXPECT_EQ(escape->keyList(), QList<Qt::Key>({Qt::Key_Escape}));
}
