#pragma once

#include "lo/Project.h"

namespace dlo {

// The project of the DLO layer: the layout-optimisation project with the
// solve type offered to the program as the internal "Change solve type".
// It writes nothing of its own; the options a user edits come from below.
class Project : public lo::Project {
    CLF_OBJECT_CLASS(Project)

public:
    explicit Project(int problemType);
    explicit Project(clf::PrototypeTag tag);
    ~Project() override;

    static void declareAttributes();

    QDomElement writeXml(QDomDocument& document, QDomElement element, bool useGivenElement) override;
    bool readXml(const QDomElement& element, bool reportUnrecognised) override;
    bool readAttributes() override;
    void applyPropertyOverrides() override;

private:
    clf::ClassLevel level_{QStringLiteral("dlo::Project")};
};

} // namespace dlo
