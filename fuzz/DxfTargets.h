#pragma once

// The DXF reader's fuzz input as a plain function, beside FuzzTargets.h:
// the libFuzzer main DxfReaderFuzzer.cpp calls it and the suite replays
// fuzz/regressions/dxf and fuzz/seeds/dxf through it.
#include <cstddef>
#include <cstdint>

namespace fuzz {

// The bytes as a DXF drawing read into the current project: a message or
// shapes, never a crash; every shape read has finite coordinates.
void readDxf(const uint8_t* data, size_t size);

} // namespace fuzz
