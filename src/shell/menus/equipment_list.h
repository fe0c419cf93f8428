#pragma once
// The bag list the equipment screen opens for one of its slots: the bag's
// items, the chosen one's details and how the member's abilities would change.

// Opens the list for the slot (0 or 1) of Panels.SelectedMember.
void OpenEquipList(int slot);
// A row of the list chosen: its item's details and the change of abilities.
void ShowEquipChoice(int row);
// "装備する": the chosen row's item goes on, the old one into its bag entry,
// and the equipment screen comes back. Nothing without a chosen row.
void EquipChosenRow(int row);
// "戻る": the list closes and the equipment screen comes back.
void BackToEquipment();
