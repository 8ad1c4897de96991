/*
 * Checks the shared word constants twice: their source texts as they stand at program start, and
 * their texts after retranslation with a translator installed and again with it removed. One table
 * pairs the address of each word with its source text, and both tests walk it. The words are
 * globals that keep their text until retranslate runs, so the second test has to put the source
 * texts back before it ends.
 */
#include "clfbase/Words.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

#include <string>
#include <utility>
#include <vector>

namespace {

// Read during static initialisation of this unit, before main.
const std::string okAtStart = clf::words::OK.toStdString();

// Translates every text by wrapping it in brackets.
class BracketTranslator : public QTranslator {
public:
    // Qt takes a null string as "no translation here" and goes on to the next translator or the
    // source text, so only texts looked up in the QObject context get brackets.
    QString translate(const char* context, const char* sourceText, const char* = nullptr, int = -1) const override
    {
        if (QByteArray(context) != "QObject")
            return QString();
        return QStringLiteral("[%1]").arg(QString::fromUtf8(sourceText));
    }
    // A QTranslator with no file loaded reports itself empty, and installTranslator then returns
    // false. Without this override the assertion on installing would fail.
    bool isEmpty() const override { return false; }
};

// Holds addresses rather than copies, so a reader gets the current text of each word even after a
// retranslation. The second member stays the untranslated source text.
std::vector<std::pair<const clf::String*, const char*>> allWords()
{
    using namespace clf::words;
    return {
        {&Id, "ID"}, {&OK, "OK"}, {&OKMnemonic, "&OK"}, {&File, "File"}, {&FileMnemonic, "&File"}, {&Open, "Open"},
        {&OpenMnemonic, "&Open"}, {&Save, "Save"}, {&SaveMnemonic, "&Save"}, {&Cancel, "Cancel"},
        {&CancelMnemonic, "&Cancel"}, {&Close, "Close"}, {&CloseMnemonic, "&Close"}, {&Exit, "Exit"},
        {&ExitMnemonic, "E&xit"}, {&Discard, "Discard"}, {&Apply, "Apply"}, {&ApplyMnemonic, "&Apply"},
        {&Reset, "Reset"}, {&RestoreDefaults, "Restore defaults"}, {&Help, "Help"}, {&HelpMnemonic, "&Help"},
        {&Yes, "Yes"}, {&YesToAll, "Yes to all"}, {&No, "No"}, {&NoToAll, "No to all"}, {&Abort, "Abort"},
        {&Retry, "Retry"}, {&Ignore, "Ignore"}, {&Warning, "Warning"}, {&Error, "Error"}, {&Undo, "Undo"},
        {&UndoMnemonic, "&Undo"}, {&Redo, "Redo"}, {&RedoMnemonic, "&Redo"}, {&Height, "Height"},
        {&Width, "Width"}, {&Position, "Position"}, {&Name, "Name"}, {&Select, "Select"},
        {&SelectMnemonic, "&Select"}, {&Delete, "Delete"}, {&DeleteMnemonic, "&Delete"}, {&Edit, "Edit"},
        {&EditMnemonic, "&Edit"}, {&Copy, "Copy"}, {&CopyMnemonic, "&Copy"}, {&Paste, "Paste"},
        {&PasteMnemonic, "&Paste"}, {&Cut, "Cut"}, {&CutMnemonic, "&Cut"}, {&View, "View"},
        {&ViewMnemonic, "&View"}, {&Point, "Point"}, {&Materials, "Materials"}, {&Tools, "Tools"},
        {&ToolsMnemonic, "&Tools"}, {&X, "X"}, {&Y, "Y"}, {&Z, "Z"}, {&True, "true"}, {&False, "false"},
        {&FalseTrue, "false/true"}, {&Output, "Output"}, {&Solve, "Solve"}, {&Hide, "Hide"}, {&Show, "Show"},
        {&Value, "Value"}, {&Zoom, "Zoom"}, {&ZoomIn, "Zoom In"}, {&ZoomOut, "Zoom Out"},
        {&ZoomAll, "Zoom All"}, {&Import, "Import"}, {&ImportArrow, "Import->"}, {&Export, "Export"},
        {&ExportArrow, "<-Export"}, {&Degrees, "Degrees"}, {&Radians, "Radians"},
    };
}

TEST(Words, AllSeventyEightStartInTheSourceLanguage)
{
    // This copy was taken while globals were still being built, so it holds "OK" only if the word
    // was already usable by then, whatever the order in which the units were initialised.
    EXPECT_EQ(okAtStart, "OK");
    const auto words = allWords();
    // A word added to the table needs this count changed with it.
    ASSERT_EQ(words.size(), 78u);
    for (const auto& word : words)
        EXPECT_EQ(word.first->toStdString(), word.second);
}

TEST(Words, RetranslateFollowsTheTranslatorExceptId)
{
    int argc = 1;
    char name[] = "words";
    char* argv[] = {name, nullptr};
    // Translators are installed on the application object, so it must exist first. It keeps
    // references to argc and argv, which is why they are declared before it and outlive it.
    QCoreApplication application(argc, argv);
    BracketTranslator translator;
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));

    // Installing a translator does not alter the words by itself; they change only when
    // retranslate is called.
    EXPECT_EQ(clf::words::SaveMnemonic, "&Save");
    clf::words::retranslate();
    for (const auto& word : allWords()) {
        // Id is recognised by its address and keeps its text. The others are wrapped whole,
        // mnemonic mark included: "&Save" becomes "[&Save]".
        const std::string expected = word.first == &clf::words::Id ? "ID" : "[" + std::string(word.second) + "]";
        EXPECT_EQ(word.first->toStdString(), expected);
    }

    // The translator must go before the second retranslate, or the words would be looked up
    // through it again and keep their brackets for whatever runs later in this process.
    QCoreApplication::removeTranslator(&translator);
    clf::words::retranslate();
    EXPECT_EQ(clf::words::SaveMnemonic, "&Save");
    EXPECT_EQ(clf::words::Id, "ID");
}

} // namespace
