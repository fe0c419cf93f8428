#pragma once
// The magic shop: levels of the spells the party's items add, sold to one
// member at 60 gold a level less 60 for each level the member already has.

// Fills the shop tables (Panels.MagicShopLevel, MagicShopDiscount,
// MagicShopAux, MagicShopPriceUnit) for the buyer in unit slot `buyer`: each
// spell is offered at the highest level any item of the party adds, equipped
// by a member who takes part (by ReserveMode) or in the bag before its first
// free entry.
void BuildMagicShopTables(int buyer);
