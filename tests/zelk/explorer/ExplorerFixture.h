#pragma once

// The product's window with a fresh copy of the sample slab open for each
// test, the kernel's message boxes recorded (not shown) unless a test asks
// for the real ones, and the slab's zone at hand.
#include "clv/GuiFixture.h"

#include "eng/PhysicalDefinition.h"
#include "kernel/ActionsStack.h"
#include "kernelObj/Container.h"
#include "kernelObj/KernelHooks.h"
#include "lo/PhysicalDefinition.h"
#include "zelk/Project.h"
#include "zelk/Zone.h"
#include "zelk/gui/Form.h"

#include <QApplication>

namespace zelkwindow {
extern QString sampleCopy;
} // namespace zelkwindow

class ExplorerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        application = clf::Application::instance();
        form = dynamic_cast<zelk::Form*>(application->form());
        ASSERT_NE(form, nullptr) << "the program's window is the product form";
        ASSERT_TRUE(form->openProject(zelkwindow::sampleCopy));
        QApplication::processEvents();
        project = dynamic_cast<zelk::Project*>(application->currentProject());
        ASSERT_NE(project, nullptr);
        for (int i = 0; i < project->parts()->count(); ++i)
            if (auto* zone = dynamic_cast<zelk::Zone*>(project->parts()->at(i)))
                if (zone->isSolid())
                    slab = zone;
        ASSERT_NE(slab, nullptr) << "the sample has its slab";
        keptBox = clf::kernelHooks().messageBox;
        recordMessages();
    }

    void TearDown() override
    {
        clf::kernelHooks().messageBox = keptBox;
        clv::FileDialog::setPlatform(clv::FileDialog::Platform());
        if (project)
            project->setModified(false);
    }

    void recordMessages()
    {
        clf::kernelHooks().messageBox = [this](int, const QString& text) {
            messages << text;
            return 0;
        };
    }
    // The application's boxes, shown and answered (see Answers).
    void showMessages() { clf::kernelHooks().messageBox = keptBox; }

    Container<eng::PhysicalDefinition>* definitions() const { return project->defaultPhysicalDefinitions(); }
    eng::PhysicalDefinition* named(const QString& name) const
    {
        for (int i = 0; i < definitions()->count(); ++i)
            if (definitions()->at(i)->name().toQString() == name)
                return definitions()->at(i);
        return nullptr;
    }
    QStringList names(const QList<clf::Object*>& objects) const
    {
        QStringList all;
        for (const clf::Object* object : objects)
            all << object->name().toQString();
        return all;
    }
    // An editable copy of the named default, under the name "Copy of …".
    eng::PhysicalDefinition* userCopyOf(const QString& name)
    {
        auto* source = dynamic_cast<lo::PhysicalDefinition*>(named(name));
        lo::PhysicalDefinition* copy = source ? source->duplicate() : nullptr;
        if (copy)
            project->addDefaultPhysicalDefinition(copy);
        return copy;
    }
    static int undoCount() { return clf::ActionsStack::instance() ? clf::ActionsStack::instance()->count() : 0; }

    clf::Application* application = nullptr;
    zelk::Form* form = nullptr;
    zelk::Project* project = nullptr;
    zelk::Zone* slab = nullptr;
    QStringList messages;
    std::function<int(int, const QString&)> keptBox;
};

// Answers the application's message boxes in turn with the buttons given.
class Answers : public MessageBoxes {
public:
    explicit Answers(QStringList buttons)
        : MessageBoxes(std::move(buttons), QStringLiteral("zelk_explorer_box"))
    {
    }
};
