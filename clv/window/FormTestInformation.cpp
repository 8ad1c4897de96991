// The project's test information behind the window's maintenance keys.
#include "clv/window/Form.h"

#include "clv/window/QForm.h"
#include "clv/window/TestInformation.h"

namespace clv {

void Form::openTestInformation()
{
    // Closed rather than deleted: the open one may be running its own event
    // loop (Project Details opens it so), or hold the key being delivered.
    if (TestInformation* open = TestInformation::current)
        open->cancel();
    auto* dialog = new TestInformation(QForm::mainWindow);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
}

void Form::resumeTestInformation()
{
    if (TestInformation* open = TestInformation::current)
        open->pickedPointReady();
}

} // namespace clv
