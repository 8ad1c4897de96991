/*
 * Supplies a small project text and a window for opening files, where each opening, of a recovery
 * copy too, first replaces the application's current project with a new one.
 */
#include "BatchProject.h"

#include "kernel/RecoveryFile.h"

namespace batchtest {

double SolvingApplication::answer = 0.0;
QString SolvingApplication::solverMessage;

QString slabProjectText()
{
    return QStringLiteral("<!DOCTYPE Quellmarch>\n<ZELK_file_V_2_3_1>\n <support>\n"
                          "  <ZELK_file_V_2_3_1 compatability=\"0\"/>\n </support>\n"
                          " <clf_Project t=\"Slab\">\n  <clf_Object k=\"1\"/>\n  <parts_container>\n"
                          "   <clf_Part>\n    <clf_Object C=\"Plate\" k=\"3\" P=\"1\"/>\n   </clf_Part>\n"
                          "  </parts_container>\n </clf_Project>\n</ZELK_file_V_2_3_1>\n");
}

void OpeningForm::newProject(bool)
{
    clf::Application* app = clf::Application::instance();
    if (clf::Project* old = app->currentProject())
        old->close();
    app->createProject();
}

bool OpeningForm::openProject(const QString& file)
{
    // The old project is closed before the file is tried, so after a failed open the new project
    // stays current and fileName_ keeps the earlier name.
    newProject(false);
    if (!clf::Application::instance()->currentProject()->open(file))
        return false;
    fileName_ = file;
    return true;
}

void OpeningForm::openRecoveryFile()
{
    recovered = clf::RecoveryFile::instance()->lastRecoveryCopy();
    openProject(recovered);
}

} // namespace batchtest
