#pragma once

// Registers the ":icons/" resources (the definition icons' base and masks)
// and the ":draw/" icons of the draw actions;
// later calls do nothing.
void initIconResources();
