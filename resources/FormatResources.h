#pragma once

// Registers the ":format/" resources (the report logos); later calls do nothing.
void initFormatResources();
