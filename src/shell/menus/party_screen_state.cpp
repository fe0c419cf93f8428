/*
 * Holds the single shared state of the battle order being picked and resets it to its defaults.
 */
#include "shell/menus/party_screen_state.h"

PartyScreenState PartyScreen;

void ResetPartyScreenState() { PartyScreen = PartyScreenState{}; }
