#pragma once

namespace clf {

// Connects the application services that the object kernel and the project
// document reach through hooks: the unit system preference and the
// test-information record of every project.
void installFrameworkServices();

} // namespace clf
