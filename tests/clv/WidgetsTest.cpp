// The central widget, the message dialog, the file dialog and the values
// the window layer sets at start-up.
#include "GuiFixture.h"

#include "clv/dialogs/MessageDialog.h"
#include "clv/window/MainWidget.h"
#include "clv/window/StartUpValues.h"
#include "so/StartUpValues.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using clv::FileDialog;
using clv::MessageDialog;

TEST(MainWidget, MaskedToOnePixelUntilTheNextTick)
{
    // The widget makes itself the window's central widget, and the window then owns it, so nothing
    // here deletes it.
    QMainWindow window;
    auto* widget = new clv::MainWidget(&window);
    EXPECT_EQ(window.centralWidget(), widget);
    EXPECT_EQ(widget->mask(), QRegion(0, 0, 1, 1));
    window.resize(400, 300);
    window.show();
    // The timer can only fire while events run, which is why the one-pixel mask could be checked
    // above without a race. A lifted mask reads as an empty region.
    EXPECT_TRUE(QTest::qWaitFor([widget] { return widget->mask().isEmpty(); }, 10000)) << "lifted on the timer";
    // The window is visible now, so the resize is delivered at once and the mask is back before
    // the next line.
    widget->resize(200, 100);
    EXPECT_EQ(widget->mask(), QRegion(0, 0, 1, 1));
    EXPECT_TRUE(QTest::qWaitFor([widget] { return widget->mask().isEmpty(); }, 10000)) << "lifted again after the resize";
}

TEST(MainWidget, AcceptsOnlyExplorerPictures)
{
    QMainWindow window;
    auto* widget = new clv::MainWidget(&window);
    const struct {
        const char* format;
        bool accepted;
    } cases[] = {{"text/plain", false}, {"image/x-explorer-image", true}};
    for (const auto& row : cases) {
        QMimeData data;
        // The content is a single meaningless byte: the widget decides by the format's name alone.
        data.setData(QString::fromLatin1(row.format), QByteArray("x"));
        // The events are built by hand and sent straight to the widget, so no real drag is needed.
        // They only point at the data, which therefore has to outlive them.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &enter);
        EXPECT_EQ(enter.isAccepted(), row.accepted) << row.format;
        QDragMoveEvent move(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
        EXPECT_EQ(move.isAccepted(), row.accepted) << row.format;
        if (row.accepted) {
            // The drag offers both copy and move, and the widget settles on move.
            EXPECT_EQ(move.dropAction(), Qt::MoveAction);
        }
        // The drag leaves as a real one ends: an accepting widget stays the
        // application's drop target until then, also after it is deleted.
        QDragLeaveEvent leave;
        QApplication::sendEvent(widget, &leave);
    }
}

TEST_F(GuiTest, MessageDialogButtonsAndTheBoxAnswer)
{
    startApplication();
    // Kind 0 is a plain message: one "OK" button, the second one hidden and the check box disabled
    // until it is asked for. Kind 1 below is a question with "Yes" and "No".
    MessageDialog ok(nullptr, 0);
    auto* button1 = ok.findChild<QPushButton*>(QStringLiteral("button1"));
    auto* button2 = ok.findChild<QPushButton*>(QStringLiteral("button2"));
    EXPECT_EQ(button1->text(), QStringLiteral("OK"));
    EXPECT_TRUE(button2->isHidden());
    EXPECT_FALSE(ok.findChild<QCheckBox*>(QStringLiteral("checkBox"))->isEnabled());

    MessageDialog question(nullptr, 1);
    question.setTitle(QStringLiteral("Delete Load Case"));
    question.setMessage(QStringLiteral("Delete the scenario?"));
    question.setCheckBoxEnabled(true);
    question.setCheckBoxChecked(true);
    EXPECT_EQ(question.findChild<QPushButton*>(QStringLiteral("button1"))->text(), QStringLiteral("Yes"));
    EXPECT_EQ(question.findChild<QPushButton*>(QStringLiteral("button2"))->text(), QStringLiteral("No"));
    // Attached after the box has been checked, so that it counts only what the closing dialog
    // sends.
    QSignalSpy box(&question, &MessageDialog::checkBoxClicked);
    ModalAnswer answer(QStringLiteral("No"), QStringLiteral("message_dialog"));
    // The second button gives 0 and the first gives 1. The state of the check box is reported once
    // even though the answer was "No".
    EXPECT_EQ(question.exec(), 0);
    ASSERT_EQ(box.size(), 1);
    EXPECT_TRUE(box.first().first().toBool());
}

TEST_F(GuiTest, MessageDialogAnswersByItselfWithoutAUser)
{
    // The test flag: accepted, nothing written.
    startApplication();
    application->setTestFlag(true);
    {
        MessageDialog dialog(nullptr, 1);
        dialog.setMessage(QStringLiteral("Proceed?"));
        // No helper stands ready to press a button, so a dialog that really opened would block the
        // test here.
        EXPECT_EQ(dialog.exec(), 1);
        EXPECT_FALSE(application->logText().contains(QStringLiteral("Proceed?")));
    }
    // The first application has to be gone before a second one is started with other arguments.
    // The block above has already destroyed the dialog that used it.
    application.reset();

    // Execute mode: the message as a title line of the output.
    const QString input = homeFile("run.zelk");
    // The run gets its own copy in the test's home folder and leaves the example alone.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELK_EXAMPLES_DIR "/slab.zelk"), input));
    startApplication({QStringLiteral("-x"), input});
    ASSERT_TRUE(application->isExecuteMode());
    MessageDialog dialog(nullptr, 0);
    dialog.setMessage(QStringLiteral("Check the supports"));
    QSignalSpy box(&dialog, &MessageDialog::checkBoxClicked);
    // Accepted without a user here as well, but the text goes to the log between double brackets.
    // With nobody answering, the check box reports nothing.
    EXPECT_EQ(dialog.exec(), 1);
    EXPECT_TRUE(application->logText().contains(QStringLiteral("[[ Check the supports ]]")))
        << application->logText().toStdString();
    EXPECT_TRUE(box.isEmpty());
}

TEST(FileDialogSuffix, IsTheFirstPatternWithADot)
{
    // "(*.*)" has no suffix to offer and gives an empty string, as does an empty filter. With
    // several patterns the first one counts and is turned to lower case, so "*.PNG *.jpg" gives
    // "png".
    const struct {
        const char* filter;
        const char* suffix;
    } cases[] = {
        {"Portable Network Graphics (*.png)", "png"},
        {"DXF - AutoCAD (*.dxf)", "dxf"},
        {"All files (*.*)", ""},
        {"", ""},
        {"Images (*.PNG *.jpg)", "png"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(FileDialog::suffixFromFilter(QString::fromUtf8(row.filter)), QString::fromUtf8(row.suffix))
            << row.filter;
}

TEST_F(GuiTest, FileDialogAddsTheSuffixAndRemembersTheFolder)
{
    startApplication();
    const QString dxf = QStringLiteral("DXF - AutoCAD (*.dxf)");
    const QString plans = homeFile("plans");
    QDir().mkpath(plans);
    FileDialog dialog(nullptr, "Export", "DXF - AutoCAD (*.dxf);;All files (*.*)", nullptr);
    // With no folder given and none remembered yet, the dialog starts in the home folder.
    EXPECT_EQ(dialog.directory(), home.path());
    // The suffix is compared with case: "plan.dxf" stays as it is, while "plan.DXF" does not count
    // as having it and becomes "plan.DXF.dxf". Under "All files" nothing is added.
    const struct {
        QString chosen;
        QString filter;
        QString answer;
    } cases[] = {
        {plans + QStringLiteral("/plan"), dxf, plans + QStringLiteral("/plan.dxf")},
        {plans + QStringLiteral("/plan.dxf"), dxf, plans + QStringLiteral("/plan.dxf")},
        {plans + QStringLiteral("/plan.DXF"), dxf, plans + QStringLiteral("/plan.DXF.dxf")},
        {plans + QStringLiteral("/plan"), QStringLiteral("All files (*.*)"), plans + QStringLiteral("/plan")},
    };
    for (const auto& row : cases) {
        // Puts a prepared answer, a path and the filter picked with it, in place of the dialog on
        // the screen.
        ScriptedDialogs::install({{row.chosen, row.filter}});
        EXPECT_EQ(dialog.getSaveFileName(), QDir::toNativeSeparators(row.answer)) << row.chosen.toStdString();
    }
    // Left by the last case, whose filter names no suffix. The folder, in contrast, follows the
    // chosen file and is stored as a preference.
    EXPECT_EQ(dialog.selectedSuffix(), QString());
    EXPECT_EQ(dialog.directory(), plans);
    EXPECT_EQ(stored("homePath").toString(), plans);

    // Later dialogs made without a folder start there, also after a restart.
    FileDialog later(nullptr, nullptr, nullptr, nullptr);
    // Null arguments fall back to defaults: the remembered folder, a general caption and the
    // filter for all files.
    EXPECT_EQ(later.directory(), plans);
    EXPECT_EQ(later.caption(), QStringLiteral("File Dialog"));
    EXPECT_EQ(later.filter(), QStringLiteral("All files (*.*)"));

    // A cancelled dialog: "", no suffix, the folder as it was.
    ScriptedDialogs::install({{QString(), dxf}});
    EXPECT_EQ(dialog.getOpenFileName(), QString());
    EXPECT_EQ(dialog.selectedSuffix(), QString());
    EXPECT_EQ(dialog.directory(), plans);
}

TEST_F(GuiTest, FileDialogAsksBeforeTheAddedSuffixOverwritesAFile)
{
    startApplication();
    // The file on disk carries the suffix while the user picks plain "plan", which does not exist.
    // The question can therefore only come from a check made after the suffix was added.
    QFile existing(homeFile("plan.dxf"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    FileDialog dialog(nullptr, "Export", "DXF - AutoCAD (*.dxf)", nullptr);
    {
        ScriptedDialogs::install({{homeFile("plan"), QStringLiteral("DXF - AutoCAD (*.dxf)")}});
        ModalAnswer box(QStringLiteral("No"), QStringLiteral("replace_question_box"));
        // Refusing to replace ends like a cancelled dialog, with an empty name and no suffix.
        EXPECT_EQ(dialog.getSaveFileName(), QString());
        EXPECT_EQ(box.text, QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                .arg(QDir::toNativeSeparators(homeFile("plan.dxf"))));
        EXPECT_EQ(dialog.selectedSuffix(), QString());
    }
    {
        ScriptedDialogs::install({{homeFile("plan"), QStringLiteral("DXF - AutoCAD (*.dxf)")}});
        ModalAnswer box(QStringLiteral("Yes"));
        // "Yes" returns the completed name, in the platform's own notation.
        EXPECT_EQ(dialog.getSaveFileName(), QDir::toNativeSeparators(homeFile("plan.dxf")));
    }
}

TEST_F(GuiTest, FileDialogThroughQtsOwnDialog)
{
    startApplication();
    QFile file(homeFile("slab.zelk"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    FileDialog dialog(nullptr, "Open", "Project files (*.zelk)", nullptr);
    bool answered = false;
    QTimer poll;
    // getOpenFileName blocks until the dialog closes, so the typing is done from a timer that the
    // dialog's own event loop keeps running. The timer may tick before the dialog is up and again
    // after it was answered, and both cases return early.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* platformDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!platformDialog || answered)
            return;
        answered = true;
        saveScreenshot(platformDialog, QStringLiteral("file_dialog"));
        // The object name of the name field in the dialog that Qt draws itself. A dialog of the
        // platform would have no such child.
        auto* name = platformDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        // A bare name is resolved in the folder the dialog shows, here the home folder. The file
        // was created above because a dialog for opening accepts only an existing one.
        name->setText(QStringLiteral("slab.zelk"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    poll.start(50);
    EXPECT_EQ(dialog.getOpenFileName(), QDir::toNativeSeparators(homeFile("slab.zelk")));
    EXPECT_TRUE(answered);
    // With a real dialog as well, the suffix comes from the selected filter.
    EXPECT_EQ(dialog.selectedSuffix(), QStringLiteral("zelk"));
    EXPECT_EQ(dialog.fileName(), QStringLiteral("slab.zelk"));
}

// Runs without an application or a window, so the values must be there for any reader from the
// start. A colour's text lists red, green, blue and alpha, with 255 for fully opaque.
TEST(StartUpValues, ReadersSeeThemWithoutTheWindow)
{
    EXPECT_EQ(clv::defaultPdfFileName.toQString(), QStringLiteral("result.pdf"));
    EXPECT_EQ(so::pointLoadColor.toText(), QStringLiteral("191, 82, 186, 255"));
    EXPECT_EQ(so::pointLoadSelectionColor.toText(), QStringLiteral("255, 0, 255, 255"));
}
