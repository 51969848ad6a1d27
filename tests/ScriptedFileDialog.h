#pragma once

#include "storage/FileDialog.h"

#include <functional>

/** Plays the user's part in the file dialogs for one test: answers with a file
    or a cancel, records every call, and can look at the world while the dialog
    is "open" (the always-on-top state of a window, say). */
struct ScriptedFileDialog : FileDialog
{
    ScriptedFileDialog() { FileDialog::setOverride (this); }
    ~ScriptedFileDialog() override { FileDialog::setOverride (nullptr); }

    bool browseForFileToOpen (const juce::String& title, const juce::String& patterns, juce::File& chosen) override
    {
        calls.add ("open|" + title + "|" + patterns);
        return answerWith (chosen);
    }

    bool browseForFileToSave (const juce::String& title, const juce::File& startFile,
                              const juce::String& patterns, juce::File& chosen) override
    {
        calls.add ("save|" + title + "|" + patterns);
        lastStartFile = startFile;
        return answerWith (chosen);
    }

    bool answerWith (juce::File& chosen)
    {
        if (whileOpen)
            whileOpen();

        chosen = answer;
        return ! cancel;
    }

    juce::File answer;
    bool cancel = false;
    juce::StringArray calls;
    juce::File lastStartFile;
    std::function<void()> whileOpen;
};
