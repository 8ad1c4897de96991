// Finding a property editor row by its name: Ctrl and Alt on a key with both
// mouse buttons down ask for the name, open the rows on the way down and
// put the mouse cursor on the found row's value.
#include "GuiFixture.h"

#include "att/PEAttrib.h"
#include "att/PEAttribGroup.h"
#include "clv/properties/ListModel.h"
#include "clv/properties/ListView.h"
#include "clv/properties/PropertyEditor.h"
#include "shape/Point.h"

#include <QCursor>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QTest>

namespace {

// A point with a value two levels down: Outer, Inner, Depth.
class DeepPoint : public clf::Point {
public:
    DeepPoint() : clf::Point(7.0, 0.0, 0.0) {}
    void peAttributes(clf::PEAttributes& list) const override
    {
        clf::Point::peAttributes(list);
        list.append(outer());
    }

private:
    static clf::PEAttrib* outer()
    {
        static clf::PEAttrib* group = [] {
            auto* top = new clf::PEAttribGroup<DeepPoint>(QStringLiteral("Outer"), QString(), QString());
            auto* middle = new clf::PEAttribGroup<DeepPoint>(QStringLiteral("Inner"), QString(), QString());
            middle->addChild(new clf::PEAttribute<clf::Point, double>(
                &clf::Point::xValue, &clf::Point::setXValue, QStringLiteral("Depth"), QString(), QString()));
            top->addChild(middle);
            return top;
        }();
        return group;
    }
};

// Answers the name dialog once it is up: keeps what it showed, types the
// text and presses OK, or Cancel.
class NameAnswer : public QObject {
public:
    NameAnswer(const QString& text, bool accept) : text_(text), accept_(accept)
    {
        connect(&timer_, &QTimer::timeout, this, &NameAnswer::poll);
        timer_.start(20);
    }

    bool answered = false;
    QString title;
    QString label;
    QString prefilled;

private:
    void poll()
    {
        auto* dialog = qobject_cast<QInputDialog*>(settled_.poll());
        if (!dialog || answered)
            return;
        answered = true;
        timer_.stop();
        title = dialog->windowTitle();
        label = dialog->labelText();
        prefilled = dialog->textValue();
        dialog->setTextValue(text_);
        if (accept_)
            dialog->accept();
        else
            dialog->reject();
    }

    QString text_;
    bool accept_;
    SettledModal settled_;
    QTimer timer_;
};

class PropertyEditorFind : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(400, 700);
        model = new clv::ListModel;
        editor = new clv::PropertyEditor(&window, model);
        model->setPropertyEditor(editor);
        window.show();
        mouse.resize(50, 50);
        mouse.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mouse));
    }

    void TearDown() override { holdButtons({}); }

    // The application's button state, set through the window system on a
    // window of its own, so that no widget of the editor takes the clicks.
    void holdButtons(Qt::MouseButtons wanted)
    {
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            const bool down = QGuiApplication::mouseButtons() & button;
            if (wanted.testFlag(button) && !down)
                QTest::mousePress(mouse.windowHandle(), button, Qt::NoModifier, QPoint(10, 10));
            else if (!wanted.testFlag(button) && down)
                QTest::mouseRelease(mouse.windowHandle(), button, Qt::NoModifier, QPoint(10, 10));
        }
        QApplication::processEvents();
        ASSERT_EQ(QGuiApplication::mouseButtons(), wanted);
    }

    // One press of F with the modifiers already held (QTest's own key
    // functions press the modifier keys first, each a key press of its own).
    static void typeF(QWidget* widget, Qt::KeyboardModifiers held)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F, held, QStringLiteral("f"));
        QApplication::sendEvent(widget, &press);
    }

    // The value cell of that row, in screen coordinates.
    QRect valueCell(const QModelIndex& index) const
    {
        const QRect cell = editor->listView()->visualRect(index.sibling(index.row(), 1));
        return QRect(editor->listView()->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }

    QModelIndex rowLabelled(const QString& label) const
    {
        for (const QModelIndex& index : model->columnIndexList(0))
            if (index.isValid() && model->itemOf(index)->label() == label)
                return index;
        return QModelIndex();
    }

    QMainWindow window;
    QWidget mouse;
    clv::ListModel* model = nullptr;
    clv::PropertyEditor* editor = nullptr;
    DeepPoint point;
};

} // namespace

TEST_F(PropertyEditorFind, TheNamedRowTwoLevelsDownIsOpenedAndTheCursorPutOnItsValue)
{
    model->setObjects({&point});
    ASSERT_GT(model->rowCount(), 1);
    ASSERT_FALSE(rowLabelled("Depth").isValid()) << "not made before it is looked for";
    holdButtons(Qt::LeftButton | Qt::RightButton);
    const QPoint away(1, 1);
    QCursor::setPos(away);

    NameAnswer answer(QStringLiteral("Depth"), true);
    // The list does not take the chord: it reaches the dock.
    typeF(editor->listView(), Qt::ControlModifier | Qt::AltModifier);
    ASSERT_TRUE(answer.answered);
    EXPECT_EQ(answer.title, "PE");
    EXPECT_EQ(answer.label, "Property Name:");
    EXPECT_EQ(answer.prefilled, model->root()->child(0)->label()) << "the first top-level row's label";

    const QModelIndex depth = rowLabelled("Depth");
    ASSERT_TRUE(depth.isValid());
    EXPECT_TRUE(editor->listView()->isExpanded(rowLabelled("Outer")));
    EXPECT_TRUE(editor->listView()->isExpanded(rowLabelled("Inner")));
    EXPECT_EQ(model->data(depth.sibling(depth.row(), 1), Qt::DisplayRole).toString(), "7");
    EXPECT_TRUE(valueCell(depth).contains(QCursor::pos()))
        << QCursor::pos().x() << "," << QCursor::pos().y() << " outside the value cell";
}

TEST_F(PropertyEditorFind, NoMatchCancelAnEmptyNameOrAMissingButtonLeaveTheCursor)
{
    const struct {
        const char* what;
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        bool accept;
        bool asked;
    } cases[] = {
        {"a name no row has", Qt::LeftButton | Qt::RightButton, Qt::ControlModifier | Qt::AltModifier, "Nowhere",
         true, true},
        {"Cancel", Qt::LeftButton | Qt::RightButton, Qt::ControlModifier | Qt::AltModifier, "Depth", false, true},
        {"an empty name", Qt::LeftButton | Qt::RightButton, Qt::ControlModifier | Qt::AltModifier, "", true, true},
        {"the left button only", Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, "Depth", true, false},
        {"without Alt", Qt::LeftButton | Qt::RightButton, Qt::ControlModifier, "Depth", true, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        model->setObjects({&point});
        holdButtons(row.buttons);
        const QPoint away(3, 4);
        QCursor::setPos(away);
        NameAnswer answer(QString::fromLatin1(row.text), row.accept);
        typeF(editor, row.modifiers);
        QTest::qWait(100);
        EXPECT_EQ(answer.answered, row.asked);
        EXPECT_EQ(QCursor::pos(), away);
    }
}
