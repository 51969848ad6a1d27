/*
 * Checks the helpers the screenshot tests lean on, then the built plug-in's editor itself. The
 * first five tests need no display: PictureContent judges flat and drawn images and compares
 * pixels on images drawn in memory, EditorShot parses shot descriptions, EditorClickTable maps
 * named targets to points per scale, and EditorLayoutSeed writes its layout file under a scratch
 * HOME. The last two need an X display: one runs a shot through EditorShotRunner and inspects the
 * saved picture, the other plays a drag through XTest and checks that the host window follows the
 * plug-in's resize.
 */
#include "EditorClickTable.h"
#include "EditorLayoutSeed.h"
#include "EditorShot.h"
#include "EditorShotRunner.h"
#include "HostedEditorWindow.h"
#include "HostedPlugin.h"
#include "PictureContent.h"
#include "ScratchHome.h"
#include "X11Screen.h"

#include <gtest/gtest.h>

// The picture tool: pixels of the built plug-in's editor read back from the X
// server, the input it plays, and the files it seeds.
namespace
{
    // Returns an opaque RGB image filled with black; every in-memory case draws onto it, and it is
    // the reference in the equality checks.
    juce::Image blackImage (int width, int height)
    {
        juce::Image image (juce::Image::RGB, width, height, true);
        juce::Graphics (image).fillAll (juce::Colours::black);
        return image;
    }

    // Counts the pixels in area that differ exactly from colour, with right and bottom edges
    // exclusive; area is taken to lie inside the image. For a 22 × 22 area the count runs from 0
    // to 484.
    int pixelsUnlike (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
    {
        int count = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += image.getPixelAt (x, y) != colour ? 1 : 0;

        return count;
    }
}

TEST (PictureContent, TellsAFlatCaptureFromADrawnOne)
{
    struct Case
    {
        const char* what;
        std::function<void (juce::Graphics&)> draw;
        bool uniform;
    };

    // The first three cases only sprinkle or tint a 300 × 200 black image (ten pixels of 60000, or
    // a near-black fill) and must still count as uniform. The last three draw real shapes; the
    // corner case's line for i = 2 runs from (288, 199) to (299, 188), like a resize grip.
    const std::vector<Case> cases {
        { "black", [] (juce::Graphics&) {}, true },
        { "ten stray pixels", [] (juce::Graphics& g) { g.setColour (juce::Colours::white); for (int i = 0; i < 10; ++i) g.fillRect (i * 7, 3, 1, 1); }, true },
        { "a grey that is almost black", [] (juce::Graphics& g) { g.fillAll (juce::Colour (0xff050505)); }, true },
        { "one drawn line", [] (juce::Graphics& g) { g.setColour (juce::Colours::lightgrey); g.fillRect (10, 20, 40, 1); }, false },
        { "a resize corner", [] (juce::Graphics& g) { g.setColour (juce::Colours::grey); for (int i = 0; i < 3; ++i) g.drawLine (300.0f - 6 * (float) i, 199.0f, 299.0f, 200.0f - 6 * (float) i); }, false },
        { "half white", [] (juce::Graphics& g) { g.setColour (juce::Colours::white); g.fillRect (0, 0, 150, 200); }, false },
    };

    for (const auto& c : cases)
    {
        // A fresh image for each case, so one case's drawing cannot carry into the next.
        auto image = blackImage (300, 200);
        {
            // The Graphics context lives in its own block, so it is gone before the image is
            // judged.
            juce::Graphics g (image);
            c.draw (g);
        }
        EXPECT_EQ (PictureContent::isNearlyUniform (image), c.uniform) << c.what;
    }

    // A null image counts as uniform, so an empty capture is never taken for a drawn editor.
    EXPECT_TRUE (PictureContent::isNearlyUniform (juce::Image())) << "no picture at all";
    // summarise reports the dominant colour; an all-black image must give black.
    EXPECT_EQ (PictureContent::summarise (blackImage (30, 20)).dominant, juce::Colours::black);
}

TEST (PictureContent, SamePixelsNeedSameSizeAndContent)
{
    auto a = blackImage (40, 30);
    auto b = blackImage (40, 30);
    EXPECT_TRUE (PictureContent::haveSamePixels (a, b));

    // One changed corner pixel at (39, 29), an image one row taller, or a null image each break
    // equality: both size and every pixel must match.
    b.setPixelAt (39, 29, juce::Colours::red);
    EXPECT_FALSE (PictureContent::haveSamePixels (a, b));
    EXPECT_FALSE (PictureContent::haveSamePixels (a, blackImage (40, 31)));
    EXPECT_FALSE (PictureContent::haveSamePixels (a, juce::Image()));
}

TEST (EditorShot, ParsesShotsAndRefusesBadOnes)
{
    EditorShot shot;
    juce::String error;

    // A name, then comma-separated key=value fields; steps are joined by '+', each either a named
    // target or a kind with colon-separated numbers. 'banks' resolves through the click table to a
    // left press at (290, 11), and 'right:10:20' to button 3 at (10, 20).
    ASSERT_TRUE (EditorShot::parse ("big,scale=1.5,size=2000x1100,steps=banks+wait:300+right:10:20+drag:1:2:30:40", shot, error)) << error;
    EXPECT_EQ (shot.name, "big");
    EXPECT_FLOAT_EQ (shot.scale, 1.5f);
    EXPECT_EQ (shot.windowSize, juce::Point<int> (2000, 1100));
    ASSERT_EQ (shot.steps.size(), 4u);
    EXPECT_EQ (shot.steps[0].kind, EditorShot::Step::Kind::press);
    EXPECT_EQ (shot.steps[0].button, 1);
    EXPECT_EQ (shot.steps[0].from, juce::Point<int> (290, 11));
    EXPECT_EQ (shot.steps[1].kind, EditorShot::Step::Kind::wait);
    EXPECT_EQ (shot.steps[1].milliseconds, 300);
    EXPECT_EQ (shot.steps[2].button, 3);
    EXPECT_EQ (shot.steps[2].from, juce::Point<int> (10, 20));
    EXPECT_EQ (shot.steps[3].kind, EditorShot::Step::Kind::drag);
    EXPECT_EQ (shot.steps[3].to, juce::Point<int> (30, 40));

    // A named step follows the scale, wherever the scale is written.
    ASSERT_TRUE (EditorShot::parse ("s,steps=section,scale=1.5", shot, error)) << error;
    // (1615, 66) is the click table's 'section' point at scale 1.5, so a scale written after the
    // steps still reaches the named step.
    EXPECT_EQ (shot.steps[0].from, juce::Point<int> (1615, 66));
    // 1800 × 1202 is EditorLayoutSeed::defaultWindowSize (1.5), as the layout test below derives.
    EXPECT_EQ (shot.windowSize, juce::Point<int> (1800, 1202)) << "the default size shows panel and keyboard";

    // Refused: an empty or missing name, names that leave the output folder or start with a dot,
    // scales out of range or not numbers, sizes too small, too large or missing a height, unknown
    // step kinds, steps with too few or negative numbers, an overlong wait and an unknown key.
    for (const auto* bad : { "", ",scale=1", "../escape,scale=1", "a/b,scale=1", ".hidden,scale=1", "x,scale=2", "x,scale=0.05",
                             "x,scale=-1", "x,scale=abc", "x,size=50x600", "x,size=1200", "x,size=5000x600", "x,steps=jump",
                             "x,steps=left:1", "x,steps=left:-1:2", "x,steps=wait:999999", "x,colour=red" })
        EXPECT_FALSE (EditorShot::parse (bad, shot, error)) << bad;

    const auto standard = EditorShot::standardShots();
    // Nine standard shots, the first at scale 1 and the second at 1.5.
    ASSERT_EQ (standard.size(), 9u);
    EXPECT_EQ (standard[0].name, "editor-scale1");
    EXPECT_EQ (standard[1].name, "editor-scale1.5");
    EXPECT_FLOAT_EQ (standard[1].scale, 1.5f);
}

TEST (EditorClickTable, TargetsLieOnTheTopBarButtonsAndTheCharacterFrame)
{
    // Function buttons: bar at x 267, button i at 46 × i, 46 × 16 from y 3.
    // CHARACTER frame: x 954, 246 wide, title bar 16 high, under the 54-pixel bar.
    struct Row
    {
        const char* name;
        float scale;
        int button, x, y;
    };

    // Top-bar points do not move with the scale: 'banks' is 267 + 23 = 290, 'write' is 267 + 6 ×
    // 46 + 23 = 566. 'section' scales x as a whole and adds the scaled half title bar below the
    // fixed 54-pixel bar: at 1.5, 1077 × 1.5 rounds down to 1615 and 54 + 8 × 1.5 = 66.
    const Row rows[] {
        { "banks", 1.0f, 1, 290, 11 },
        { "banks", 1.5f, 1, 290, 11 },
        { "midi", 1.0f, 1, 428, 11 },
        { "midi", 1.5f, 1, 428, 11 },
        { "write", 1.0f, 1, 566, 11 },
        { "globals", 0.6f, 1, 727, 209 },
        { "section", 1.0f, 3, 1077, 62 },
        { "section", 1.5f, 3, 1615, 66 },
        { "section", 0.5f, 3, 538, 58 },
    };

    for (const auto& row : rows)
    {
        EditorClickTable::Target target;
        ASSERT_TRUE (EditorClickTable::find (row.name, row.scale, target)) << row.name;
        EXPECT_EQ ((int) target.button, row.button) << row.name << " " << row.scale;
        EXPECT_EQ (target.position, juce::Point<int> (row.x, row.y)) << row.name << " " << row.scale;
    }

    EditorClickTable::Target target;
    // An unknown name is refused rather than mapped to some default point.
    EXPECT_FALSE (EditorClickTable::find ("nothing", 1.0f, target));
}

TEST (EditorLayoutSeed, WritesTheLayoutFileWhereThePluginReadsIt)
{
    struct Row
    {
        float scale;
        int panelHeight, width, height;
    };

    // Panel: scale × 640 + 70; the keyboard strip (172) lies under it.
    for (const auto& row : { Row { 1.0f, 710, 1200, 882 }, Row { 1.5f, 1030, 1800, 1202 }, Row { 0.5f, 390, 1200, 562 } })
    {
        // At scale 1.5 the panel is 1.5 × 640 + 70 = 1030, plus the 172-pixel strip gives 1202; at
        // 0.5 it is 390 and 562. The width is 1200 at scales 1 and 0.5 and 1800 at 1.5.
        EXPECT_EQ (EditorLayoutSeed::panelHeight (row.scale), row.panelHeight) << row.scale;
        EXPECT_EQ (EditorLayoutSeed::defaultWindowSize (row.scale), juce::Point<int> (row.width, row.height)) << row.scale;
    }

    ScratchHome home;
    ASSERT_TRUE (home.isValid());
    // The scratch home exists before write is called, so the file lands under its folder.
    ASSERT_TRUE (EditorLayoutSeed::write (1.5f, { 1800, 1202 }));

    const auto file = home.getFolder().getChildFile (".config/PlugSettings/pro12ltwh.dat");
    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes)) << file.getFullPathName();
    // Exactly 100 bytes; the table checks each field high byte first, for example 1800 = 0x0708 at
    // bytes 4 and 5.
    ASSERT_EQ (bytes.getSize(), 100u);

    const std::vector<std::pair<size_t, int>> expected {
        { 4, 0x07 }, { 5, 0x08 },   // main width 1800
        { 6, 0x04 }, { 7, 0xb2 },   // main height 1202
        { 14, 0x04 }, { 15, 0x06 }, // panel height 1030
        { 18, 0x04 }, { 19, 0x06 }, // keyboard y 1030
        { 22, 0x00 }, { 23, 0xac }, // keyboard height 172
        { 24, 0x05 }, { 25, 0xdc }, // panel scale 1500
        { 26, 0x03 }, { 27, 0xe8 }, // keyboard scale 1000
    };

    for (const auto& [position, value] : expected)
        EXPECT_EQ ((int) (juce::uint8) bytes[position], value) << "byte " << position;
}

TEST (EditorPicture, ThePictureHoldsThePluginsOwnPixels)
{
    X11Screen screen;
    // Only a display is needed here, not XTest: this test plays no input.
    ASSERT_TRUE (screen.isOpen()) << "needs an X display";

    ScratchHome home;
    const auto output = home.getFolder().getChildFile ("pictures");
    ASSERT_TRUE (output.createDirectory());

    EditorShotRunner::Options options;
    options.bundle = juce::File (QUILLON_BUNDLE_PATH);
    options.outputFolder = output;
    EditorShotRunner runner (screen, options);

    EditorShot shot;
    juce::String error;
    // A shot with no steps at scale 1, so the picture is the editor as it opens.
    ASSERT_TRUE (EditorShot::parse ("opened,scale=1", shot, error)) << error;

    const auto result = runner.run (shot);
    ASSERT_TRUE (result.ok) << result.error;
    EXPECT_EQ (result.picture, output.getChildFile ("opened.png"));

    const auto picture = juce::ImageFileFormat::loadFrom (result.picture);
    ASSERT_TRUE (picture.isValid());
    // The saved picture has the size of the window area the runner reports.
    EXPECT_EQ (picture.getWidth(), result.area.getWidth());
    EXPECT_EQ (picture.getHeight(), result.area.getHeight());
    EXPECT_FALSE (PictureContent::isNearlyUniform (picture));

    // The resize corner is drawn by the plug-in in its window's last 22 × 22
    // pixels: the host never paints there, so these pixels can only be the
    // plug-in's own.
    const auto background = PictureContent::summarise (picture).dominant;
    // The window's last 22 × 22 pixels; more than 16 of their 484 must differ from the dominant
    // colour.
    const auto corner = picture.getBounds().removeFromBottom (22).removeFromRight (22);
    EXPECT_GT (pixelsUnlike (picture, corner, background), 16);
}

TEST (EditorPicture, PlayedInputReachesThePluginAndTheHostWindowFollows)
{
    X11Screen screen;
    ASSERT_TRUE (screen.isOpen()) << "needs an X display";
    ASSERT_TRUE (screen.canPlayInput()) << "needs the XTest extension";

    ScratchHome home;
    juce::String error;
    auto plugin = HostedPlugin::load (juce::File (QUILLON_BUNDLE_PATH), error);
    ASSERT_NE (plugin, nullptr) << error;

    {
        HostedEditorWindow window (plugin->getInstance(), { 0, 0 });
        ASSERT_TRUE (window.hasEditor());
        // Waits only for content, not a settled picture, before reading the window area.
        ASSERT_TRUE (EditorShotRunner::waitForContent (screen, window, 20000).isValid());

        const auto before = EditorShotRunner::areaOf (screen, window);
        ASSERT_FALSE (before.isEmpty());

        // Drag the plug-in's resize corner 100 right and 50 down.
        const auto grip = before.getBottomRight() - juce::Point<int> (6, 6);
        screen.movePointer (grip);
        // The pauses after the move and the press let the message loop deliver each event before
        // the next one.
        EditorShotRunner::runMessageLoop (80);
        screen.pressButton (1, true);
        EditorShotRunner::runMessageLoop (80);

        // Ten steps of (10, 5) move the pointer 100 right and 50 down in all, so the grip is
        // dragged rather than jumped.
        for (int i = 1; i <= 10; ++i)
        {
            screen.movePointer (grip + juce::Point<int> (10 * i, 5 * i));
            EditorShotRunner::runMessageLoop (40);
        }

        screen.pressButton (1, false);
        // Gives the resize time to reach the host window before its area is measured again.
        EditorShotRunner::runMessageLoop (500);

        const auto after = EditorShotRunner::areaOf (screen, window);
        EXPECT_EQ (after.getWidth(), before.getWidth() + 100);
        EXPECT_EQ (after.getHeight(), before.getHeight() + 50);
        // The host window's own width must match the area read from the X server, showing the host
        // took the plug-in's new size.
        EXPECT_EQ (window.getWidth(), after.getWidth());

        const auto grown = EditorShotRunner::waitForSettledPicture (screen, window, 20000);
        ASSERT_TRUE (grown.isValid());
        EXPECT_EQ (grown.getWidth(), after.getWidth());
    }

    // Pending messages run after the window is gone, and only then are the instance's resources
    // released.
    EditorShotRunner::runMessageLoop (100);
    plugin->getInstance().releaseResources();
}
