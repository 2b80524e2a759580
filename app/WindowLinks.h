#pragma once

class Window1;
class WindowHistory;

// The windows know nothing of one another; here what the main window reports reaches
// Notes, Roots and History, and what History and the Field Inspector give reaches it.
// Notes and Roots are looked up at each use: either may have been made anew since.
void linkWindows(Window1 *window);
// History records the commands `window` runs and puts inputs back into its boxes.
void linkHistory(Window1 *window, WindowHistory *history);
