/*
 * Keeps a process-wide list of named settings objects, filled by registerLevel() and searched in
 * order of registration by find().
 */
#include "kernel/BaseSettings.h"

#include "kernel/Settings.h"

#include <cstring>
#include <utility>
#include <vector>

namespace clf {

namespace {

std::vector<std::pair<const char*, BaseSettings*>>& registry()
{
    // Built at the first call, so static objects of other source files can register before this
    // file's own variables are initialised.
    static std::vector<std::pair<const char*, BaseSettings*>> levels;
    return levels;
}

BaseSettings* remembered = nullptr;

} // namespace

BaseSettings::~BaseSettings() = default;

void BaseSettings::registerLevel(const char* name, BaseSettings* object)
{
    registry().emplace_back(name, object);
}

BaseSettings* BaseSettings::find(const char* name)
{
    if (!name)
        return nullptr;
    for (const auto& level : registry())
        if (std::strcmp(level.first, name) == 0)
            return level.second;
    return nullptr;
}

BaseSettings* BaseSettings::instance()
{
    if (!remembered)
        remembered = find(Settings::level);
    return remembered;
}

} // namespace clf
