/*
 * Google Test cases check KeyPlayClass, which turns computer-key presses into MIDI notes on the
 * model's channel. It also steps the base octave and velocity, posts key commands to the model,
 * shows a short message that clears itself and forwards mouse events to its listeners.
 * ScriptedPlayer swaps the physical key check for a set the test fills. Its helpers call
 * keyStateChanged and keyPressed in the order the framework uses, since releases reach the player
 * only through keyStateChanged, which the tests show stops the notes of keys no longer reported
 * down. Sent MIDI is read back with takeReceived and posted events with keyCommands.
 */
#include "MidiLinkFixture.h"
#include "WidgetTestSupport.h"

#include "synth/SynthEvent.h"
#include "widgets/KeyPlayClass.h"

#include <set>

using namespace WidgetTestSupport;

namespace
{
    using Bytes = std::vector<uint8_t>;

    /** A player whose physical key state is scripted by the test. */
    struct ScriptedPlayer : KeyPlayClass
    {
        using KeyPlayClass::KeyPlayClass;

        // The player asks this about each key; the scripted set stands in for the keyboard.
        bool isKeyCurrentlyDown (int keyCode) const override { return down.count (keyCode) > 0; }

        /** The key goes down and its press arrives, as the framework delivers them. */
        bool press (char upperCaseKey)
        {
            // The key is marked down before keyStateChanged, so that call sees it held.
            down.insert (upperCaseKey);
            keyStateChanged (true);
            // The result tells whether the player used the key.
            return keyPressed (juce::KeyPress (upperCaseKey));
        }

        /** A repeat of a key already down. */
        bool repeat (char upperCaseKey) { return keyPressed (juce::KeyPress (upperCaseKey)); }

        // Removes the keys, then a single keyStateChanged(false) must stop their notes; it returns
        // whether any note was stopped, and false when it finds nothing.
        bool release (std::initializer_list<char> upperCaseKeys)
        {
            for (auto key : upperCaseKeys)
                down.erase (key);

            return keyStateChanged (false);
        }

        // Upper-case character codes the test holds down.
        std::set<int> down;
    };

    Bytes noteOn (int channel, int note, int velocity) { return { (uint8_t) (0x90 | (channel - 1)), (uint8_t) note, (uint8_t) velocity }; }
    Bytes noteOff (int channel, int note) { return { (uint8_t) (0x80 | (channel - 1)), (uint8_t) note, 0 }; }

    struct KeyPlayClassTest : MidiLinkFixture
    {
        // Drains the connection's bytes so each test sees only its own.
        KeyPlayClassTest()
        {
            makeConnectedModel();
            takeReceived();
        }

        // mode selects which key commands the player handles; strip mode by default.
        std::unique_ptr<ScriptedPlayer> makePlayer (int mode = KeyPlayClass::stripMode)
        {
            return std::make_unique<ScriptedPlayer> (model(), mode);
        }

        // takeEvents empties the model's event queue; only codes at or above keyCommandBase are
        // kept as key commands, and the rest are dropped.
        std::vector<uint32_t> keyCommands()
        {
            std::vector<uint32_t> codes;

            for (auto code : model().takeEvents())
                if (code >= SynthEvent::keyCommandBase)
                    codes.push_back (code);

            return codes;
        }
    };

    // Logs each mouse callback as "name kind x,y" into a shared vector, so the order across
    // listeners can be checked.
    struct RecordingListener : KeyPlayListener
    {
        RecordingListener (std::vector<juce::String>& logToUse, juce::String nameToUse) : log (logToUse), name (nameToUse) {}

        void keyPlayEvent (int) override {}
        void keyPlayMouseDown (int x, int y) override { log.push_back (name + " down " + juce::String (x) + "," + juce::String (y)); }
        void keyPlayMouseUp (int x, int y) override { log.push_back (name + " up " + juce::String (x) + "," + juce::String (y)); }
        void keyPlayMouseDrag (int x, int y) override { log.push_back (name + " drag " + juce::String (x) + "," + juce::String (y)); }

        std::vector<juce::String>& log;
        juce::String name;
    };
}

TEST_F (KeyPlayClassTest, LetterKeysPlayAChromaticOctaveFromTheBaseNote)
{
    auto player = makePlayer();

    // Z S X D C V G B H N J M: semitones 0 to 11 above note 36.
    const char letters[] { 'Z', 'S', 'X', 'D', 'C', 'V', 'G', 'B', 'H', 'N', 'J', 'M' };

    // In strip mode the base note starts at 36, so letter i plays 36 + i at velocity 100.
    for (int semitone = 0; semitone < 12; ++semitone)
    {
        EXPECT_TRUE (player->press (letters[semitone]));
        EXPECT_EQ (takeReceived(), (std::vector<Bytes> { noteOn (1, 36 + semitone, 100) })) << letters[semitone];
        player->release ({ letters[semitone] });
        EXPECT_EQ (takeReceived(), (std::vector<Bytes> { noteOff (1, 36 + semitone) })) << letters[semitone];
    }

    EXPECT_TRUE (player->press ('Z'));
    EXPECT_EQ (player->getMessage(), "Play Chn: 1 Key: C3 Vel: 100");
    EXPECT_TRUE (player->isNoteOn (36));

    // The typed lower-case character plays the same note (the code some systems deliver).
    player->release ({ 'Z' });
    takeReceived();
    // No keyStateChanged comes first here; the lower-case character alone starts the note, 36 + 11
    // = 47.
    EXPECT_TRUE (player->keyPressed (juce::KeyPress ('m')));
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { noteOn (1, 47, 100) }));
    EXPECT_EQ (player->getMessage(), "Play Chn: 1 Key: B3 Vel: 100");
}

TEST_F (KeyPlayClassTest, OctaveAndVelocityKeysStopAtTheirLimitsAndStillShowTheValue)
{
    struct Step { char key; int baseNote; int velocity; const char* message; };

    const Step steps[] {
        { 'O', 24, 100, "Octave 0" },
        { 'O', 12, 100, "Octave -1" },
        { 'O', 0, 100, "Octave -2" },
        { 'O', 0, 100, "Octave -2" },
        { 'P', 12, 100, "Octave -1" },
        { 'I', 12, 105, "Note Velocity: 105" },
        { 'I', 12, 110, "Note Velocity: 110" },
        { 'I', 12, 115, "Note Velocity: 115" },
        { 'I', 12, 120, "Note Velocity: 120" },
        { 'I', 12, 125, "Note Velocity: 125" },
        { 'I', 12, 125, "Note Velocity: 125" },
    };

    auto player = makePlayer();

    for (const auto& step : steps)
    {
        EXPECT_TRUE (player->press (step.key));
        player->release ({ step.key });
        EXPECT_EQ (player->getBaseNote(), step.baseNote) << step.message;
        EXPECT_EQ (player->getVelocity(), step.velocity) << step.message;
        EXPECT_EQ (player->getMessage(), step.message);
    }

    // handleCharacter takes typed characters, so lower-case p raises the octave too; 20 presses
    // from base 12 stop at 120, octave 8.
    for (int i = 0; i < 20; ++i)
        player->handleCharacter ('p');

    EXPECT_EQ (player->getBaseNote(), 120);
    EXPECT_EQ (player->getMessage(), "Octave 8");

    // Thirty presses of u bring velocity down to 0, where it stops.
    for (int i = 0; i < 30; ++i)
        player->handleCharacter ('u');

    EXPECT_EQ (player->getVelocity(), 0);
    takeReceived();

    // Velocity 0 goes out as it is.
    player->press ('Z');
    // At base 120, Z is note 120, and the note-on carries velocity 0.
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { noteOn (1, 120, 0) }));
}

TEST_F (KeyPlayClassTest, ARepeatedKeyPlaysItsNoteOnce)
{
    auto player = makePlayer();
    player->press ('X');
    // A repeat calls keyPressed without keyStateChanged, and the note already sounding is not
    // started again.
    player->repeat ('X');
    player->repeat ('X');
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { noteOn (1, 38, 100) }));

    // Not even after the octave moved while it was held.
    player->press ('P');
    player->release ({ 'P' });
    // X would now be note 50, yet the repeat sends nothing because the key still holds 38.
    player->repeat ('X');
    EXPECT_TRUE (takeReceived().empty());

    player->release ({ 'X' });
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { noteOff (1, 38) }));
}

TEST_F (KeyPlayClassTest, AReleaseStopsTheNoteItsKeyStartedAfterOctaveOrChannelChanges)
{
    auto player = makePlayer();

    player->press ('Z');
    player->press ('O');
    player->release ({ 'O' });
    // O lowered the base from 36 to 24 while Z held note 36.
    EXPECT_EQ (player->getBaseNote(), 24);
    takeReceived();
    EXPECT_TRUE (player->release ({ 'Z' }));
    // The release stops 36, the note Z started, not 24.
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { noteOff (1, 36) }));
    EXPECT_FALSE (player->isNoteOn (36));

    player->press ('D');
    model().setMidiChannel (5);
    EXPECT_EQ (model().getSettingsByte (SettingsBlock::midiChannelByte), 5);
    player->press ('V');
    // D plays 24 + 3 = 27 on channel 1; after the change V plays 24 + 5 = 29 on channel 5.
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { noteOn (1, 27, 100), noteOn (5, 29, 100) }));
    player->release ({ 'D', 'V' });
    // Each note stops on the channel it started on.
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { noteOff (1, 27), noteOff (5, 29) }));

    // Nothing is left to release.
    EXPECT_FALSE (player->release ({}));
    EXPECT_TRUE (takeReceived().empty());

    // The model clamps the channel into 1..16.
    model().setMidiChannel (0);
    EXPECT_EQ (model().getMidiChannel(), 1);
    model().setMidiChannel (17);
    EXPECT_EQ (model().getMidiChannel(), 16);
}

TEST_F (KeyPlayClassTest, KeysReleasedTogetherStopBothNotes)
{
    auto player = makePlayer();
    player->press ('Z');
    player->press ('M');
    player->press ('C');
    takeReceived();

    EXPECT_TRUE (player->release ({ 'Z', 'M' }));
    // The first key state change stopped both notes, so this second one finds nothing.
    EXPECT_FALSE (player->release ({}));   // the second key event finds nothing more
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { noteOff (1, 36), noteOff (1, 47) }));
    // C, 36 + 4 = 40, is still held, so its note stays on.
    EXPECT_TRUE (player->isNoteOn (40));
}

TEST_F (KeyPlayClassTest, NotesAbove127AreIgnoredEntirely)
{
    auto player = makePlayer();

    // From base 36, seven octave-up presses reach the cap of 120.
    for (int i = 0; i < 7; ++i)
        player->handleCharacter ('p');

    ASSERT_EQ (player->getBaseNote(), 120);
    // The message is set by hand to show that ignored keys leave it alone.
    player->showMessage ("before");

    // G# to B of the top octave would be notes 128 to 131.
    for (auto key : { 'H', 'N', 'J', 'M' })
        player->press (key);

    EXPECT_TRUE (takeReceived().empty());
    EXPECT_EQ (player->getMessage(), "before");

    player->release ({ 'H', 'N', 'J', 'M' });
    // Keys that started nothing send no note-off when released.
    EXPECT_TRUE (takeReceived().empty());

    player->press ('B');   // G: note 127, the last one
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { noteOn (1, 127, 100) }));
}

TEST_F (KeyPlayClassTest, SpaceSilencesEveryNote)
{
    auto player = makePlayer();
    player->press ('Z');
    model().setMidiChannel (3);
    takeReceived();

    EXPECT_TRUE (player->press (' '));
    const auto received = takeReceived();

    // The held note on its own channel, then note off for all 128 notes on the channel now set.
    ASSERT_EQ (received.size(), 129u);
    EXPECT_EQ (received.front(), noteOff (1, 36));

    for (int note = 0; note < 128; ++note)
        EXPECT_EQ (received[(size_t) note + 1], noteOff (3, note));

    EXPECT_EQ (player->getMessage(), "All Notes OFF");
    EXPECT_FALSE (player->isNoteOn (36));

    // The key still held does not play again on repeat, and its release sends nothing more.
    player->repeat ('Z');
    // Space already stopped Z's note, so its release has nothing to send.
    player->release ({ 'Z', ' ' });
    EXPECT_TRUE (takeReceived().empty());
}

TEST_F (KeyPlayClassTest, KeyCommandsByMode)
{
    struct Case { int mode; int keyCode; bool used; uint32_t posted; };

    // A used command posts one event to the model. F7 posts in strip and librarian modes and F8 in
    // quiet mode; digits post only in strip mode, and '5' is used without posting in the other
    // two. A mode outside the named ones uses nothing. Arrow keys are used without posting, and
    // F1, Q and the comma are not used.
    const Case cases[] {
        { KeyPlayClass::stripMode,     juce::KeyPress::F7Key,    true,  0x21000270 },
        { KeyPlayClass::librarianMode, juce::KeyPress::F7Key,    true,  0x21000270 },
        { KeyPlayClass::quietMode,     juce::KeyPress::F8Key,    true,  0x21000271 },
        { KeyPlayClass::stripMode,     juce::KeyPress::F9Key,    true,  0x2100026F },
        { KeyPlayClass::stripMode,     '5',                      true,  0x210002DB },
        { KeyPlayClass::stripMode,     '0',                      true,  0x210002D6 },
        { KeyPlayClass::stripMode,     '9',                      true,  0x210002DF },
        { KeyPlayClass::librarianMode, '5',                      true,  0 },
        { KeyPlayClass::quietMode,     '5',                      true,  0 },
        { 7,                           '5',                      false, 0 },
        { KeyPlayClass::stripMode,     juce::KeyPress::leftKey,  true,  0 },
        { KeyPlayClass::stripMode,     juce::KeyPress::downKey,  true,  0 },
        { KeyPlayClass::stripMode,     juce::KeyPress::F1Key,    false, 0 },
        { KeyPlayClass::stripMode,     'Q',                      false, 0 },
        { KeyPlayClass::stripMode,     ',',                      false, 0 },
    };

    for (const auto& c : cases)
    {
        auto player = makePlayer (c.mode);
        // Drops any events posted while the player was built, so only the key's command is
        // counted.
        model().takeEvents();
        EXPECT_EQ (player->keyPressed (juce::KeyPress (c.keyCode)), c.used) << c.mode << " " << c.keyCode;
        EXPECT_EQ (keyCommands(), c.posted != 0 ? std::vector<uint32_t> { c.posted } : std::vector<uint32_t> {})
            << c.mode << " " << c.keyCode;
    }

    // Key commands send no MIDI bytes.
    EXPECT_TRUE (takeReceived().empty());
}

TEST_F (KeyPlayClassTest, GoingAwayOrLosingFocusStopsHeldNotes)
{
    {
        auto player = makePlayer();
        player->press ('Z');
        player->press ('S');
        takeReceived();

        // Losing focus stops each held note at once.
        player->focusLost (juce::Component::focusChangedByMouseClick);
        EXPECT_EQ (takeReceived(), (std::vector<Bytes> { noteOff (1, 36), noteOff (1, 37) }));

        // The scripted set is emptied to match the note-offs just sent, then X holds note 38 while
        // the player is destroyed.
        player->down.clear();
        player->press ('X');
        takeReceived();
    }

    // Destroying the player at the end of the block stops the note still held.
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { noteOff (1, 38) }));
}

TEST_F (KeyPlayClassTest, MouseEventsReachListenersNewestFirstInParentCoordinates)
{
    std::vector<juce::String> log;
    RecordingListener first (log, "first"), second (log, "second");
    auto player = makePlayer();
    // The player sits at (400, 4) in its parent, so local (10, 5) reaches listeners as (410, 9).
    player->setBounds (400, 4, 200, 12);
    player->addListener (&first);
    player->addListener (&second);
    // first is added a second time; the log shows it still called once per event, after second.
    player->addListener (&first);

    player->mouseDown (mouseAt (*player, 10, 5));
    player->mouseDrag (mouseAt (*player, 30, -20, leftButton(), 10, 5));
    player->mouseUp (mouseAt (*player, 30, -20));

    EXPECT_EQ (log, (std::vector<juce::String> { "second down 410,9", "first down 410,9",
                                                 "second drag 430,-16", "first drag 430,-16",
                                                 "second up 430,-16", "first up 430,-16" }));
}

TEST_F (KeyPlayClassTest, MessageShowsTheTextAndLaterClears)
{
    auto player = makePlayer();
    player->setBounds (0, 0, 200, 12);
    // Black on white with a set font height, so shown text differs strongly from the blank render.
    player->setColours (juce::Colour (0xff000000), juce::Colour (0xffffffff));
    player->setFontHeight (10.0f);

    const auto blank = render (*player);
    player->press ('Z');
    const auto shown = render (*player);
    // Pressing Z shows the play message, which changes some pixel by more than 100.
    EXPECT_GT (maxDifference (shown, shown.getBounds(), blank, {}), 100);

    // The message goes 750 ms after it was shown.
    EXPECT_TRUE (pumpUntil ([&] { return player->getMessage().isEmpty(); }, 3000));
    // Once cleared, the render matches the blank one everywhere.
    EXPECT_EQ (maxDifference (render (*player), shown.getBounds(), blank, {}), 0);
}
