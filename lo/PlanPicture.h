#pragma once

#include <QString>

namespace lo {

class Scenario;

// The plan of a scenario's mechanism drawn without OpenGL, for reports of
// runs that have no 3D view: the current project's slab regions and the
// scenario's solids filled in their colours with white edges, then its shown
// vover lines in their colours, fitted with a margin on white.
class PlanPicture {
public:
    // False, with nothing written, when the scenario has no solid or line
    // to draw, the size is not positive or the file cannot be written.
    static bool save(Scenario& scenario, const QString& file, int width, int height);
};

} // namespace lo
