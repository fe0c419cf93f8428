#pragma once
#include <array>
#include <functional>
#include <string>

// The choice dialog as the script commands reach it: a title and up to six
// options (CP932, given from the first on without gaps, empty = none). The
// answer is the chosen option's index 0..5, or 99 while the program closes.

inline constexpr int kChoiceOptionCount = 6;
inline constexpr int kChoiceClosing = 99;
using ChoiceOptions = std::array<std::string, kChoiceOptionCount>;

// The dialog itself, installed by the panel engine. Unset, the dialog is not
// shown: the answer is the option the cancel key would choose (the last one
// reading "戻る", "変更しない" or "キャンセル"), else 99, and a line on stderr
// says what was asked.
extern std::function<int(const std::string& title, const ChoiceOptions& options)> ScriptChoiceHook;

// 99 at once while the program closes; otherwise the dialog's answer.
int AskScriptChoice(const std::string& title, const ChoiceOptions& options);
