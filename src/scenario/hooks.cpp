/*
 * Empty until assigned; CallHook then skips it, a direct call would throw.
 */
#include "scenario/hooks.h"

std::function<void(const std::string&)> ShowMessageLineHook;
