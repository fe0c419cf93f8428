#pragma once

// The item bag: 1000 entries, an entry is free when its item id is 0.

// Puts the item into the first free entry; a full bag, or an id that names no
// item, leaves the bag as it was.
void AddBagItem(int item, int plus);
// Whether one more item fits: some entry is free.
bool BagHasRoom();
// One compaction pass: closes the first gap completely, stops where two free entries meet.
void PackBag();
