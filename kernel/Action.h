#pragma once

#include "clfbase/String.h"
#include "clfbase/VariantsList.h"

namespace clf {

class Object;

// An undo record. Made done; each toggle undoes or redoes it.
class Action {
public:
    // With an object, the record keeps the object's values and key and is
    // pushed onto the undo stack at once; without one, the derived class
    // pushes when it is ready.
    explicit Action(Object* object);
    virtual ~Action();
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    // The undo text while done, else the redo text.
    virtual String tipText() const;
    virtual void setTipTexts(const String& undoText, const String& redoText);
    // Called once the record is on the stack; no record kind uses it yet.
    virtual void pushed() {}
    // Undoes when done, redoes when undone, then flips the done flag. False
    // when the record could not be replayed: the flag and the model stay as
    // they were.
    virtual bool toggle() = 0;

    bool isDone() const { return done_; }
    int objectKey() const { return objectKey_; }
    const VariantsList& objectValues() const { return objectValues_; }

protected:
    VariantsList objectValues_;
    int objectKey_ = 0;
    bool done_ = true;
    String undoText_;
    String redoText_;
};

} // namespace clf
