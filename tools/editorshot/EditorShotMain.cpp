#include "HostedEditorWindow.h"
#include "HostedPlugin.h"

#include <cstdlib>
#include <iostream>

// Writes pictures of the editor as a user sees it in a DAW, at panel scales 1 and
// 1.5, and once each with the bank browser, the MIDI set-up and an enlarged section.
namespace
{
    // Top-bar function buttons, in editor coordinates: the bar starts at x 267 and
    // each button is 46 wide, 16 high at y 3.
    constexpr juce::Point<int> banksButton { 267 + 23, 11 };
    constexpr juce::Point<int> midiButton { 267 + 46 * 3 + 23, 11 };
    constexpr juce::Point<int> oscillatorSection { 300, 250 };
    // The set-up covers the window; its OK button closes it.
    constexpr juce::Point<int> midiSetupOk { 690 + 37, 240 + 9 };

    bool writePng (const juce::Image& image, const juce::File& file)
    {
        if (! image.isValid())
        {
            std::cerr << "editorshot: nothing to write for " << file.getFullPathName() << '\n';
            return false;
        }

        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        const auto ok = out.openedOk() && png.writeImageToStream (image, out);
        std::cout << file.getFullPathName() << ' ' << image.getWidth() << 'x' << image.getHeight() << '\n';
        return ok;
    }

    void putValue (juce::MemoryBlock& block, size_t position, int value)
    {
        static_cast<uint8_t*> (block.getData())[position] = (uint8_t) (value / 256);
        static_cast<uint8_t*> (block.getData())[position + 1] = (uint8_t) (value % 256);
    }

    // The window layout file the editor reads at opening: window size and panel scale.
    void writeLayout (const juce::File& home, int width, int height, float panelScale)
    {
        juce::MemoryBlock block (100, true);
        putValue (block, 4, width);
        putValue (block, 6, height);
        putValue (block, 24, (int) (panelScale * 1000.0f));
        putValue (block, 26, 1000);

        const auto file = home.getChildFile (".config/PlugSettings/pro12ltwh.dat");
        file.getParentDirectory().createDirectory();
        file.replaceWithData (block.getData(), block.getSize());
    }

    std::unique_ptr<HostedPlugin> load()
    {
        juce::String error;
        auto plugin = HostedPlugin::load (juce::File (QUILLON_BUNDLE_PATH), error);

        if (plugin == nullptr)
            std::cerr << "editorshot: cannot load the bundle: " << error << '\n';

        return plugin;
    }
}

int main (int argc, char* argv[])
{
    if (argc < 2)
    {
        std::cerr << "usage: quillon_editorshot OUTPUT_FOLDER\n";
        return 2;
    }

    // A fresh HOME: the plug-in keeps its files below it.
    const auto home = juce::File::createTempFile ("quillon-editorshot");
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    folder.createDirectory();

    int failures = 0;
    {
        juce::ScopedJuceInitialiser_GUI juceInitialiser;

        if (! HostedEditorWindow::isDisplayAvailable())
        {
            std::cerr << "editorshot: no display\n";
            return 1;
        }

        {
            writeLayout (home, 1200, 730 + 172, 1.0f);
            auto plugin = load();

            if (plugin == nullptr)
                return 1;

            HostedEditorWindow window (plugin->getInstance());
            HostedEditorWindow::pump (600);
            failures += writePng (window.grab(), folder.getChildFile ("editor-1.png")) ? 0 : 1;

            window.click (banksButton);
            HostedEditorWindow::pump (500);
            failures += writePng (window.grab(), folder.getChildFile ("editor-banks.png")) ? 0 : 1;
            window.click (banksButton);
            HostedEditorWindow::pump (300);

            window.click (midiButton);
            HostedEditorWindow::pump (500);
            failures += writePng (window.grab(), folder.getChildFile ("editor-midi.png")) ? 0 : 1;
            window.click (midiSetupOk);
            HostedEditorWindow::pump (300);

            window.click (oscillatorSection, true);
            HostedEditorWindow::pump (900);
            failures += writePng (window.grab(), folder.getChildFile ("editor-section.png")) ? 0 : 1;
        }

        {
            writeLayout (home, 1900, 1030 + 172, 1.5f);
            auto plugin = load();

            if (plugin == nullptr)
                return 1;

            HostedEditorWindow window (plugin->getInstance());
            HostedEditorWindow::pump (600);
            failures += writePng (window.grab(), folder.getChildFile ("editor-1.5.png")) ? 0 : 1;
        }
    }

    home.deleteRecursively();
    return failures == 0 ? 0 : 1;
}
