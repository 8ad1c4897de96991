// The export commands of the program's window on the solved sample slab:
// the mechanism drawings after Yes to the solved-state question, the R2000
// geometry after No, the LP-variables file, and an unwritable target shown
// in a message box with the window still usable. Screenshots of the
// question and of the message go to build/screenshots/.
#include "ProductWindowFixture.h"

#include "kernel/Project.h"

#include <QAction>
#include <QElapsedTimer>
#include <QPointer>
#include "dxf/DxfTestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// Answers the modal windows that come, one after the other, with the
// buttons given in order; keeps each box's text and saves a screenshot of
// those given a name.
class ModalSequence : public QObject {
public:
    struct Step {
        QString button;
        QString screenshot;
    };
    explicit ModalSequence(QList<Step> steps) : steps_(std::move(steps))
    {
        connect(&timer_, &QTimer::timeout, this, &ModalSequence::poll);
        timer_.start(20);
    }
    QStringList texts;

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == last_ || steps_.isEmpty())
            return;
        last_ = modal;
        const Step step = steps_.takeFirst();
        auto* box = qobject_cast<QMessageBox*>(modal);
        texts << (box ? box->text() : modal->windowTitle());
        if (!step.screenshot.isEmpty())
            saveScreenshot(modal, step.screenshot);
        for (QAbstractButton* candidate : modal->findChildren<QAbstractButton*>())
            if (candidate->isVisible() && candidate->text().remove(QLatin1Char('&')) == step.button) {
                candidate->click();
                return;
            }
        modal->close();
    }

    QList<Step> steps_;
    QPointer<QWidget> last_;
    QTimer timer_;
};

const char* const question = "The project is currently in a solved state. Do you want the exported file to contain "
                             "entities generated during the solution process?";

} // namespace

using SolvedExports = ProductWindowFixture;

TEST_F(SolvedExports, DrawingsGeometryAndLpVariablesFromTheWindow)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->window()));
    // Other tests of this program leave other projects open, some locked: the exports are the sample's.
    if (!form->isSolved() || form->fileName() != zelkwindow::sampleCopy) {
        if (application->currentProject() && application->currentProject()->isLocked())
            form->unlock();
        ASSERT_TRUE(openSample());
    }
    if (!form->isSolved()) {
        form->window()->activateWindow();
        QApplication::setActiveWindow(form->window());
        QTest::qWait(100);
        QTest::keyClick(form->window()->windowHandle(), Qt::Key_F5);
        QElapsedTimer clock;
        clock.start();
        while ((form->isSolving() || !form->isSolved()) && clock.elapsed() < 20000)
            QTest::qWait(20);
    }
    ASSERT_TRUE(form->isSolved());
    const QString folder = QFileInfo(zelkwindow::sampleCopy).absolutePath();
    const auto file = [&](const char* name) { return folder + QLatin1Char('/') + QLatin1String(name); };

    // Yes: the mechanism, in the format of the name's extension.
    for (const char* name : {"mech.dxf", "mech.asy", "mech.eps"}) {
        SCOPED_TRACE(name);
        const bool first = QLatin1String(name) == QLatin1String("mech.dxf");
        ModalSequence answers({{QStringLiteral("Yes"), first ? QStringLiteral("zelk_export_question") : QString()}});
        ScriptedDialogs::install({{file(name), QString()}});
        form->dxfExportAction->trigger();
        EXPECT_EQ(answers.texts, QStringList{QLatin1String(question)});
        EXPECT_TRUE(QFile::exists(file(name)));
    }
    const QStringList drawn = dxftest::mechanismEntities(dxftest::readText(file("mech.dxf")));
    EXPECT_EQ(drawn.count(QStringLiteral("LINE Lines 0")) >= 4, true) << "the four boundaries";
    EXPECT_GT(drawn.count(QStringLiteral("LINE Lines 1")) + drawn.count(QStringLiteral("LINE Lines 5")), 0)
        << "the vover lines";
    EXPECT_GT(drawn.count(QStringLiteral("CIRCLE Circles 0")), 4) << "a circle per node";
    EXPECT_TRUE(dxftest::readText(file("mech.asy")).contains(QStringLiteral("\ndrawing();\n")));
    EXPECT_TRUE(dxftest::readText(file("mech.eps")).startsWith(QStringLiteral("%!PS-Adobe-3.0 EPSF-3.0\n")));

    // No: the geometry as an R2000 drawing.
    {
        ModalSequence answers({{QStringLiteral("No"), QString()}});
        ScriptedDialogs::install({{file("geometry.dxf"), QString()}});
        form->dxfExportAction->trigger();
        const QString geometry = dxftest::readText(file("geometry.dxf"));
        EXPECT_TRUE(geometry.contains(QStringLiteral("\n  1\nAC1015\n")));
        EXPECT_GE(geometry.count(QStringLiteral("\n  0\nLINE\n")), 4);
    }

    // The LP variables.
    ScriptedDialogs::install({{file("lp.txt"), QStringLiteral("TXT - Text (*.txt)")}});
    form->lpVariablesExportAction->trigger();
    const QString lp = dxftest::readText(file("lp.txt"));
    EXPECT_TRUE(lp.startsWith(QStringLiteral("//exportLPVariables output file.\n")));
    EXPECT_EQ(lp.count(QStringLiteral("\nZone:")), 5) << "four boundaries and the slab";
    EXPECT_TRUE(lp.endsWith(QStringLiteral("//End of file\n")));

    // Unwritable targets: the message, and the window goes on.
    {
        ModalSequence answers({{QStringLiteral("OK"), QStringLiteral("zelk_export_error")}});
        ScriptedDialogs::install({{file("missing/lp.txt"), QStringLiteral("TXT - Text (*.txt)")}});
        form->lpVariablesExportAction->trigger();
        ASSERT_EQ(answers.texts.size(), 1);
        EXPECT_TRUE(answers.texts.first().contains(QStringLiteral(
            "Could not open exportLPVariables file for writing. Please select a different location.")))
            << answers.texts.first().toStdString();
        EXPECT_TRUE(answers.texts.first().contains(QStringLiteral("01025")));
    }
    {
        ModalSequence answers({{QStringLiteral("Yes"), QString()}, {QStringLiteral("OK"), QString()}});
        ScriptedDialogs::install({{file("missing/mech.dxf"), QString()}});
        form->dxfExportAction->trigger();
        ASSERT_EQ(answers.texts.size(), 2);
        EXPECT_TRUE(answers.texts.last().contains(QStringLiteral("Could not open DXF file for writing.")));
    }
    EXPECT_TRUE(form->isSolved());
    QFile::remove(file("lp.txt"));
    ScriptedDialogs::install({{file("lp.txt"), QStringLiteral("TXT - Text (*.txt)")}});
    form->lpVariablesExportAction->trigger();
    EXPECT_TRUE(QFile::exists(file("lp.txt"))) << "the window still exports";
    clv::FileDialog::setPlatform(clv::FileDialog::Platform());
}
