#pragma once

namespace eng {

// One structural definition per zone: the product switches it on at start-up,
// and the material dialog then lets only one definition be checked at a time.
// Off in every other application.
inline bool singleDefinitionMode = false;

} // namespace eng
