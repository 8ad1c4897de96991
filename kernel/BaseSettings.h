#pragma once

namespace clf {

// Root of the settings classes. Each layer registers its one settings object
// under its name; the application's layer name picks the one in use.
class BaseSettings {
public:
    virtual ~BaseSettings();

    static void registerLevel(const char* name, BaseSettings* object);
    // The first object registered under the name (case-sensitive), or null.
    static BaseSettings* find(const char* name);
    // The object registered under Settings::level, remembered from the first
    // call that finds one.
    static BaseSettings* instance();
};

} // namespace clf
