// File, Import..., XML... in the product's window, and an outline opened as
// a file: two solids drawn and zoomed to; the outline is never the window's
// file name, so that Save asks for one. Screenshots go to build/screenshots/.
#include "ProductWindowFixture.h"

#include "AnswerNo.h"

#include "eng/Zone.h"
#include "kernel/Project.h"
#include "kernelObj/Container.h"
#include "shape/Part.h"
#include "zelk/gui/Form.h"

#include <QAction>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

namespace {

const QByteArray outline = R"(<?xml version="1.0"?>
<file>
 <MATERIALS/>
 <SOLID name="west"><p x="0" y="0"/><p x="4" y="0"/><p x="4" y="3"/><p x="0" y="3"/></SOLID>
 <SOLID name="east"><p x="4" y="0"/><p x="7" y="0"/><p x="7" y="3"/><p x="4" y="3"/></SOLID>
</file>
)";

using zelkwindow::AnswerNo;

class XmlImportWindow : public ProductWindowFixture {
protected:
    void SetUp() override
    {
        ProductWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(folder.isValid());
        file = folder.filePath(QStringLiteral("outline.xml"));
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::WriteOnly));
        written.write(outline);
    }
    void TearDown() override
    {
        // The next tests start from the sample again.
        openSample();
        clv::FileDialog::setPlatform(clv::FileDialog::Platform());
    }

    // Solid, vertex and boundary zones of the current project.
    std::vector<int> counts() const
    {
        std::vector<int> found(3, 0);
        const Container<clf::Part>* parts = application->currentProject()->parts();
        for (int i = 0; parts && i < parts->count(); ++i)
            if (auto* zone = dynamic_cast<eng::Zone*>(parts->at(i))) {
                found[0] += zone->isSolid();
                found[1] += zone->isVertex();
                found[2] += zone->isBoundary();
            }
        return found;
    }

    QTemporaryDir folder;
    QString file;
};

} // namespace

TEST_F(XmlImportWindow, ImportDrawsTheSolidsZoomed)
{
    AnswerNo no;
    ScriptedDialogs::install({{file, QString()}});
    form->xmlImportAction->trigger();
    QApplication::processEvents();
    EXPECT_EQ(ScriptedDialogs::captions, QStringList{"Import from XML file"});
    EXPECT_EQ(ScriptedDialogs::filters, QStringList{"XML (*.xml)"});
    EXPECT_EQ(counts(), (std::vector<int>{2, 6, 7}));
    const QImage plan = saveScreenshot(form->window(), QStringLiteral("zelk_window_xml_imported_outline"));
    EXPECT_GT(colourCount(plan), 20);
}

TEST_F(XmlImportWindow, AnOpenedOutlineIsUntitledAndSaveAsksForAName)
{
    AnswerNo no;
    ScriptedDialogs::install({{file, QString()}});
    form->openAction->trigger();
    QApplication::processEvents();
    EXPECT_EQ(counts(), (std::vector<int>{2, 6, 7}));
    EXPECT_NE(form->fileName(), file);
    EXPECT_FALSE(form->window()->windowTitle().contains(QStringLiteral("outline.xml")));

    const QString saved = folder.filePath(QStringLiteral("outline.zelk"));
    ScriptedDialogs::install({{saved, QString()}});
    form->saveAction->trigger();
    QApplication::processEvents();
    EXPECT_EQ(ScriptedDialogs::captions.size(), 1) << "Save asks for a name";
    EXPECT_TRUE(QFile::exists(saved));
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), outline) << "the outline file stays as it was";
}

// An outline opened as the command line opens it, then edited: closing it
// (File, New or Ctrl+Q) asks first. Cancel keeps the work; Yes asks for a
// name and writes it before the project goes.
TEST_F(XmlImportWindow, AnEditedOutlineIsNotClosedWithoutTheSaveQuestion)
{
    ASSERT_TRUE(form->openProject(file));
    clf::Project* project = application->currentProject();
    project->setModified(true);
    form->modified(true);

    QStringList questions;
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            questions << box->text();
            box->button(answer)->click();
        }
    });
    answering.start(20);

    EXPECT_FALSE(form->closeProject()) << "Cancel keeps the project";
    EXPECT_EQ(questions, QStringList{"Do you want to save the current file?"});
    EXPECT_EQ(application->currentProject(), project);
    EXPECT_TRUE(project->isModified());
    EXPECT_EQ(counts(), (std::vector<int>{2, 6, 7}));

    const QString saved = folder.filePath(QStringLiteral("edited.zelk"));
    ScriptedDialogs::install({{saved, QString()}});
    answer = QMessageBox::Yes;
    EXPECT_TRUE(form->closeProject());
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(ScriptedDialogs::captions.size(), 1) << "Yes asks for a name";
    EXPECT_TRUE(QFile::exists(saved));
}
