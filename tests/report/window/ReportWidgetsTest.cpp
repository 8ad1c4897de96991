/*
 * Checks two parts of the report window on their own: the find dialog, and the text view that
 * loads a report's pictures. The dialog gets a pointer to the caller's string and changes it only
 * when Find is pressed, so the tests compare that string after the dialog has closed. The view has
 * to find pictures by bare name in the format folder, whatever the working folder is.
 */
#include "clv/GuiFixture.h"

#include "clv/dialogs/FindDialog.h"
#include "clv/window/ReportViewTextEdit.h"
#include "report/ReportData.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Looks a button up by its full text, including the "&" of its shortcut key, and gives null if
// there is none; callers check this before they click.
QPushButton* button(QDialog& dialog, const QString& text)
{
    for (QPushButton* candidate : dialog.findChildren<QPushButton*>()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

TEST(FindDialog, LayoutTextsAndFixedSize)
{
    QString result;
    clv::FindDialog dialog(&result);
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.at(0)->text(), "Find what:");
    auto* box = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->orientation(), Qt::Vertical);
    ASSERT_EQ(box->buttons().size(), 2);
    EXPECT_EQ(box->buttons().at(0)->text(), "&Find");
    EXPECT_EQ(box->buttons().at(1)->text(), "&Cancel");
    EXPECT_EQ(dialog.layout()->sizeConstraint(), QLayout::SetFixedSize);
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    ASSERT_NE(dialog.findChild<QLineEdit*>(), nullptr);
    EXPECT_TRUE(dialog.findChild<QLineEdit*>()->text().isEmpty());
}

TEST(FindDialog, FindWritesTheTextAndCancelKeepsTheCallers)
{
    struct Case {
        const char* name;
        const char* typed;
        const char* button;
        int result;
        const char* text;
    };
    const Case cases[] = {
        {"find", "vover line", "&Find", QDialog::Accepted, "vover line"},
        {"find empty", "", "&Find", QDialog::Accepted, ""},
        {"cancel", "typed", "&Cancel", QDialog::Rejected, "before"},
    };
    for (const Case& c : cases) {
        // The starting value tells the cases apart: Find with an empty field replaces "before"
        // with an empty text, while Cancel leaves it.
        QString result = "before";
        clv::FindDialog dialog(&result);
        dialog.findChild<QLineEdit*>()->setText(c.typed);
        QPushButton* pressed = button(dialog, c.button);
        ASSERT_NE(pressed, nullptr) << c.name;
        // exec() does not return until the dialog closes, so the click has to be arranged
        // beforehand.
        WhenShown<clv::FindDialog> answer([pressed](clv::FindDialog*) { pressed->click(); });
        EXPECT_EQ(dialog.exec(), c.result) << c.name;
        EXPECT_EQ(result, QString::fromLatin1(c.text)) << c.name;
    }
}

TEST(ReportViewTextEdit, PicturesAreFoundInTheFormatFolderWhateverTheWorkingFolder)
{
    const QString format = clf::ReportData::formatFolder();
    // deeper.png lies in a subfolder but is asked for by its bare name, so the search has to cover
    // subfolders too.
    QDir().mkpath(format + "sub");
    QImage image(7, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(format + "view.png"));
    ASSERT_TRUE(image.save(format + "sub/deeper.png"));

    QTemporaryDir elsewhere;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(elsewhere.path());
    clv::ReportViewTextEdit view;
    view.setReadOnly(true);
    view.setFormatSearchPaths();
    view.setHtml("<xhtml><body><img src=\"view.png\"/><img src=\"deeper.png\"/></body></xhtml>");
    for (const char* name : {"view.png", "deeper.png"}) {
        const QVariant resource = view.loadResource(QTextDocument::ImageResource, QUrl(name));
        QImage loaded;
        // The resource arrives as the file's bytes; a picture that was not found would decode to
        // an empty size and not to 7 by 3.
        loaded.loadFromData(resource.toByteArray());
        EXPECT_EQ(loaded.size(), QSize(7, 3)) << name;
    }
    EXPECT_FALSE(view.document()->isModified());
    // The working folder is put back before the temporary folder is deleted at the end of the
    // test.
    QDir::setCurrent(previous);
}

} // namespace
