/*
 * Passes on Project::current() to callers that need no full Project type.
 */
#include "lo/CurrentProject.h"

#include "lo/Project.h"

namespace lo {

Project* currentProject() { return Project::current(); }

} // namespace lo
