#pragma once

// Registers the ":icons/" resources (the definition icons' base and masks,
// the island warning's picture)
// and the ":draw/" icons of the draw actions;
// later calls do nothing.
void initIconResources();
