#pragma once

class TForm1;

// The magic panel's controls to the magic and summon lists' handlers, and the
// status screen's "召喚" to the summon list (the form wires them once).
void WireMagicPanelEvents(TForm1& form);

// The magic and summon lists into the ports the battle, the scenario engine
// and the keyboard navigation call them through.
void InstallMagicListPorts();
