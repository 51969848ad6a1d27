/*
 * Parses the command line into runner options and a list of shots, then runs each shot in turn and
 * prints one line per picture. The order of set-up matters: the bundle and output folder are
 * checked first, then the scratch home folder takes over HOME and the XDG folders, and only then
 * are the framework and the X connection started. The exit code is 0 when every shot succeeded or
 * after --targets; 1 for a missing bundle, an output or home folder that cannot be made, no
 * display, or any failed shot; and 2 for usage or shot-parsing errors.
 */
#include "EditorClickTable.h"
#include "EditorShot.h"
#include "EditorShotRunner.h"
#include "ScratchHome.h"
#include "X11Screen.h"

#include <iostream>

// Pictures of a plug-in's editor as a DAW shows it, read back from the X server.
namespace
{
    // Ends each line with std::endl, which flushes, so progress appears at once even when standard
    // output is a pipe.
    void print (const juce::String& line)
    {
        std::cout << line.toStdString() << std::endl;
    }

    int usage()
    {
        print ("usage: quillon-editorshot BUNDLE.vst3 OUTPUT_FOLDER [--shot SHOT]... [--strict] [--home FOLDER] [--targets]");
        print ("  SHOT: NAME,scale=S[,size=WxH][,steps=STEP+STEP...]  (default: the standard shots)");
        print ("  STEP: banks, midi, write, globals, section, left:X:Y, right:X:Y, drag:X1:Y1:X2:Y2, wait:MS (window coordinates)");
        print ("  --strict: input that lies outside the window or changes nothing fails the shot");
        print ("  --home: keep the plug-in's data files in FOLDER (default: a temporary folder)");
        print ("  --targets: print the named click targets at scales 1 and 1.5");
        return 2;
    }

    void printTargets()
    {
        for (const auto scale : { 1.0f, 1.5f })
            for (const auto& target : EditorClickTable::targetsAt (scale))
                print ("scale " + juce::String (scale) + " " + target.name + ": "
                       + (target.button == EditorClickTable::Button::left ? "left" : "right") + " click at "
                       + juce::String (target.position.x) + "," + juce::String (target.position.y) + " (" + target.what + ")");
    }
}

int main (int argc, char* argv[])
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    // --targets is honoured anywhere on the line and before any other check, so it needs no bundle
    // or output folder.
    if (args.contains ("--targets"))
    {
        printTargets();
        return 0;
    }

    // The first two arguments are always the bundle and the output folder; a flag in either place
    // is a usage error.
    if (args.size() < 2 || args[0].startsWith ("--") || args[1].startsWith ("--"))
        return usage();

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    EditorShotRunner::Options options;
    options.bundle = cwd.getChildFile (args[0]);
    options.outputFolder = cwd.getChildFile (args[1]);

    std::vector<EditorShot> shots;
    juce::File homeFolder;

    for (int i = 2; i < args.size(); ++i)
    {
        // Hands back the argument after a flag and moves i past it, or an empty string when the
        // flag is the last argument.
        const auto next = [&]() -> juce::String { return i + 1 < args.size() ? args[++i] : juce::String(); };

        if (args[i] == "--shot")
        {
            EditorShot shot;
            juce::String error;

            if (! EditorShot::parse (next(), shot, error))
            {
                std::cerr << "editorshot: " << error.toStdString() << '\n';
                return 2;
            }

            shots.push_back (shot);
        }
        else if (args[i] == "--strict")
        {
            options.strict = true;
        }
        else if (args[i] == "--home")
        {
            homeFolder = cwd.getChildFile (next());
        }
        else
        {
            // An unknown flag or a stray third positional argument ends the run with the usage
            // text.
            return usage();
        }
    }

    // The standard shots run only when no --shot was given; a single --shot replaces all of them.
    if (shots.empty())
        shots = EditorShot::standardShots();

    if (! options.bundle.exists())
    {
        std::cerr << "editorshot: no bundle at " << options.bundle.getFullPathName().toStdString() << '\n';
        return 1;
    }

    // An output folder that already exists is used as it is.
    if (! options.outputFolder.createDirectory())
    {
        std::cerr << "editorshot: cannot create " << options.outputFolder.getFullPathName().toStdString() << '\n';
        return 1;
    }

    // Before the framework starts: the plug-in must never see the user's own files.
    ScratchHome home (homeFolder);

    if (! home.isValid())
    {
        std::cerr << "editorshot: cannot create the home folder " << home.getFolder().getFullPathName().toStdString() << '\n';
        return 1;
    }

    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    X11Screen screen;

    if (! screen.isOpen())
    {
        std::cerr << "editorshot: no X display (is DISPLAY set?)\n";
        return 1;
    }

    EditorShotRunner runner (screen, options);
    int failures = 0;

    // A failing shot is counted and the remaining shots still run.
    for (const auto& shot : shots)
    {
        const auto result = runner.run (shot);

        for (const auto& warning : result.warnings)
            print ("editorshot: " + shot.name + ": warning: " + warning);

        if (result.ok)
        {
            print (result.picture.getFullPathName() + " (" + juce::String (result.area.getWidth()) + "x"
                   + juce::String (result.area.getHeight()) + ", scale " + juce::String (shot.scale) + ")");
        }
        else
        {
            std::cerr << "editorshot: " << shot.name.toStdString() << ": " << result.error.toStdString() << '\n';
            ++failures;
        }
    }

    return failures == 0 ? 0 : 1;
}
