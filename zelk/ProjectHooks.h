#pragma once

#include <functional>

namespace clf {
class XmlIOConverter;
}

namespace zelk {

class Project;

// What the product project asks of the parts of the program that are built
// apart from it: the old-file converter and the main window. Each entry has a
// default for a process without them (no converter, no window), is never
// null, and names the operation that fills it. Tests set entries directly and
// put the defaults back with reset().
struct ProjectHooks {
    // A new zelk::XmlIOConverter with rule flags 0, owned by the project that
    // asked for it; null while no converter is installed (a file that needs
    // converting then fails to open with the reader's message).
    std::function<clf::XmlIOConverter*()> createConverter;
    // zelk::XmlIOConverter::setFlag.
    std::function<void(clf::XmlIOConverter*, int bit)> setConverterFlag;
    // Deletes a converter made by createConverter.
    std::function<void(clf::XmlIOConverter*)> deleteConverter;

    // clv::LoadsExplorer::readProject of the main window; nothing without one.
    std::function<void(Project*)> reloadLoadsExplorer;
    // clv::Form::sliderValue, the deformation slider of the main window; 0
    // without one.
    std::function<int()> sliderValue;

    static ProjectHooks& instance();
    static void reset();
};

inline ProjectHooks& projectHooks()
{
    return ProjectHooks::instance();
}

} // namespace zelk
