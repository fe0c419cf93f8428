#pragma once

// The files of the flow family beside flow.cpp, whose RegisterFlowCommands
// calls their registration functions: tests and jumps on variables, money and
// the party (flow_tests.cpp); waits, cues and the timing test (flow_waits.cpp).
void RegisterFlowTestCommands();
void RegisterFlowWaitCommands();
