#pragma once

// The program's own window, as main.cpp started it on a copy of the sample
// slab. Without an OpenGL context the window has no 3D view and the test
// skips, saying why.
//
// A fixture adding its own SetUp calls this one first and stops when it
// skipped or failed:
//     ProductWindowFixture::SetUp();
//     if (IsSkipped() || HasFatalFailure())
//         return;
#include "clv/GuiFixture.h"

#include "clv/explorer/ProjectExplorer.h"
#include "clv/viewer/Viewer.h"
#include "kernel/Application.h"
#include "zelk/gui/Form.h"

#include <gtest/gtest.h>

namespace zelkwindow {
extern QString sampleCopy;
} // namespace zelkwindow

// An explorer dock's tree, a protected part: named through a class derived
// from the explorer, as the access rules allow, and called on the dock as it
// is, never cast to a class it is not.
struct ExplorerTree : clv::ProjectExplorer {
    static clv::TreeView* of(const clv::ProjectExplorer* dock) { return (dock->*&ExplorerTree::treeView)(); }
};

class ProductWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        application = clf::Application::instance();
        form = dynamic_cast<zelk::Form*>(application->form());
        ASSERT_NE(form, nullptr) << "the program's window is the product form";
        viewer = form->viewer();
        if (!viewer)
            GTEST_SKIP() << "No OpenGL context here (run under xvfb-run): the window makes no 3D view.";
    }

    // The sample copy opened in the window, answering "No" when asked to
    // save the project open before.
    bool openSample()
    {
        ModalAnswer noSave(QStringLiteral("No"));
        return form->openProject(zelkwindow::sampleCopy) && application->currentProject();
    }

    clf::Application* application = nullptr;
    zelk::Form* form = nullptr;
    clv::Viewer* viewer = nullptr;
};
