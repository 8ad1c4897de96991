/*
 * Checks that opening a damaged project through the form is undone completely: no current project,
 * no file name, and a message in the log.
 */
#include "AppFixture.h"

#include "kernel/WindowlessForm.h"
#include "kernel/Project.h"

#include <QFile>

using namespace clf;

// A file that does not open leaves no half-read project in use, and says so.
TEST_F(AppTest, FormClosesTheFreshProjectWhenTheOpenFails)
{
    Application* app = start();
    auto* form = new clf::WindowlessForm;
    app->form(form);

    const QString path = home.path() + QStringLiteral("/broken.zelk");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Begins like XML but ends inside its first tag, so the file can be read and the failure comes
    // from its content.
    file.write("<not a project");
    // Closing writes the buffered text out; before that the form could find an empty file.
    file.close();

    EXPECT_FALSE(form->openProject(path));
    EXPECT_EQ(app->currentProject(), nullptr);
    EXPECT_TRUE(form->fileName().isEmpty());
    EXPECT_TRUE(app->logText().contains(QStringLiteral("Cannot open file. Check that it is a valid file generated "
                                                       "by a supported version of the application.")))
        << app->logText().toStdString();
}
