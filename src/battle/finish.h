#pragma once

// The battle's end as far as the round loop leaves it: the battle state put
// away, the victory's reward, the defeat's reload or the retreat, and the
// field back on screen. Sets Battle.BattleExitCode.
void FinishBattle();
