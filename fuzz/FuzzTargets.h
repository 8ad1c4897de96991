#pragma once

// The inputs the fuzz targets take, as plain functions: the libFuzzer mains
// of this folder call them, and the suite replays fuzz/regressions/ and the
// seeds through them in an ordinary build. Each answers normally for any
// input; a fault found is a crash, a sanitizer report or an abort() where a
// result breaks the rule it checks.
#include <QString>

#include <cstddef>
#include <cstdint>

namespace fuzz {

// Makes the headless application once (settings and files in a temporary
// folder), with every layer's classes registered and the product's project.
void setUp();

// The bytes as a project file (plain, or compressed when they are): opened
// in a fresh product project; when it opens, the model checks of a solve run
// on it (no solve), then it is saved plain and compressed, each reopened and
// saved again, and the second save must equal the first.
void readProject(const uint8_t* data, size_t size);

// The bytes as a structural definitions' CSV file, read into a fresh
// product project, then the project's export read again: each count
// answered must be the definitions the project gained.
void readDefinitions(const uint8_t* data, size_t size);

// The bytes as a partial-safety-factor sets' CSV file, read against a fresh
// product project's sets; the sets read, written alone and read again, come
// back under the same names.
void readPartialFactors(const uint8_t* data, size_t size);

// The bytes as an XML outline, imported into a fresh product project: an
// import that answers false leaves the project empty; one that answers
// true leaves zones whose points are finite.
void readOutline(const uint8_t* data, size_t size);

// The bytes as input of -u; what uncompresses must compress and uncompress
// back to itself.
void uncompress(const uint8_t* data, size_t size);

// The bytes as input of -c, then -u: the pair gives the bytes back.
void compressPair(const uint8_t* data, size_t size);

// The folder of fuzz/ in the sources, for the replaying test.
QString sourceFolder();

} // namespace fuzz
