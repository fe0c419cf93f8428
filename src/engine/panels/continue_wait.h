#pragma once

// The continue cursor at the lower right of the game area tells the player to
// confirm before the story goes on. Each wait first needs every confirm and
// direction input let go (a held key does not run through several pages),
// then a fresh confirm, which the idle handler or a click on the message
// window or the cursor posts as MenuResult 1. Holding cancel or the right
// mouse button when the wait begins skips it: that is how dialogue is
// fast-forwarded. Closing the game ends the wait at once.

// After a battle asked for it (Panels.WaitRightRelease), the right button is
// first let go.
void WaitConfirm();
// The same wait between pages; the message window is emptied at its end.
void WaitConfirmNextPage();
