/*
 * Fills the unit table's and the project services' hooks with lambdas that capture nothing, so
 * those layers reach the settings and the test-information record without calling these classes
 * themselves.
 */
#include "kernel/FrameworkServices.h"

#include "kernel/ProjectServices.h"
#include "kernel/Settings.h"
#include "kernel/TestInformation.h"
#include "kernelObj/UnitTable.h"

namespace clf {

void installFrameworkServices()
{
    UnitTable::setImperialSource([] {
        // Looked up at each call, so a changed preference shows the next time; without settings
        // the answer is not imperial.
        Settings* settings = Settings::instance();
        return settings && settings->isImperialUnits();
    });
    ProjectServices& services = projectServices();
    services.createTestInformation = [](Project* project) { return new TestInformation(project); };
    services.deleteTestInformation = [](TestInformation* record) { delete record; };
    services.readTestInformation = [](TestInformation* record, const QDomElement& root, const QString& fileName) {
        if (record)
            record->read(&root, fileName);
    };
    services.writeTestInformation = [](TestInformation* record, QDomDocument& document, QDomElement& root) {
        if (record)
            record->write(document, root);
    };
}

} // namespace clf
