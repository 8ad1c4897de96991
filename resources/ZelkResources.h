#pragma once

// Registers the product's images under ":/images/resources/" (the wizard
// pages' slabs, the welcome header, two release examples and the splash);
// later calls do nothing.
void initZelkResources();
