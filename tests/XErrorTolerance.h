#pragma once

/** JUCE installs its X error handler only in stand-alone applications. A test
    program is not one, so Xlib's default handler would end the whole process on
    an X error, and the window manager can cause one at any time (it destroys a
    frame window the test's window was just asking about). This ignores X errors
    for the rest of the run, as JUCE does in an application; nothing without X11. */
void tolerateXErrors();
