// The project's test information behind the window's maintenance keys.
#include "clv/Form.h"

#include "clv/QForm.h"
#include "clv/TestInformation.h"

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
