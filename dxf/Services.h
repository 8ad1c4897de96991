#pragma once

namespace dxf {

// Fills the project document's DXF entries (reading and the R2000 export);
// called once by the start-up, beside the layers' register functions.
void installDxfServices();

} // namespace dxf
