#pragma once

#include "clfbase/String.h"

// Some platform headers define True and False as macros.
#pragma push_macro("True")
#pragma push_macro("False")
#undef True
#undef False

namespace clf {
namespace words {

// The standard translated texts of menus, buttons and dialogs. They exist
// before the first unit that includes this header is initialised, so other
// static objects may use them; they start in the source language.
extern String& Id; // "ID"
extern String& OK; // "OK"
extern String& OKMnemonic; // "&OK"
extern String& File; // "File"
extern String& FileMnemonic; // "&File"
extern String& Open; // "Open"
extern String& OpenMnemonic; // "&Open"
extern String& Save; // "Save"
extern String& SaveMnemonic; // "&Save"
extern String& Cancel; // "Cancel"
extern String& CancelMnemonic; // "&Cancel"
extern String& Close; // "Close"
extern String& CloseMnemonic; // "&Close"
extern String& Exit; // "Exit"
extern String& ExitMnemonic; // "E&xit"
extern String& Discard; // "Discard"
extern String& Apply; // "Apply"
extern String& ApplyMnemonic; // "&Apply"
extern String& Reset; // "Reset"
extern String& RestoreDefaults; // "Restore defaults"
extern String& Help; // "Help"
extern String& HelpMnemonic; // "&Help"
extern String& Yes; // "Yes"
extern String& YesToAll; // "Yes to all"
extern String& No; // "No"
extern String& NoToAll; // "No to all"
extern String& Abort; // "Abort"
extern String& Retry; // "Retry"
extern String& Ignore; // "Ignore"
extern String& Warning; // "Warning"
extern String& Error; // "Error"
extern String& Undo; // "Undo"
extern String& UndoMnemonic; // "&Undo"
extern String& Redo; // "Redo"
extern String& RedoMnemonic; // "&Redo"
extern String& Height; // "Height"
extern String& Width; // "Width"
extern String& Position; // "Position"
extern String& Name; // "Name"
extern String& Select; // "Select"
extern String& SelectMnemonic; // "&Select"
extern String& Delete; // "Delete"
extern String& DeleteMnemonic; // "&Delete"
extern String& Edit; // "Edit"
extern String& EditMnemonic; // "&Edit"
extern String& Copy; // "Copy"
extern String& CopyMnemonic; // "&Copy"
extern String& Paste; // "Paste"
extern String& PasteMnemonic; // "&Paste"
extern String& Cut; // "Cut"
extern String& CutMnemonic; // "&Cut"
extern String& View; // "View"
extern String& ViewMnemonic; // "&View"
extern String& Point; // "Point"
extern String& Materials; // "Materials"
extern String& Tools; // "Tools"
extern String& ToolsMnemonic; // "&Tools"
extern String& X; // "X"
extern String& Y; // "Y"
extern String& Z; // "Z"
extern String& True; // "true"
extern String& False; // "false"
extern String& FalseTrue; // "false/true"
extern String& Output; // "Output"
extern String& Solve; // "Solve"
extern String& Hide; // "Hide"
extern String& Show; // "Show"
extern String& Value; // "Value"
extern String& Zoom; // "Zoom"
extern String& ZoomIn; // "Zoom In"
extern String& ZoomOut; // "Zoom Out"
extern String& ZoomAll; // "Zoom All"
extern String& Import; // "Import"
extern String& ImportArrow; // "Import->"
extern String& Export; // "Export"
extern String& ExportArrow; // "<-Export"
extern String& Degrees; // "Degrees"
extern String& Radians; // "Radians"

// Translates every standard text again after a translator was installed;
// Id keeps the text it received at start-up.
void retranslate();

// Creates the texts before the first unit that includes this header is
// initialised and destroys them after the last one.
class Initialiser {
public:
    Initialiser();
    ~Initialiser();
    Initialiser(const Initialiser&) = delete;
    Initialiser& operator=(const Initialiser&) = delete;
};

static const Initialiser initialiser;

} // namespace words
} // namespace clf

#pragma pop_macro("False")
#pragma pop_macro("True")
