/*
 * Holds the one navigation record and resets it by assigning a default-constructed one.
 */
#include "shell/navigation_state.h"

NavigationState Nav;

void ResetNavigationState() { Nav = NavigationState{}; }
