// The position fields' line edit: whole text selected when the focus comes
// by a click or by Tab, the cursor placed by the clicks after that.
#include "GuiFixture.h"

#include "clv/properties/SelectLineEdit.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {

struct Fields {
    Fields()
    {
        auto* layout = new QVBoxLayout(&window);
        other = new QLineEdit(QStringLiteral("elsewhere"), &window);
        field = new clv::SelectLineEdit(&window);
        field->setText(QStringLiteral("12.375"));
        layout->addWidget(other);
        layout->addWidget(field);
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        QApplication::processEvents();
    }

    // Far enough apart that two clicks are never one double click.
    void click(QPoint at)
    {
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, at);
    }
    // Between the second and the third character of "12.375".
    QPoint middle() const
    {
        return QPoint(field->fontMetrics().horizontalAdvance(QStringLiteral("12")) + 4, field->height() / 2);
    }

    QWidget window;
    QLineEdit* other = nullptr;
    clv::SelectLineEdit* field = nullptr;
};

} // namespace

TEST(SelectLineEdit, AClickThatBringsTheFocusSelectsAllTheNextPlacesTheCursor)
{
    Fields fields;
    ASSERT_FALSE(fields.field->hasFocus());
    fields.click(fields.middle());
    EXPECT_TRUE(fields.field->hasFocus());
    EXPECT_EQ(fields.field->selectedText(), "12.375");
    saveScreenshot(&fields.window, QStringLiteral("clv_select_line_edit"));

    fields.click(fields.middle());
    EXPECT_FALSE(fields.field->hasSelectedText());
    EXPECT_GT(fields.field->cursorPosition(), 0);
    EXPECT_LT(fields.field->cursorPosition(), fields.field->text().size());

    // Typing after the focus came replaces the value.
    fields.other->setFocus();
    fields.click(fields.middle());
    QTest::keyClicks(fields.field, QStringLiteral("4"));
    EXPECT_EQ(fields.field->text(), "4");
}

TEST(SelectLineEdit, TabSelectsAllTheFirstClickSelectsAgainTheSecondPlacesTheCursor)
{
    Fields fields;
    QTest::keyClick(fields.other, Qt::Key_Tab);
    ASSERT_TRUE(fields.field->hasFocus());
    EXPECT_EQ(fields.field->selectedText(), "12.375");

    fields.click(fields.middle());
    EXPECT_EQ(fields.field->selectedText(), "12.375");

    fields.click(fields.middle());
    EXPECT_FALSE(fields.field->hasSelectedText());
}
