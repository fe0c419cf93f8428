/*
 * Holds the shared session flags; a reset sets FieldClickEnabled to 1 and everything else to zero.
 */
#include "data/session_state.h"

SessionState Session;

void ResetSessionState() { Session = SessionState{}; }
