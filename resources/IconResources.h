#pragma once

// Registers the ":icons/" resources (the definition icons' base and masks);
// later calls do nothing.
void initIconResources();
