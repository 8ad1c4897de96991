#pragma once

#include "kernel/Project.h"
#include "kernelObj/ClassLevel.h"
#include "kernelObj/Container.h"

namespace eng {

class LoadInfo;
class PhysicalDefinition;

// The engine's project: the framework document with the default physical
// definitions ("defaultPhysicalDefinitions") and the load definitions of the
// project ("LoadInfos"), which it owns, and the per-kind zone counters that
// number the zones ("vertexCounter" …, written when not 0). Its element
// "eng_Project" holds the "clf_Project" element first.
class Project : public clf::Project
{
    CLF_OBJECT_CLASS(Project)

public:
    Project();
    explicit Project(clf::PrototypeTag tag);
    // The definitions go first: they unbind their loads.
    ~Project() override;

    static void declareAttributes();
    // True while a solve evolves the geometry; false for a project that is
    // no engine project.
    static bool isEvolving(const clf::Project* project);
    // The application's current project when it is an engine project.
    static Project* current();

    Container<LoadInfo>* loadInfos() const { return loadInfos_; }
    Container<PhysicalDefinition>* defaultPhysicalDefinitions() const { return defaultDefinitions_; }
    // Raise the kind's counter and answer it: the first zone of a kind is 1.
    unsigned int nextVertexNumber() { return ++vertexCounter_; }
    unsigned int nextBoundaryNumber() { return ++boundaryCounter_; }
    unsigned int nextSolidNumber() { return ++solidCounter_; }
    unsigned int vertexCounter() const { return vertexCounter_; }
    unsigned int boundaryCounter() const { return boundaryCounter_; }
    unsigned int solidCounter() const { return solidCounter_; }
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
    Container<PhysicalDefinition>* defaultDefinitions_ = nullptr;
    Container<LoadInfo>* loadInfos_ = nullptr;
    unsigned int vertexCounter_ = 0;
    unsigned int boundaryCounter_ = 0;
    unsigned int solidCounter_ = 0;
};

} // namespace eng
