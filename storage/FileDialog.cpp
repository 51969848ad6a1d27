/*
 * Supplies the native open and save dialogs behind the FileDialog interface, plus a process-wide
 * switch to a replacement dialog. getActive reads the atomic override on every call. A test can
 * therefore install a scripted dialog and later clear it with nullptr. The native dialog object is
 * built on first use.
 */
#include "storage/FileDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

namespace
{
    class NativeFileDialog final : public FileDialog
    {
    public:
        bool browseForFileToOpen (const juce::String& title, const juce::String& patterns, juce::File& chosen) override
        {
            juce::FileChooser chooser (title, juce::File(), patterns);

            // On cancel, chosen keeps whatever it held.
            if (! chooser.browseForFileToOpen())
                return false;

            chosen = chooser.getResult();
            return true;
        }

        bool browseForFileToSave (const juce::String& title, const juce::File& startFile,
                                  const juce::String& patterns, juce::File& chosen) override
        {
            juce::FileChooser chooser (title, startFile, patterns);

            // Passing true makes the chooser warn before an existing file is overwritten.
            if (! chooser.browseForFileToSave (true))
                return false;

            chosen = chooser.getResult();
            return true;
        }
    };

    std::atomic<FileDialog*> dialogOverride { nullptr };
}

FileDialog& FileDialog::getActive()
{
    if (auto* dialog = dialogOverride.load())
        return *dialog;

    // This function-local static is built on the first call and lives until the program exits.
    static NativeFileDialog native;
    return native;
}

void FileDialog::setOverride (FileDialog* dialog)
{
    // The caller keeps the object alive for as long as it stays set.
    dialogOverride = dialog;
}
