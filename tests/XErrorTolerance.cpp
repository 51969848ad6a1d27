/*
 * Ignores every X error through Xlib's handler; does nothing without X11.
 */
#include "XErrorTolerance.h"

#if defined(QUILLON_TESTS_HAVE_X11)
 #include <X11/Xlib.h>

void tolerateXErrors()
{
    XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
}
#else
void tolerateXErrors() {}
#endif
