/*
 * Keeps the shared interface texts in static raw storage and controls by hand when they are built,
 * translated and destroyed. Each public reference is bound to a fixed slot, and the slot number is
 * also the position of its source text in the table. Every unit that includes the header owns one
 * Initialiser; the first one constructed builds all the texts and the last one destroyed tears
 * them down. Between those two moments retranslate() may assign new translations in place.
 */
#include "clfbase/Words.h"

#include <QObject>

#include <new>

namespace clf {
namespace words {

namespace {

// In re-translation order; Id first.
constexpr const char* sourceTexts[] = {
    "ID",
    "OK",
    "&OK",
    "File",
    "&File",
    "Open",
    "&Open",
    "Save",
    "&Save",
    "Cancel",
    "&Cancel",
    "Close",
    "&Close",
    "Exit",
    "E&xit",
    "Discard",
    "Apply",
    "&Apply",
    "Reset",
    "Restore defaults",
    "Help",
    "&Help",
    "Yes",
    "Yes to all",
    "No",
    "No to all",
    "Abort",
    "Retry",
    "Ignore",
    "Warning",
    "Error",
    "Undo",
    "&Undo",
    "Redo",
    "&Redo",
    "Height",
    "Width",
    "Position",
    "Name",
    "Select",
    "&Select",
    "Delete",
    "&Delete",
    "Edit",
    "&Edit",
    "Copy",
    "&Copy",
    "Paste",
    "&Paste",
    "Cut",
    "&Cut",
    "View",
    "&View",
    "Point",
    "Materials",
    "Tools",
    "&Tools",
    "X",
    "Y",
    "Z",
    "true",
    "false",
    "false/true",
    "Output",
    "Solve",
    "Hide",
    "Show",
    "Value",
    "Zoom",
    "Zoom In",
    "Zoom Out",
    "Zoom All",
    "Import",
    "Import->",
    "Export",
    "<-Export",
    "Degrees",
    "Radians",
};
// Derived from the table, so the storage and the loops grow with it. The slot numbers of the
// references below are written by hand and do not: there are 78 texts now, slots 0 to 77.
constexpr int wordCount = sizeof(sourceTexts) / sizeof(sourceTexts[0]);

// Storage that is ready before any dynamic initialisation, so the references
// below are bound at compile time and the texts are built on first demand.
union Slot {
    // Activates the char member, so no String constructor runs here and the whole array can be
    // constant-initialised. Without a constructor of its own the union would have none, as String
    // is not trivial.
    constexpr Slot()
        : unused()
    {
    }
    // Must exist because of the String member, and stays empty because a union cannot know which
    // member is alive. The last Initialiser destroys the texts instead.
    ~Slot() {}
    char unused;
    String text;
};

Slot storage[wordCount];
// Number of living Initialiser objects. It is zero before any dynamic initialisation, so the first
// constructor to run can rely on it whichever unit it belongs to.
int initialiserCount = 0;

} // namespace

// The index must match the position in sourceTexts: FalseTrue uses slot 62, where the table holds
// "false/true". A text inserted in the middle shifts all the later ones, so every following index
// has to move with it.
String& Id = storage[0].text;
String& OK = storage[1].text;
String& OKMnemonic = storage[2].text;
String& File = storage[3].text;
String& FileMnemonic = storage[4].text;
String& Open = storage[5].text;
String& OpenMnemonic = storage[6].text;
String& Save = storage[7].text;
String& SaveMnemonic = storage[8].text;
String& Cancel = storage[9].text;
String& CancelMnemonic = storage[10].text;
String& Close = storage[11].text;
String& CloseMnemonic = storage[12].text;
String& Exit = storage[13].text;
String& ExitMnemonic = storage[14].text;
String& Discard = storage[15].text;
String& Apply = storage[16].text;
String& ApplyMnemonic = storage[17].text;
String& Reset = storage[18].text;
String& RestoreDefaults = storage[19].text;
String& Help = storage[20].text;
String& HelpMnemonic = storage[21].text;
String& Yes = storage[22].text;
String& YesToAll = storage[23].text;
String& No = storage[24].text;
String& NoToAll = storage[25].text;
String& Abort = storage[26].text;
String& Retry = storage[27].text;
String& Ignore = storage[28].text;
String& Warning = storage[29].text;
String& Error = storage[30].text;
String& Undo = storage[31].text;
String& UndoMnemonic = storage[32].text;
String& Redo = storage[33].text;
String& RedoMnemonic = storage[34].text;
String& Height = storage[35].text;
String& Width = storage[36].text;
String& Position = storage[37].text;
String& Name = storage[38].text;
String& Select = storage[39].text;
String& SelectMnemonic = storage[40].text;
String& Delete = storage[41].text;
String& DeleteMnemonic = storage[42].text;
String& Edit = storage[43].text;
String& EditMnemonic = storage[44].text;
String& Copy = storage[45].text;
String& CopyMnemonic = storage[46].text;
String& Paste = storage[47].text;
String& PasteMnemonic = storage[48].text;
String& Cut = storage[49].text;
String& CutMnemonic = storage[50].text;
String& View = storage[51].text;
String& ViewMnemonic = storage[52].text;
String& Point = storage[53].text;
String& Materials = storage[54].text;
String& Tools = storage[55].text;
String& ToolsMnemonic = storage[56].text;
String& X = storage[57].text;
String& Y = storage[58].text;
String& Z = storage[59].text;
String& True = storage[60].text;
String& False = storage[61].text;
String& FalseTrue = storage[62].text;
String& Output = storage[63].text;
String& Solve = storage[64].text;
String& Hide = storage[65].text;
String& Show = storage[66].text;
String& Value = storage[67].text;
String& Zoom = storage[68].text;
String& ZoomIn = storage[69].text;
String& ZoomOut = storage[70].text;
String& ZoomAll = storage[71].text;
String& Import = storage[72].text;
String& ImportArrow = storage[73].text;
String& Export = storage[74].text;
String& ExportArrow = storage[75].text;
String& Degrees = storage[76].text;
String& Radians = storage[77].text;

Initialiser::Initialiser()
{
    // Only the step from 0 to 1 builds the texts. Placement new starts the lifetime of each String
    // in its slot; later Initialisers merely count.
    if (initialiserCount++ == 0) {
        // Before any translator is installed this gives the source text.
        for (int i = 0; i < wordCount; ++i)
            new (&storage[i].text) String(QObject::tr(sourceTexts[i]));
    }
}

Initialiser::~Initialiser()
{
    // Static objects are destroyed in reverse order of construction, so the count reaches 0 only
    // after the units that were initialised later have finished with the texts.
    if (--initialiserCount == 0) {
        for (int i = 0; i < wordCount; ++i)
            storage[i].text.~String();
    }
}

// Assigns to living Strings, so it needs at least one Initialiser to exist. The references stay
// valid, but a copy taken earlier keeps its old text. Lookup uses the QObject translation context.
void retranslate()
{
    // Starts at 1 to pass over Id in slot 0.
    for (int i = 1; i < wordCount; ++i)
        storage[i].text = String(QObject::tr(sourceTexts[i]));
}

} // namespace words
} // namespace clf
