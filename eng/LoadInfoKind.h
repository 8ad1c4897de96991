#pragma once

#include "eng/LoadInfo.h"

#include <atomic>

namespace eng {

// What every kind of load definition shares: its shape code, a new
// definition's value (Kind::roundedImperialValue, the SI value of a round
// imperial amount, while imperial units and rounded unit values are chosen),
// and the process-wide definition named "default", made on first use; it
// names definitions made without a name and never joins a project.
template <class Kind, int Shape>
class LoadInfoKind : public LoadInfo
{
public:
    // Made by class name with an empty name: the kind's type name.
    explicit LoadInfoKind(const QString& name = QString()) : LoadInfo(Shape, name)
    {
        takeNewValue(Kind::roundedImperialValue);
    }
    explicit LoadInfoKind(clf::PrototypeTag tag) : LoadInfo(tag, Shape) {}

    // A kind adds no attributes of its own.
    static void declareAttributes() {}
    static Kind* defaultInstance()
    {
        static Kind* instance = [] {
            // Keyless like a prototype, so it never belongs to a project.
            auto* made = new Kind(clf::PrototypeTag{});
            made->setName(QStringLiteral("default"));
            made->takeNewValue(Kind::roundedImperialValue);
            defaultMade() = true;
            return made;
        }();
        return instance;
    }
    static bool defaultInstanceMade() { return defaultMade(); }

private:
    static std::atomic<bool>& defaultMade()
    {
        static std::atomic<bool> made{false};
        return made;
    }
};

} // namespace eng
