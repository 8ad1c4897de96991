#pragma once

namespace lo {

class Project;

// The application's current project as a layout-optimisation project; null
// when there is none or it is of another kind.
Project* currentProject();

} // namespace lo
