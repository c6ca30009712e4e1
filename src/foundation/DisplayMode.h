#pragma once

#include <QSize>

// The display layer: the display size the program starts on (not named Display, which X11 headers take). The office program was laid out for 1024 x 768 and switched a
// smaller display to that size; on Linux the program never changes the display mode (the main window
// keeps its fixed size and scrolls instead), so setResolution only records what was asked.
class DisplayMode
{
public:
    static constexpr int MinimumWidthPx = 1024;
    static constexpr int MinimumHeightPx = 768;

    // The primary screen's size in logical pixels, or 1024 x 768 when there is no screen.
    static QSize screenSize();
    // Records the display at start-up: returns the size read before any change, and asks for
    // 1024 x 768 when the screen is narrower than 1024 pixels.
    static QSize record();
    // The display mode change of the office program; a no-op here.
    static void setResolution(int widthPx, int heightPx);
    // The last size asked for with setResolution (empty when none was).
    static QSize requestedResolution();
    // The zoom of every report window on a screen this wide: its width in twips / 130, a half rounded
    // to the even neighbour (1024 pixels give 118, 1027 give 118 too, 1280 give 148).
    static int reportZoom(int screenWidthPx);
};
