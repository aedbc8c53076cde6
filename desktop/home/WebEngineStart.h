#pragma once

namespace qen::desktop {

// What the desktop's web views need before the application object exists. Chromium's sandbox
// cannot run as root: started there without it turned off, the engine ends the whole program
// when the first web view opens, so as root the sandbox is turned off here.
void prepareWebEngine();

} // namespace qen::desktop
