/*
 * Checks how a model object drives its scene object through parent changes, showing, hiding,
 * selecting, updating and deleting. FakeScene records the calls it gets and counts how many
 * instances are alive; Drawn makes one on first request. The tests set the kernel hooks to play
 * the part of the application, act on the model object, then read the recorded state. A count of 0
 * at the end shows that no scene object was leaked.
 */
#include "KernelFixture.h"

#include "att/XmlAttrib.h"
#include "kernelObj/scene/Base.h"

#include <memory>

namespace {

// Records what the model asks of its scene object.
class FakeScene : public so::Base {
public:
    // The counter belongs to the test and must outlive the scene object, because the destructor
    // writes to it too.
    explicit FakeScene(int* alive)
        : alive_(alive)
    {
        ++*alive_;
    }
    ~FakeScene() override { --*alive_; }

    void update() override { ++updates; }
    void show() override { shown = true; }
    void hide() override { shown = false; }
    bool isShown() const override { return shown; }
    void highlight() override { highlighted = true; }
    void unhighlight() override { highlighted = false; }
    bool isSelected() const override { return highlighted; }
    void addChild(so::Base* other) override { children << other; }
    void detachFromParent() override { ++detached; }

    bool shown = false;
    bool highlighted = false;
    int updates = 0;
    int detached = 0;
    QList<so::Base*> children;

private:
    int* alive_;
};

// A node with a 3-D representation made on first request.
class Drawn : public kt::Node {
public:
    explicit Drawn(int* alive)
        : alive_(alive)
    {
    }
    so::Base* sceneObject() override
    {
        // Without this check each call would make a new scene object and the state recorded by the
        // old one would be out of reach.
        if (!hasSceneObject())
            setSceneObjectPointer(new FakeScene(alive_));
        return Object::sceneObject();
    }
    // The cast holds because sceneObject() above installs nothing but a FakeScene. Calling this
    // creates the scene object if there is none yet.
    FakeScene* scene() { return static_cast<FakeScene*>(sceneObject()); }

private:
    int* alive_;
};

} // namespace

TEST_F(KernelTest, ParentChangeShowsAndAttachesTheSceneObject)
{
    int alive = 0;
    struct Case {
        bool viewAll;
        bool shown;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewAll);
        clf::kernelHooks().viewAll = [&c] { return c.viewAll; };
        Drawn parent(&alive);
        auto* child = new Drawn(&alive);
        // Makes the parent's scene object first, so that the child has something to be attached
        // to.
        parent.scene();
        child->setParent(&parent);
        // Without "viewAll" a plain object makes no scene object on its own.
        EXPECT_EQ(child->hasSceneObject(), c.viewAll);
        // scene() would itself create the missing object, so the child is asked for it only in the
        // case where it must already exist.
        if (c.viewAll) {
            EXPECT_EQ(child->scene()->shown, c.shown);
            EXPECT_EQ(parent.scene()->children, QList<so::Base*>{child->scene()});
        }
        delete child;
    }
    EXPECT_EQ(alive, 0);
}

TEST_F(KernelTest, SceneObjectFollowsShowHideSelectAndDelete)
{
    int alive = 0;
    auto* object = new Drawn(&alive);
    QList<clf::Object*> selection;
    clf::KernelHooks& hooks = clf::kernelHooks();
    hooks.select = [&](clf::Object* o) {
        selection << o;
        return true;
    };
    hooks.deselect = [&](clf::Object* o) { return selection.removeOne(o); };

    // select() answers 0 on success, although the hook behind it answers true.
    EXPECT_EQ(object->select(), 0);
    EXPECT_TRUE(object->isSelected());
    // Hiding also takes the object out of the selection, through the deselect hook.
    object->hide();
    EXPECT_FALSE(object->isVisible());
    EXPECT_FALSE(object->scene()->shown);
    EXPECT_TRUE(selection.isEmpty());
    EXPECT_FALSE(object->isSelected());
    object->show();
    EXPECT_TRUE(object->scene()->shown);

    // "S" as read from a file: shown, then hidden.
    clf::XmlAttrib* shown = clf::Object::classXmlAttributes()->find(QStringLiteral("S"));
    shown->setXmlVal(object, clf::Variant(QStringLiteral("false")), false);
    EXPECT_FALSE(object->isVisualShown());
    shown->setXmlVal(object, clf::Variant(QStringLiteral("true")), false);
    EXPECT_TRUE(object->isVisualShown());

    // Hiding removed the object from the selection, so it is selected again to show that deletion
    // clears the selection too. The pointer must not be used after deleteObject().
    object->select();
    object->deleteObject();
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(selection.isEmpty());
}

TEST_F(KernelTest, ViewerUpdatesNeedAProjectThatAllowsThem)
{
    int alive = 0;
    // A plain object: updateViewer of the kernel, not the counting one of the tests.
    class Plain : public clf::Object {
    public:
        // The scene object is installed at once, since this class does not override sceneObject()
        // to make one on request.
        explicit Plain(int* alive) { setSceneObjectPointer(new FakeScene(alive)); }
        FakeScene* scene() { return static_cast<FakeScene*>(sceneObject()); }
    } object(&alive);

    clf::KernelHooks& hooks = clf::kernelHooks();
    bool allowed = false;
    bool initialising = false;
    hooks.hasCurrentProject = [] { return true; };
    // The hooks capture the flags by reference, so changing a flag below takes effect without
    // installing the hook again.
    hooks.projectViewerUpdatesEnabled = [&] { return allowed; };
    hooks.isInitialisingAfterRead = [&] { return initialising; };
    object.update();
    EXPECT_EQ(object.scene()->updates, 0);
    allowed = true;
    object.update();
    EXPECT_EQ(object.scene()->updates, 1);
    // From here on the count has to stay at 1: first initialising after a read, then a missing
    // application, is enough to hold an update back, although the project allows it.
    initialising = true;
    object.update();
    EXPECT_EQ(object.scene()->updates, 1);
    initialising = false;
    hooks.applicationExists = false;
    object.update();
    EXPECT_EQ(object.scene()->updates, 1);
}
