#include "foundation/DisplayMode.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
QSize requested;
}

QSize DisplayMode::screenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(MinimumWidthPx, MinimumHeightPx);
}

QSize DisplayMode::record()
{
    const QSize size = screenSize();
    if (size.width() < MinimumWidthPx)
        setResolution(MinimumWidthPx, MinimumHeightPx);
    return size;
}

void DisplayMode::setResolution(int widthPx, int heightPx)
{
    // Changing the display mode under an X11 or Wayland session would disturb every other program the
    // user has open; the main window scrolls on a small screen instead.
    requested = QSize(widthPx, heightPx);
}

QSize DisplayMode::requestedResolution()
{
    return requested;
}

int DisplayMode::reportZoom(int screenWidthPx)
{
    const int twips = screenWidthPx * 15;
    const int whole = twips / 130;
    const int rest = twips % 130;
    if (rest * 2 > 130 || (rest * 2 == 130 && whole % 2 == 1))
        return whole + 1;
    return whole;
}
