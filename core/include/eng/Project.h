#pragma once

#include "kernel/Project.h"
#include "kernelObj/ClassLevel.h"
#include "kernelObj/Container.h"

namespace eng {

class LoadInfo;

// The engine's project: the framework document with the load definitions
// of the project ("LoadInfos"), which the loads dialogs add and remove.
// Its element "eng_Project" holds the "clf_Project" element first.
class Project : public clf::Project
{
    CLF_OBJECT_CLASS(Project)

public:
    Project();
    explicit Project(clf::PrototypeTag tag);
    // The definitions go first: they unbind their loads.
    ~Project() override;

    static void declareAttributes() {}
    // True while a solve evolves the geometry; false for a project that is
    // no engine project.
    static bool isEvolving(const clf::Project* project);

    Container<LoadInfo>* loadInfos() const { return loadInfos_; }
    virtual bool isEvolving() const { return false; }

    QDomElement writeXml(QDomDocument& document, QDomElement element, bool useGivenElement) override;
    bool readXml(const QDomElement& element, bool reportUnrecognised) override;
    bool readAttributes() override;
    void applyPropertyOverrides() override;
    bool prepareWriteAll() override;
    void prepareReadAll() override;
    void initAfterReadAll() override;
    void finishAfterReadAll() override;

private:
    clf::ClassLevel level_{QStringLiteral("eng::Project")};
    Container<LoadInfo>* loadInfos_ = nullptr;
};

} // namespace eng
